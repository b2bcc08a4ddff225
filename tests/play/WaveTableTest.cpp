/*
 * Checks the wave table from two sides: the shipped JSON must load and its levels must rise, and
 * damaged copies of it must be refused with an exact message. Each fault case parses the shipped
 * file afresh, edits it in memory, dumps it to text and hands that to the parser, so the file on
 * disk stays untouched. The cases therefore lean on the shipped contents, such as four points for
 * kind 1, and a change to that data can call for a change here.
 */
#include "play/WaveTable.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "engine/core/DataFile.h"

namespace titan {
namespace {

using nlohmann::json;

// Reads the raw JSON without going through WaveTable, so a case can bend it freely. EXPECT_TRUE
// only records a failed read, and the parse still runs.
json Shipped() {
    DataFile::Result read = DataFile::Read(LevelData::AssetsDir() / WaveTable::kFile);
    EXPECT_TRUE(read) << read.error;
    return json::parse(read.text);
}

TEST(WaveTableTest, ShippedTableLoadsAndRisesWithTheLevels) {
    WaveTable::Loaded table = WaveTable::Load();
    ASSERT_TRUE(table) << table.error();
    // Starting from 0 makes level 1 need a target of at least 1. Targets must rise strictly, while
    // the enemy maximum may repeat.
    int lastTarget = 0;
    int lastMax = 0;
    for (int n = 1; n <= LevelData::kLevelCount; ++n) {
        const auto& s = table->Scorpian(n);
        EXPECT_GT(s.FreeModepoints, lastTarget) << "Scorpian level " << n;
        lastTarget = s.FreeModepoints;
        const auto& c = table->Career(n);
        // Skipping leaves lastMax alone, so the comparison spans the gap: 12, 0, 12 passes, but
        // 12, 0, 11 fails.
        if (c.maxEnemies == 0) continue;  // soldiers only, or no spawner
        EXPECT_GE(c.maxEnemies, lastMax) << "Career level " << n;
        lastMax = c.maxEnemies;
    }
}

// Each fault gives one message naming the file, the section, the level and the field.
TEST(WaveTableTest, FaultsNameFileLevelAndField) {
    struct Case {
        const char* what;
        std::function<void(json&)> edit;
        const char* message;
    };
    // Indexes count from 0 while kinds and levels in the messages count from 1: career[36] is
    // level 37. Points and RobotNo entries keep their 0-based index in the messages.
    const Case cases[] = {
        {"a kind with one point",
         [](json& d) { d["spawnPoints"][2] = json::array({d["spawnPoints"][2][0]}); },
         "waves.json: spawnPoints: kind 3 must hold 2 to 32 points (a replacement is drawn at a point other "
         "than the last one), got 1"},
        {"a kind with no points", [](json& d) { d["spawnPoints"][9] = json::array(); },
         "spawnPoints: kind 10 must hold 2 to 32 points"},
        {"nine kinds", [](json& d) { d["spawnPoints"].erase(9); },
         "spawnPoints must hold one point list per robot kind, 10 lists, got 9"},
        {"a point without yaw", [](json& d) { d["spawnPoints"][0][1].erase("yaw"); },
         "spawnPoints: kind 1: point 1: yaw is missing"},
        {"a negative maximum", [](json& d) { d["career"][36]["maxEnemies"] = -2; },
         "waves.json: career: level 37: maxEnemies must be an integer from 0 to 200, got -2"},
        {"more starters than points", [](json& d) { d["career"][4]["RobotNo"][0] = 4; },
         "career: level 5: RobotNo entry 0 (kind 1) must be an integer from 0 to 3 (the points of kind 1), "
         "got 4"},
        {"kind 9 beyond kind 8's points",
         [](json& d) {
             // Entry 8 is kind 9, which is held to the points of kind 8, so 5 breaks the limit of
             // 3.
             d["career"][59]["RobotNo"] = json::array({0, 0, 0, 0, 0, 0, 0, 0, 5, 0});
         },
         "career: level 60: RobotNo entry 8 (kind 9) must be an integer from 0 to 3 (the points of kind 8)"},
        {"two kinds on kind 8's points",
         [](json& d) {
             // Both counts are within range here; only the sharing of one point list is at fault.
             d["career"][59]["RobotNo"] = json::array({0, 0, 0, 0, 0, 0, 0, 1, 1, 0});
         },
         "career: level 60: RobotNo: kinds 8, 9 and 10 all start on the points of kind 8"},
        {"eight counts for the ten-kind spawner",
         [](json& d) {
             d["career"][59]["spawner"] = "RampageModeSpawner1";
             d["career"][59]["RobotNo"] = json::array({1, 0, 0, 0, 0, 0, 0, 0});
         },
         "career: level 60: RobotNo must hold one start count per robot kind, 10 entries, got 8"},
        {"an unknown spawner", [](json& d) { d["career"][59]["spawner"] = "Spawner2"; },
         "career: level 60: spawner must be \"RampageModeSpawner\" or \"RampageModeSpawner1\", got "
         "\"Spawner2\""},
        {"levels out of order", [](json& d) { d["scorpian"][1]["level"] = 3; },
         "scorpian: level 2: level must be 2 (entries go in order), got 3"},
        {"a zero target", [](json& d) { d["scorpian"][9]["FreeModepoints"] = 0; },
         "scorpian: level 10: FreeModepoints must be an integer from 1 to 1000000, got 0"},
        {"an empty Scorpian start",
         [](json& d) {
             // The list has eight entries, and the complaint expected is about the empty start,
             // not its length.
             d["scorpian"][1]["RobotNo"] = json::array({0, 0, 0, 0, 0, 0, 0, 0});
         },
         "scorpian: level 2: RobotNo must start at least one robot"},
        {"99 levels", [](json& d) { d["career"].erase(99); }, "career must hold 100 entries, got 99"},
        {"a misspelt field", [](json& d) { d["scorpian"][0]["FreeModePoints"] = 5; },
         "scorpian: level 1: unknown field \"FreeModePoints\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json doc = Shipped();
        c.edit(doc);
        WaveTable::Loaded table = WaveTable::Parse(doc.dump(), "data/levels/waves.json");
        // Must be an ASSERT, since the next line reads the error, which exists only when parsing
        // failed.
        ASSERT_FALSE(table);
        EXPECT_NE(table.error().find(c.message), std::string::npos) << table.error();
    }
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // message begins with the given file name.
    EXPECT_EQ(WaveTable::Parse("[", "w.json").error().rfind("w.json: not valid JSON", 0), 0u);
}

}  // namespace
}  // namespace titan
