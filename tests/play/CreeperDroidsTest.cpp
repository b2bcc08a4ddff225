/*
 * Checks the game's own droid table for winnable, steadily harder levels, and the parser for
 * precise error messages. The first test loads the real data and measures each level's line-up.
 * The second builds a valid table as JSON text, swaps in a faulty entry or cuts the text short,
 * and compares the start of the reported error.
 */
#include <gtest/gtest.h>

#include <string>

#include "play/CreeperDroids.h"
#include "play/KillGoals.h"

namespace titan::test {
namespace {

// 100 levels of three level-1 turrets each, with `entry` standing in for level `at`.
std::string Levels(const std::string& entry = "", int at = 12, int count = 100) {
    std::string out = "{\"levels\": [";
    for (int l = 1; l <= count; ++l) {
        // JSON allows no trailing comma, so the separator goes before each level but the first.
        if (l > 1) out += ",";
        if (l == at && !entry.empty()) {
            out += entry;
            continue;
        }
        // Fifteen droids satisfy the kill goal and the limit of 40 at every level, so the
        // untouched table parses.
        out += "{\"level\": " + std::to_string(l) +
               ", \"droids\": [{\"family\": \"turret\", \"strength\": 1, \"count\": 15}]}";
    }
    return out + "]}";
}

// The number matches the default position in Levels; elsewhere the level-order check would reject
// the entry before its droids were judged.
std::string Level12(const std::string& droids) {
    return "{\"level\": 12, \"droids\": [" + droids + "]}";
}

// Every level can be won with its line-up, and the line-ups grow: more droids, stronger, mixed.
TEST(CreeperDroidsTest, EveryGameLevelReachesItsGoalAndTheyGrowHarder) {
    CreeperDroids::Loaded loaded = CreeperDroids::LoadGame();
    ASSERT_TRUE(loaded.table) << loaded.error;
    const CreeperDroids& t = *loaded.table;
    ASSERT_EQ(t.levels.size(), 100u);
    // Strength counts squared: 10 droids of strength 2 weigh 40, as much as 40 droids of strength
    // 1.
    auto weight = [&](int level) {
        int w = 0;
        for (const CreeperDroids::Group& g : t.For(level).droids)
            w += g.count * g.strength * g.strength;
        return w;
    };
    // Each family sets one bit, so families 0, 1 and 2 together give 1 + 2 + 4 = 7, and a result
    // of 1 means family 0 alone.
    auto families = [&](int level) {
        int mask = 0;
        for (const CreeperDroids::Group& g : t.For(level).droids)
            mask |= 1 << g.family;
        return mask;
    };
    for (int level = 1; level <= 100; ++level) {
        EXPECT_GE(t.For(level).Total(), KillGoals::CreeperGoal(level).value()) << "level " << level;
        // Levels are compared with the one ten earlier, so small dips between neighbours are
        // allowed. Level 11 is the first with such a partner.
        if (level > 10) {
            EXPECT_GE(weight(level), weight(level - 10)) << "level " << level;
        }
        if (level > 30) {
            EXPECT_EQ(families(level), 7) << "level " << level << " mixes all three families";
        }
    }
    EXPECT_EQ(families(1), 1) << "the first levels are turrets only";
    EXPECT_GT(weight(100), 4 * weight(1));
}

TEST(CreeperDroidsTest, FaultsNameTheFileTheLevelAndTheField) {
    // Some entries break two rules and so fix which is reported: a wrong level number comes before
    // its empty droid list, and a zero count before the total. Level 12 has a goal of 6, so 4
    // droids are too few, while 30 + 11 = 41 exceeds the limit.
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {Levels("", 12, 99), "f.json: levels must list the 100 Creeper levels in order, got 99"},
        {Levels("{\"level\": 13, \"droids\": []}"), "f.json: level 12: level must be 12 here"},
        {Levels(Level12("{\"family\": \"tank\", \"strength\": 1, \"count\": 6}")),
         "f.json: level 12: droids[0]: family must be \"turret\", \"hover\" or \"wheeler\", got \"tank\""},
        {Levels(Level12("{\"family\": \"hover\", \"strength\": 4, \"count\": 6}")),
         "f.json: level 12: droids[0]: strength must be"},
        {Levels(Level12("{\"family\": \"hover\", \"strength\": 1, \"count\": 0}")),
         "f.json: level 12: droids[0]: count must be"},
        {Levels(Level12("{\"family\": \"hover\", \"strength\": 1, \"count\": 6, \"colour\": 1}")),
         "f.json: level 12: droids[0]: unknown field \"colour\""},
        {Levels(Level12("{\"family\": \"hover\", \"strength\": 1, \"count\": 4}")),
         "f.json: level 12: droids: 4 droids cannot reach the kill goal of 6"},
        {Levels("{\"level\": 12, \"droids\": []}"),
         "f.json: level 12: droids: 0 droids cannot reach the kill goal of 6"},
        {Levels(Level12("{\"family\": \"hover\", \"strength\": 1, \"count\": 30},"
                        "{\"family\": \"turret\", \"strength\": 1, \"count\": 11}")),
         "f.json: level 12: droids: 41 droids, more than the 40"},
        {"{\"levels\": ", "f.json: "},
    };
    for (const auto& c : cases) {
        CreeperDroids::Loaded loaded = CreeperDroids::Parse(c.text, "f.json");
        EXPECT_FALSE(loaded.table) << c.message;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test and the expected messages may stop short.
        EXPECT_EQ(loaded.error.rfind(c.message, 0), 0u) << loaded.error;
    }
    // The unmodified table must parse, which shows that the failures above come from the changed
    // text and not from the helper.
    EXPECT_TRUE(CreeperDroids::Parse(Levels(), "f.json").table);
}

}  // namespace
}  // namespace titan::test
