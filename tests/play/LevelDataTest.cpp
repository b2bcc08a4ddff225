/*
 * Follows level data from the JSON files to the components of a scene. The first tests load the
 * shipped files and hold them to the rules that link levels, kill goals and descriptors. The next
 * ones give damaged text to the parsers and unreadable files to the loaders, and compare the whole
 * error text, so a changed wording shows up here. The last ones call Apply(), which looks up named
 * objects through a Finder and fills a descriptor. The assets folder is a static setting, so a
 * test that changes it must put it back.
 */
#include "play/LevelData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "content/actors/SoldierLevels.h"
#include "play/CreeperRobotActive.h"
#include "play/KillGoals.h"
#include "play/LevelStats.h"
#include "play/LevelStatsscorpian.h"
#include "support/EngineFixture.h"

namespace titan {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Binary mode keeps the bytes unchanged. A file that cannot be opened gives an empty string, which
// json::parse then rejects by throwing.
std::string ReadShipped(std::string_view file) {
    std::ifstream in(LevelData::AssetsDir() / file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(LevelData, ShippedCareerLoadsEveryLevelInRange) {
    auto career = LevelData::LoadCareer();
    // The lines below dereference the result, so a failed load has to end the test here, with its
    // message printed.
    ASSERT_TRUE(career) << career.error();
    ASSERT_EQ(career->levels.size(), 100u);
    EXPECT_EQ(career->objtodisable.size(), LevelStats::kRobotPartCount);
    EXPECT_EQ(career->LevelUnlockedData.size(), LevelStats::kUnlockedDataCount);
    for (int n = 1; n <= 100; ++n) {
        SCOPED_TRACE(n);
        const auto& level = career->Level(n);
        EXPECT_EQ(level.level, n);
        // A level needs at least as many enemies as it asks kills, or its goal would be out of
        // reach. The parser enforces the same rule, as the kill goal rows below show.
        EXPECT_GE(level.EnemyCount, *KillGoals::CareerGoal(n));
        // Two ranges that end one level apart: mission text and intro page on levels 1 to 10,
        // power text and picture on 1 to 9. Level 10 thus has an intro but no power to unlock.
        EXPECT_EQ(!level.MissionStatement.empty(), n <= 10);
        EXPECT_EQ(level.introPage.has_value(), n <= 10);
        EXPECT_EQ(!level.textforpowerunlocktxt.empty(), n <= 9);
        EXPECT_EQ(!level.powerUnlockPicture.empty(), n <= 9);
    }
    // Later levels are never easier than earlier ones.
    for (int n = 2; n <= 100; ++n)
        EXPECT_GE(career->Level(n).EnemyCount, career->Level(n - 1).EnemyCount) << n;
}

TEST(LevelData, ShippedCreeperAndScorpianLoad) {
    auto creeper = LevelData::LoadCreeper();
    ASSERT_TRUE(creeper) << creeper.error();
    ASSERT_EQ(creeper->levels.size(), 100u);
    for (int n = 1; n <= 100; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(creeper->Level(n).level, n);
        EXPECT_GE(creeper->Level(n).EnemyCount, *KillGoals::CreeperGoal(n));
        EXPECT_FALSE(creeper->Level(n).instruction.empty());
    }
    // Level 13 switches on its first main objective, so the list must hold at least one name. A
    // row below checks that the parser refuses it without.
    EXPECT_FALSE(creeper->Level(13).mainObjectives.empty());

    // MissionStatement and the object lists sit at the top of this file and not under a level, so
    // there is no loop over levels.
    auto scorpian = LevelData::LoadScorpian();
    ASSERT_TRUE(scorpian) << scorpian.error();
    EXPECT_EQ(scorpian->objtodisable.size(), LevelStatsscorpian::kRobotPartCount);
}

// Each row damages a copy of a shipped file (or replaces it) and names the one message it gives.
TEST(LevelData, MalformedFilesGiveTheirMessage) {
    // Parsed once and copied for the rows that damage it. Starting from a shipped file keeps the
    // rest of the document valid, so the row's damage is what the message has to name.
    const json career = json::parse(ReadShipped(LevelData::kCareerFile));
    const json creeper = json::parse(ReadShipped(LevelData::kCreeperFile));
    const json scorpian = json::parse(ReadShipped(LevelData::kScorpianFile));
    enum Kind { kCareer, kCreeper, kScorpian };
    struct Row {
        Kind kind;
        std::function<void(json&)> damage;  // null: `text` is the whole file
        std::string text;
        std::string message;
    };
    // Levels count from 1 and entries from 0: level 37 is entry 36. Returning a reference lets a
    // row change the document in place.
    auto lv = [](json& j, int n) -> json& { return j["levels"][static_cast<size_t>(n - 1)]; };
    // A message begins with the file name handed to the Parse call, so these prefixes must match
    // the names passed in the switch below.
    const std::string c = "data/levels/career.json: ";
    const std::string k = "data/levels/creeper.json: ";
    const std::string s = "data/levels/scorpian.json: ";
    // Similar rows stop at different checks. For level 37, -2 fails the range 1 to 200, while 13
    // passes it and fails the kill goal of 14. 18446744073709551615 is the largest unsigned 64-bit
    // value and would turn into -1 in a signed type, so it has to be printed as given. Text length
    // is counted in characters: 598 one-byte letters and two of two bytes make 602 bytes, reported
    // as 600. The 200000 nested lists make sure that very deep input also ends in a plain message.
    const Row rows[] = {
        {kCareer, [&](json& j) { lv(j, 37)["EnemyCount"] = -2; }, "",
         c + "level 37: EnemyCount must be an integer from 1 to 200, got -2"},
        {kCareer, [&](json& j) { lv(j, 37)["EnemyCount"] = "12"; }, "",
         c + "level 37: EnemyCount must be an integer from 1 to 200, got \"12\""},
        {kCareer, [&](json& j) { lv(j, 37)["EnemyCount"] = 14.5; }, "",
         c + "level 37: EnemyCount must be an integer from 1 to 200, got 14.5"},
        {kCareer, [&](json& j) { lv(j, 37)["EnemyCount"] = 18446744073709551615ull; }, "",
         c + "level 37: EnemyCount must be an integer from 1 to 200, got 18446744073709551615"},
        {kCareer, [&](json& j) { lv(j, 37)["EnemyCount"] = 13; }, "",
         c + "level 37: EnemyCount must be at least the kill goal 14, got 13"},
        {kCareer, [&](json& j) { lv(j, 5).erase("EnemyCount"); }, "", c + "level 5: EnemyCount is missing"},
        {kCareer, [&](json& j) { j["levels"].erase(99); }, "", c + "levels must hold 100 entries, got 99"},
        {kCareer, [&](json& j) { j["levels"].push_back(j["levels"][99]); }, "",
         c + "levels must hold 100 entries, got 101"},
        {kCareer, [&](json& j) { j.erase("levels"); }, "", c + "levels is missing"},
        {kCareer, [&](json& j) { lv(j, 2)["Enemycount"] = 3; }, "",
         c + "level 2: unknown field \"Enemycount\""},
        {kCareer, [&](json& j) { j["extra"] = 1; }, "", c + "unknown field \"extra\""},
        {kCareer, [&](json& j) { lv(j, 12)["MissionStatement"] = "Hi"; }, "",
         c + "level 12: MissionStatement is not allowed here: only Career levels 1 to 10 type a mission"},
        {kCareer, [&](json& j) { lv(j, 10)["powerUnlockPicture"] = "x"; }, "",
         c + "level 10: powerUnlockPicture is not allowed here: only Career levels 1 to 9 unlock a power"},
        {kCareer, [&](json& j) { lv(j, 3).erase("MissionStatement"); }, "",
         c + "level 3: MissionStatement is missing"},
        {kCareer, [&](json& j) { lv(j, 4)["MissionStatement"] = ""; }, "",
         c + "level 4: MissionStatement must not be empty"},
        {kCareer, [&](json& j) { lv(j, 4)["MissionStatement"] = std::string(301, 'a'); }, "",
         c + "level 4: MissionStatement must be at most 300 characters, got 301"},
        // 300 characters of two bytes each are still 300 characters.
        {kCareer,
         [&](json& j) { lv(j, 4)["MissionStatement"] = std::string(299 * 2, 'x') + "\xc3\xa9\xc3\xa9"; }, "",
         c + "level 4: MissionStatement must be at most 300 characters, got 600"},
        {kCareer, [&](json& j) { lv(j, 4)["MissionStatement"] = "Run\x07"; }, "",
         c + "level 4: MissionStatement must not hold control characters other than line breaks"},
        {kCareer, [&](json& j) { lv(j, 1)["introPage"].erase("picture"); }, "",
         c + "level 1: introPage: picture is missing"},
        {kCareer, [&](json& j) { std::swap(lv(j, 50), lv(j, 51)); }, "",
         c + "level 50: level must be 50 (entries go in order), got 51"},
        {kCareer, [&](json& j) { j["objtodisable"].erase(0); }, "",
         c + "objtodisable must hold 6 entries, got 5"},
        {kCareer, [&](json& j) { j["LevelUnlockedData"][3] = "Showcase01"; }, "",
         c + "LevelUnlockedData names \"Showcase01\" twice"},
        {kCareer, [&](json& j) { lv(j, 8)["Objtoenable"][1] = 7; }, "",
         c + "level 8: Objtoenable entry 1 must be a non-empty object name, got 7"},
        {kCareer, [&](json& j) { lv(j, 8)["Objtoenable"] = "Barricade1"; }, "",
         c + "level 8: Objtoenable must be a list of object names, got \"Barricade1\""},
        {kCareer, [&](json& j) { lv(j, 9) = 9; }, "", c + "level 9: must be a JSON object, got 9"},
        {kCareer, nullptr, "[1, 2]", c + "must be a JSON object, got a list of 2 entries"},
        {kCareer, nullptr, std::string(200000, '[') + std::string(200000, ']'),
         c + "must be a JSON object, got a list of 1 entry"},
        {kCareer, [&](json& j) { lv(j, 7)["EnemyCount"] = json::object(); }, "",
         c + "level 7: EnemyCount must be an integer from 1 to 200, got an object"},
        {kCareer, nullptr, " \n", c + "is empty"},
        {kCareer, nullptr, "{\"levels\": [",
         c + "not valid JSON: parse error at line 1, column 13: syntax error while parsing value - "
             "unexpected end of input; expected '[', '{', or a literal"},
        {kCareer, nullptr, "{\"levels\": \"\xff\"}",
         c + "not valid JSON: parse error at line 1, column 13: syntax error while parsing value - invalid "
             "string: ill-formed UTF-8 byte"},
        {kCreeper, [&](json& j) { lv(j, 13).erase("mainObjectives"); }, "",
         k + "level 13: mainObjectives must name at least one object: this level switches on the first"},
        {kCreeper, [&](json& j) { lv(j, 20)["Objtoenable"] = json::array({"Gate"}); }, "",
         k + "level 20: Objtoenable is not allowed here: levels 1 to 20 carry a CreeperRobotActive, which "
             "has none"},
        {kCreeper, [&](json& j) { lv(j, 50)["EnemyCount"] = 13; }, "",
         k + "level 50: EnemyCount must be at least the kill goal 14, got 13"},
        {kCreeper, [&](json& j) { lv(j, 1)["instruction"] = nullptr; }, "",
         k + "level 1: instruction must be a text, got null"},
        {kCreeper, [&](json& j) { lv(j, 40).erase("timeTotal"); }, "", k + "level 40: timeTotal is missing"},
        {kCreeper, [&](json& j) { lv(j, 40)["timeTotal"] = 5; }, "",
         k + "level 40: timeTotal must be a number from 10 to 3600, got 5"},
        {kCreeper, [&](json& j) { lv(j, 7)["reach"] = json::array({"Gate"}); }, "",
         k + "level 7: reach names \"Gate\", which does not start with ReachPoint"},
        {kCreeper,
         [&](json& j) {
             // Both names have the required ReachPoint start, so the repeat is the one thing
             // wrong.
             lv(j, 10)["reach"] = json::array({"ReachPoint", "ReachPoint"});
         },
         "", k + "level 10: reach names \"ReachPoint\" twice"},
        {kCreeper,
         [&](json& j) {
             // Five different, well-formed names, so it is the limit of 4 that refuses them.
             lv(j, 8)["reach"] =
                 json::array({"ReachPoint1", "ReachPoint2", "ReachPoint3", "ReachPoint4", "ReachPoint5"});
         },
         "", k + "level 8: reach must name at most 4 markers, got 5"},
        {kScorpian, [&](json& j) { j.erase("MissionStatement"); }, "", s + "MissionStatement is missing"},
        {kScorpian, [&](json& j) { j["objtodisable"].push_back("Extra"); }, "",
         s + "objtodisable must hold 6 entries, got 7"},
        {kScorpian, [&](json& j) { j["Objtoenable"][0] = std::string(65, 'n'); }, "",
         s + "Objtoenable entry 0 must be at most 64 bytes, got 65"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.message);
        std::string text = row.text;
        if (row.damage) {
            // A copy, so the damage of one row does not reach the next.
            json doc = row.kind == kCareer ? career : row.kind == kCreeper ? creeper : scorpian;
            row.damage(doc);
            // dump() writes the control character of the "Run" row as an escape, which parses
            // again and is left for the field check to catch. It would throw on invalid UTF-8, so
            // the row with the bad byte gives its text whole instead.
            text = doc.dump();
        }
        std::string error;
        bool loaded = false;
        // The result of a parser stays inside its case; loaded and error carry out what the checks
        // after the switch need.
        switch (row.kind) {
            case kCareer: {
                auto r = LevelData::ParseCareer(text, "data/levels/career.json");
                loaded = static_cast<bool>(r);
                error = r.error();
                break;
            }
            case kCreeper: {
                auto r = LevelData::ParseCreeper(text, "data/levels/creeper.json");
                loaded = static_cast<bool>(r);
                error = r.error();
                break;
            }
            case kScorpian: {
                auto r = LevelData::ParseScorpian(text, "data/levels/scorpian.json");
                loaded = static_cast<bool>(r);
                error = r.error();
                break;
            }
        }
        EXPECT_FALSE(loaded);
        EXPECT_EQ(error, row.message);
    }
}

TEST(LevelData, FilesThatCannotBeReadAreNamed) {
    const fs::path folder = fs::temp_directory_path() / "titan-leveldata-test";
    fs::create_directories(folder / "levels" / "career.json");  // a folder where the file should be
    LevelData::SetAssetsDir(folder);
    auto career = LevelData::LoadCareer();
    // The loaders name the full path, unlike the Parse calls, which repeat the name they are
    // given.
    EXPECT_EQ(career.error(),
              (folder / "levels/career.json").string() + ": is not a regular file (a folder)");
    // Nothing was made at this path, so the fault here is an absent file and not one of the wrong
    // kind.
    auto creeper = LevelData::LoadCreeper();
    EXPECT_EQ(creeper.error(), (folder / "levels/creeper.json").string() + ": is missing");
    // The setting is shared by the whole process; later tests load the shipped files and need the
    // override gone.
    LevelData::SetAssetsDir({});
    fs::remove_all(folder);
}

// Every data file the game reads goes through the one reader: a link to /dev/zero, a folder or
// an oversize file is a message naming the file, never an allocation failure or a hang.
TEST(LevelData, EveryDataFileKindRefusesWhatIsNotASmallRegularFile) {
    const fs::path folder = fs::temp_directory_path() / "titan-datafile-kinds";
    fs::remove_all(folder);
    LevelData::SetAssetsDir(folder);
    struct Kind {
        std::string_view file;
        size_t limit;
        // Brings the four loaders to one shape: three give their error through a call,
        // SoldierLevels through a field.
        std::function<std::string()> load;
    };
    const Kind kinds[] = {
        {LevelData::kCareerFile, LevelData::kMaxFileBytes, [] { return LevelData::LoadCareer().error(); }},
        {LevelData::kCreeperFile, LevelData::kMaxFileBytes, [] { return LevelData::LoadCreeper().error(); }},
        {LevelData::kScorpianFile, LevelData::kMaxFileBytes,
         [] { return LevelData::LoadScorpian().error(); }},
        {SoldierLevels::kFile, SoldierLevels::kMaxFileBytes, [] { return SoldierLevels::LoadGame().error; }},
    };
    enum Fault { kDeviceLink, kFolder, kOversize };
    for (const Kind& kind : kinds) {
        for (Fault fault : {kDeviceLink, kFolder, kOversize}) {
            SCOPED_TRACE(std::string(kind.file) + " fault " + std::to_string(fault));
            const fs::path file = folder / kind.file;
            // Each fault puts something else at the same path, so the previous one must go first;
            // create_symlink fails where the name already exists. remove_all deletes a link itself
            // and does not follow it, so the device is left alone.
            fs::remove_all(folder);
            fs::create_directories(file.parent_path());
            std::string message;
            if (fault == kDeviceLink) {
                // Reading /dev/zero does not come to an end, and its reported size gives no hint
                // of that. The kind of file therefore has to be checked before reading; a size
                // check alone would let it through.
                fs::create_symlink("/dev/zero", file);
                message = "is not a regular file (a device)";
            } else if (fault == kFolder) {
                fs::create_directory(file);
                message = "is not a regular file (a folder)";
            } else {
                // The temporary stream is closed at the end of this statement, so resize_file
                // works on a finished file.
                std::ofstream(file) << "{}";
                fs::resize_file(file, kind.limit + 1);  // sparse: quick to make
                // One byte over is the smallest size that must be refused, which pins the limit
                // itself as still allowed by the wording "at most".
                message = "is too large (" + std::to_string(kind.limit + 1) + " bytes, at most " +
                          std::to_string(kind.limit) + ")";
            }
            EXPECT_EQ(kind.load(), file.string() + ": " + message);
        }
    }
    LevelData::SetAssetsDir({});
    fs::remove_all(folder);
}

class LevelDataApply : public test::EngineFixture {
protected:
    // Also records the object for Finder(). A second call with the same name creates another
    // object, and the map keeps the later one.
    GameObject* Named(const std::string& name) {
        GameObject* object = Create(name);
        objects[name] = object;
        return object;
    }
    // The returned function searches the map when it is called, not when it is made, so names
    // added or erased in between count. An unknown name gives null, which Apply() reports as an
    // object the layout does not have.
    LevelData::Finder Finder() {
        return [this](std::string_view name) -> GameObject* {
            // The map is ordered on std::string keys and does not search by string_view, hence the
            // conversion.
            auto it = objects.find(std::string(name));
            return it == objects.end() ? nullptr : it->second;
        };
    }
    std::map<std::string, GameObject*> objects;
};

TEST_F(LevelDataApply, SetsTheDescriptorFromTheDataOrLeavesItAlone) {
    auto career = LevelData::LoadCareer();
    ASSERT_TRUE(career) << career.error();
    const auto& level = career->Level(5);
    // Gives the scene an object for each name in these four lists, since Apply() refuses data that
    // names an object the Finder cannot find.
    for (const auto* list :
         {&level.mainObjectives, &level.Objtoenable, &career->objtodisable, &career->LevelUnlockedData})
        for (const std::string& name : *list)
            Named(name);
    auto* stats = Create("Layout5")->AddComponent<LevelStats>();

    // An empty text means success; otherwise the text is the error message.
    ASSERT_EQ(LevelData::Apply(*career, 5, *stats, Finder()), "");
    EXPECT_EQ(stats->EnemyCount, level.EnemyCount);
    EXPECT_EQ(stats->MissionStatement, level.MissionStatement);
    EXPECT_EQ(stats->textforpowerunlocktxt, level.textforpowerunlocktxt);
    // The sizes are compared first, so a wrong length ends the test before entry 0 is read.
    ASSERT_EQ(stats->Objtoenable.size(), level.Objtoenable.size());
    EXPECT_EQ(stats->Objtoenable[0]->name(), level.Objtoenable[0]);
    EXPECT_EQ(stats->objtodisable.size(), 6u);
    EXPECT_EQ(stats->LevelUnlockedData.size(), 19u);

    // A layout that lacks an object named by the data is not half set up.
    auto* other = Create("Layout6")->AddComponent<LevelStats>();
    // Drops the last of the 19 unlocked names. EnemyCount still at 0 and an empty Objtoenable then
    // show that a failed lookup leaves the descriptor as it was, so names have to be resolved
    // before fields are written.
    objects.erase(career->LevelUnlockedData[18]);
    EXPECT_EQ(LevelData::Apply(*career, 6, *other, Finder()),
              career->file + ": level 6: LevelUnlockedData names \"" + career->LevelUnlockedData[18] +
                  "\", which the level layout does not have");
    EXPECT_EQ(other->EnemyCount, 0);
    EXPECT_TRUE(other->Objtoenable.empty());
    // The level number is checked as well: 101 is one past the last level and gives a message
    // instead of a read beyond the list.
    EXPECT_EQ(LevelData::Apply(*career, 101, *other, Finder()), career->file + ": has no level 101");
}

TEST_F(LevelDataApply, CreeperLevelsTakeTheirOwnDescriptor) {
    auto creeper = LevelData::LoadCreeper();
    ASSERT_TRUE(creeper) << creeper.error();
    // Levels 20 and 21 lie on the two sides of the descriptor change. A name that appears more
    // than once gets a single object, so the map entry is not replaced by a second one.
    for (int n : {20, 21})
        for (const auto* list : {&creeper->Level(n).mainObjectives, &creeper->Level(n).Objtoenable})
            for (const std::string& name : *list)
                if (!objects.count(name)) Named(name);
    for (const std::string& name : creeper->LevelUnlockedData)
        Named(name);
    auto* robotActive = Create("Creeper20")->AddComponent<CreeperRobotActive>();
    auto* stats = Create("Creeper21")->AddComponent<LevelStats>();

    EXPECT_EQ(LevelData::Apply(*creeper, 20, *robotActive, Finder()), "");
    EXPECT_EQ(robotActive->EnemyCount, creeper->Level(20).EnemyCount);
    EXPECT_EQ(LevelData::Apply(*creeper, 21, *stats, Finder()), "");
    EXPECT_EQ(stats->EnemyCount, creeper->Level(21).EnemyCount);
    // Apply() accepts either descriptor type, but the level number decides which one fits. A
    // mismatch is refused in both directions, and the message names the type the level carries
    // before the one it was given.
    EXPECT_EQ(LevelData::Apply(*creeper, 21, *robotActive, Finder()),
              creeper->file + ": level 21: carries a LevelStats, not a CreeperRobotActive");
    EXPECT_EQ(LevelData::Apply(*creeper, 20, *stats, Finder()),
              creeper->file + ": level 20: carries a CreeperRobotActive, not a LevelStats");
}

}  // namespace
}  // namespace titan
