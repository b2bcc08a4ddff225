/*
 * Checks the loading of the robot table, from the game's own data and from JSON text built here. A
 * helper writes a valid table with room for one altered entry, and each faulty text must yield no
 * table and an error that leads to the fault.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/actors/RobotEnemyTable.h"
#include "engine/core/DataFile.h"

namespace titan::test {
namespace {

// Writes `count` entries numbered from 1. `override` is extra JSON put into the entry whose kind
// is `at`; the default 3 is the third entry, which the error messages call kinds[2] because they
// count from zero.
std::string Kinds(int count, const std::string& override = "", int at = 3) {
    std::string out = "{\"kinds\": [";
    for (int k = 1; k <= count; ++k) {
        if (k > 1) out += ",";
        std::string entry =
            "\"kind\": " + std::to_string(k) +
            ", \"scale\": 1, \"enemyHealth\": 500, \"destroyPoints\": 100, \"walkSpeed\": 1.5, "
            "\"range\": 30, \"fireRate\": 1.5, \"fireRateSound\": 0.7, \"missileSpeed\": 60, "
            "\"missileDamage\": 5";
        // Appended after the valid fields, so an overridden field stands twice in the entry and
        // the cases below rely on the later value counting.
        if (k == at && !override.empty()) entry += ", " + override;
        out += "{" + entry + "}";
    }
    return out + "]}";
}

TEST(RobotEnemyTableTest, TheGameTableLoadsAndEveryKindGrowsTougher) {
    RobotEnemyTable::Loaded loaded = RobotEnemyTable::LoadGame();
    ASSERT_TRUE(loaded.table) << loaded.error;
    EXPECT_LT(loaded.table->For(1).enemyHealth, loaded.table->For(10).enemyHealth);
    EXPECT_LT(loaded.table->For(1).destroyPoints, loaded.table->For(10).destroyPoints);
}

// Each fault names the file, the entry and the field.
TEST(RobotEnemyTableTest, FaultsAreRefusedWithTheFileTheEntryAndTheField) {
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {Kinds(9), "robots.json: kinds must list the 10 robot kinds in order, got 9"},
        {Kinds(10, "\"enemyHealth\": 0"), "robots.json: kinds[2]: enemyHealth"},
        {Kinds(10, "\"fireRate\": 0.01"), "robots.json: kinds[2]: fireRate"},
        {Kinds(10, "\"range\": \"far\""), "robots.json: kinds[2]: range"},
        {Kinds(10, "\"walkspeed\": 2"), "robots.json: kinds[2]: "},
        {"{\"kinds\": [", "robots.json: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RobotEnemyTable::Loaded loaded = RobotEnemyTable::Parse(c.text, "robots.json");
        EXPECT_FALSE(loaded.table);
        // rfind from position 0 matches only at the start, so a case may give just the beginning
        // of its message.
        EXPECT_EQ(loaded.error.rfind(c.message, 0), 0u) << loaded.error;
    }
    std::string swapped = Kinds(10);
    // The 10 characters are exactly `"kind": 2,`; the second entry then claims to be kind 3, and
    // kinds[1] is refused for being out of order.
    swapped.replace(swapped.find("\"kind\": 2,"), 10, "\"kind\": 3,");
    RobotEnemyTable::Loaded out = RobotEnemyTable::Parse(swapped, "robots.json");
    EXPECT_EQ(out.error, "robots.json: kinds[1]: kind must be 2 here (kinds run 1 to 10 in order), got 3");
    EXPECT_TRUE(RobotEnemyTable::Parse(Kinds(10), "robots.json").table);
}

}  // namespace
}  // namespace titan::test
