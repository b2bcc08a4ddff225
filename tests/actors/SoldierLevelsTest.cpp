/*
 * Checks the table that says how many soldiers each level gets, and follows it into the world. The
 * first tests parse text and files and compare the error messages; the next load the real level
 * scene from a scratch data folder, with a broken or a shipped table. The last group places
 * soldiers from small tables and checks the choice of anchor, the regrouping near the player and
 * the search for an open spot. The scene tests depend on order: the soldier table must be in the
 * folder before the level is opened.
 */
#include "content/actors/SoldierLevels.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "actors/Enemy_Controller.h"
#include "actors/SoldierFixture.h"
#include "actors/SoldierSquad.h"
#include "content/ContentRegistry.h"
#include "content/actors/SoldierPlacement.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "frontend/LevelSelectionManager.h"
#include "play/LevelData.h"
#include "play/LevelStats.h"
#include "play/WaveTable.h"
#include "world/WorldLayers.h"

namespace titan::test {
namespace {

// Each case has a single fault, and the whole message is compared, so rewording an error means
// changing its case here.
TEST(SoldierLevelsTest, MalformedEntriesAreRejectedNamingFileAndEntry) {
    const std::string places = R"("places": [[5, 5]])";
    // Stops right after `"levels": `, so a case supplies the range, the remaining fields and the
    // closing brackets, as in `[3, 1], "rifleman": 2}]}`.
    const std::string band = "{" + places + R"(, "bands": [{"levels": )";
    const std::string levels =
        "levels must be [first, last], two whole numbers running upwards within 1 to 100, got ";
    struct Case {
        std::string text;
        std::string message;
    };
    // The limits are tried just outside their range: 201 against 200, 101 against 100, -1 against
    // 0. The twenty-digit level is the largest unsigned 64-bit value, which would turn into -1 in
    // a signed conversion, so it must be refused and printed unchanged. Bands [1, 5] and [5, 6]
    // overlap because both ends of a range are included.
    const Case cases[] = {
        {"{",
         "not valid JSON: parse error at line 1, column 2: syntax error while parsing object key - "
         "unexpected end of input; expected "
         "string literal"},
        {"", "is empty"},
        {"[]", "must be a JSON object, got a list of 0 entries"},
        {R"({"bands": []})", "places is missing"},
        {R"({"places": [], "bands": []})", "places must hold at least one [x, z] offset"},
        {R"({"places": [[1]], "bands": []})",
         "places[0] must be [x, z], two numbers within 200 m, got a list of 1 entry"},
        {R"({"places": [[1, 201]], "bands": []})",
         "places[0] must be [x, z], two numbers within 200 m, got a list of 2 entries"},
        {"{" + places + "}", "bands is missing"},
        {band + R"([1], "rifleman": 2}]})", "bands[0]: " + levels + "a list of 1 entry"},
        {band + R"([3, 1], "rifleman": 2}]})", "bands[0]: " + levels + "[3, 1]"},
        {band + R"([1, 101], "rifleman": 2}]})", "bands[0]: " + levels + "[1, 101]"},
        {band + R"([1, 18446744073709551615], "rifleman": 2}]})",
         "bands[0]: " + levels + "[1, 18446744073709551615]"},
        {band + R"([1, 2], "rifleman": -1}]})", "bands[0]: rifleman must be an integer from 0 to 40, got -1"},
        {band + R"([1, 2], "rifleman": 1.5}]})",
         "bands[0]: rifleman must be an integer from 0 to 40, got 1.5"},
        {band + R"([1, 2]}]})", "bands[0]: a band needs at least one soldier"},
        {band + R"([1, 2], "rifleman": 1, "range2": 5}]})",
         "bands[0]: range2 must be a number from 11 to 500, got 5"},
        {band + R"([1, 2], "rifleman": 1, "Walk_Time": "x"}]})",
         "bands[0]: Walk_Time must be a number from 0.1 to 60, got \"x\""},
        {band + R"([1, 2], "rifleman": 1, "patrolling": 2}]})",
         "bands[0]: patrolling must be an integer from 0 to 1, got 2"},
        {band + R"([1, 2], "rifleman": 1, "colour": 2}]})", "bands[0]: unknown field \"colour\""},
        {band + R"([1, 5], "rifleman": 1}, {"levels": [5, 6], "gunner": 1}]})",
         "bands[1]: levels overlap bands[0]"},
        {"{" + places + R"(, "bands": [7]})", "bands[0]: must be a JSON object, got 7"},
    };
    for (const Case& k : cases) {
        SoldierLevels::Loaded loaded = SoldierLevels::Parse(k.text, "soldiers.json");
        EXPECT_FALSE(loaded.table) << k.text;
        EXPECT_EQ(loaded.error, "soldiers.json: " + k.message) << k.text;
    }
}

TEST(SoldierLevelsTest, MissingFileIsAMessageNotACrash) {
    // A file that cannot be found is reported through the same error field as a parsing fault,
    // with the path in front.
    SoldierLevels::Loaded loaded = SoldierLevels::Load("/nonexistent/soldiers.json");
    EXPECT_FALSE(loaded.table);
    EXPECT_EQ(loaded.error, "/nonexistent/soldiers.json: is missing");
}

TEST(SoldierLevelsTest, TheGameTableCoversEveryLevelAndGrowsWithIt) {
    SoldierLevels::Loaded loaded = SoldierLevels::Load(SoldierLevels::DefaultFile());
    ASSERT_TRUE(loaded.table) << loaded.error;
    // Carries the count of the level before, so the total may stay level or rise but never drop;
    // zero lets the first level pass.
    int previous = 0;
    for (int level = 1; level <= SoldierLevels::kMaxLevel; ++level) {
        const SoldierLevels::Band* band = loaded.table->For(level);
        ASSERT_NE(band, nullptr) << "level " << level;
        const int count = band->rifleman + band->gunner;
        EXPECT_GE(count, previous) << "level " << level;
        EXPECT_GE(count, 3) << "level " << level << " needs enough soldiers for its kill goal";
        previous = count;
    }
    // Levels start at 1, and asking for one outside the table gives null instead of the nearest
    // band.
    EXPECT_EQ(loaded.table->For(0), nullptr);
}

// The real Career level scene, built through an asynchronous load as the menus do, from a data
// folder holding the shipped career table and the soldier table under test.
class SoldierLevelSceneTest : public EngineFixture {
protected:
    // Builds the scratch data folder with the career and wave tables but no soldier table; each
    // test adds its own version before it opens a level.
    void SetUp() override {
        EngineFixture::SetUp();
        engine->AddSystem(physics);
        ClassWideReset::ResetAll();
        Prefs::Reset();
        ContentRegistry::RegisterAll();
        // The process id keeps test processes running side by side out of each other's folder, and
        // the removal below clears leftovers from an earlier run with the same id.
        folder =
            std::filesystem::temp_directory_path() / ("titan-soldier-scene-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "levels");
        // Read before SetAssetsDir() below points the game at the scratch folder, since the
        // shipped files are copied from here.
        shipped = LevelData::AssetsDir();
        std::filesystem::copy_file(shipped / LevelData::kCareerFile, folder / LevelData::kCareerFile);
        std::filesystem::copy_file(shipped / WaveTable::kFile, folder / WaveTable::kFile);
        LevelData::SetAssetsDir(folder);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        ClassWideReset::ResetAll();
        SelectionRecord::Reset();
        // The override is dropped before the folder is deleted, so the data path does not go on
        // naming a folder that is gone.
        LevelData::SetAssetsDir({});
        Prefs::Reset();
        std::filesystem::remove_all(folder);
    }
    // Opens a level the way the menu does: a record object carries the chosen number across the
    // scene load.
    void OpenCareerLevel(int level) {
        SelectionRecord::modeNumber = 1;
        GameObject* record = Create("Record");
        // Switched off before the component is added, so the record serves as a holder of the
        // number and not as a running menu; the instance reference is therefore set by hand.
        record->SetActive(false);
        auto* list = record->AddComponent<LevelSelectionManager>();
        list->selectedLevelNumber = level;
        LevelSelectionManager::instance = Ref<LevelSelectionManager>(list);
        // Without this the record would be destroyed with the old scene, and the chosen level
        // would be lost.
        GameObject::DontDestroyOnLoad(record);
        AsyncOperation load = SceneManager::LoadSceneAsync("GamePlay_City");
        ASSERT_TRUE(load.valid());
        // The load advances with the frames, so they are run until it is done; the limit of 30
        // turns a load that hangs into a failed assertion.
        for (int i = 0; i < 30 && !load.isDone(); ++i)
            Frames(1);
        ASSERT_TRUE(load.isDone());
        Frames(2);
        // The controller comes from the loaded scene, so it can only be fetched once the load is
        // over.
        gm = GameManager::instance.get();
        ASSERT_NE(gm, nullptr);
    }
    // Joins the text of each label that is active in its hierarchy, one per line, so a test can
    // search what the player would see without knowing which label holds it.
    std::string Shown() {
        std::string shown;
        for (Text* text : Objects::FindObjectsOfType<Text>())
            if (text->gameObject()->activeInHierarchy()) shown += text->text + "\n";
        return shown;
    }
    PhysicsSystem physics;
    std::filesystem::path shipped;
    std::filesystem::path folder;
    GameManager* gm = nullptr;
};

// A broken soldier table, made in the scratch folder; the message follows the file's name.
struct BrokenSoldierTable {
    // Used as the test's name suffix, so it may hold only letters, digits and underscores.
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing; the path arrives as
    // an argument.
    void (*make)(const std::filesystem::path& soldiers);
    const char* message;
};
// One table is readable but has a bad entry. The other links to a device that never runs out of
// data, so it has to be turned down by its file type before any attempt to read it to the end.
const BrokenSoldierTable kBrokenSoldierTables[] = {
    {"BadEntry",
     [](const std::filesystem::path& soldiers) {
         std::ofstream(soldiers) << R"({"places": [[5, 5]], "bands": [{"levels": [1, 2], "rifleman": -1}]})";
     },
     ": bands[0]: rifleman must be an integer from 0 to 40, got -1"},
    {"LinkToDevZero",
     [](const std::filesystem::path& soldiers) { std::filesystem::create_symlink("/dev/zero", soldiers); },
     ": is not a regular file (a device)"},
};
class SoldierLevelBrokenTable : public SoldierLevelSceneTest,
                                public ::testing::WithParamInterface<BrokenSoldierTable> {};

// The fault must reach both the screen and the log, and the level must stay unbuilt: no stats, no
// player and no soldiers.
TEST_P(SoldierLevelBrokenTable, ShowsItsFaultAndBuildsNoLevel) {
    const std::filesystem::path soldiers = folder / SoldierLevels::kFile;
    GetParam().make(soldiers);
    // Put together at run time because the scratch folder's path differs from one process to the
    // next.
    const std::string message = soldiers.string() + GetParam().message;
    OpenCareerLevel(1);
    EXPECT_EQ(gm->levelStatsRef.get(), nullptr) << "the level does not play on without its soldiers";
    EXPECT_EQ(gm->activePlayer.get(), nullptr);
    EXPECT_TRUE(Objects::FindObjectsOfType<Enemy_Controller>().empty());
    const std::string shown = Shown();
    EXPECT_NE(shown.find("LEVEL NOT AVAILABLE"), std::string::npos) << shown;
    EXPECT_NE(shown.find(message), std::string::npos) << shown;
    EXPECT_TRUE(Log::Contains(message));
}
INSTANTIATE_TEST_SUITE_P(Tables, SoldierLevelBrokenTable, ::testing::ValuesIn(kBrokenSoldierTables),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(SoldierLevelSceneTest, TheShippedTablePutsTheLevelsSoldiersOut) {
    std::filesystem::copy_file(shipped / SoldierLevels::kFile, folder / SoldierLevels::kFile);
    SoldierLevels::Loaded table = SoldierLevels::LoadGame();
    ASSERT_TRUE(table.table) << table.error;
    // The expected number of soldiers is taken from the table itself, so changing the shipped
    // counts does not break this test.
    const SoldierLevels::Band* band = table.table->For(1);
    ASSERT_NE(band, nullptr);
    OpenCareerLevel(1);
    EXPECT_NE(gm->levelStatsRef.get(), nullptr);
    EXPECT_EQ(Objects::FindObjectsOfType<Enemy_Controller>().size(),
              static_cast<size_t>(band->rifleman + band->gunner));
    EXPECT_EQ(Shown().find("LEVEL NOT AVAILABLE"), std::string::npos);
}

class SoldierPlacementTest : public SoldierFixture {};

TEST_F(SoldierPlacementTest, PlacesTheBandsSoldiersNearTheLevelsCityPosition) {
    // Level 1 falls in the first band, which asks for 2 riflemen and 1 gunner. That makes three
    // soldiers for two offsets, so offsets have to be shared.
    Yard(200.0f);
    SoldierLevels::Loaded loaded = SoldierLevels::Parse(
        R"({"places": [[10, 0], [0, 10]], "bands": [{"levels": [1, 1], "rifleman": 2, "gunner": 1,
            "destroyPoints": 70, "gunnerPoints": 90, "range2": 33, "Walk_Time": 2, "patrolling": 1},
            {"levels": [2, 100], "rifleman": 9}]})",
        "test.json");
    ASSERT_TRUE(loaded.table) << loaded.error;
    const std::vector<Vector3> anchors = {{20, 0, 20}, {-40, 0, -40}};
    std::vector<GameObject*> placed = SoldierPlacement::Place(scene(), 1, anchors, *loaded.table);
    ASSERT_EQ(placed.size(), 3u);
    for (GameObject* s : placed) {
        EXPECT_TRUE(s->CompareTag("Enemy"));
        // The offsets are 10 long, so 20 leaves room for adjustments while still ruling out the
        // second anchor, about 85 away.
        EXPECT_LT(glm::length(s->transform()->position() - anchors[0]), 20.0f);
    }
    auto* first = placed[0]->GetComponent<Enemy_Controller>();
    // Riflemen are placed before gunners, so with two riflemen the gunner is at index 2.
    auto* gunner = placed[2]->GetComponent<Enemy_Controller>();
    EXPECT_EQ(first->destroyPoints, 70);
    EXPECT_EQ(gunner->destroyPoints, 90);
    EXPECT_TRUE(gunner->cacShoot);
    EXPECT_EQ(first->range2, 33.0f);
    // "patrolling": 1 sends only the first soldier walking; the second keeps standing guard.
    EXPECT_EQ(first->E_B, E_Behave::Walk);
    EXPECT_EQ(placed[1]->GetComponent<Enemy_Controller>()->E_B, E_Behave::Chase);
    EXPECT_NE(first->id, Enemy_Controller::kSilentId);

    // Level 2 belongs to the second band, whose 9 riflemen also have to share the two offsets.
    EXPECT_EQ(SoldierPlacement::Place(scene(), 2, anchors, *loaded.table).size(), 9u);
    EXPECT_TRUE(SoldierPlacement::Place(scene(), 2, {}, *loaded.table).empty()) << "no city, no soldiers";
}

TEST(SoldierSquadTest, TheAnchorIsAShortWalkFromThePlayer) {
    // Seen from the origin these lie 10, 44, 90, 52 and 300 away, and index 1 at 44 is the one
    // wanted.
    const std::vector<Vector3> city = {{0, 0, 10}, {0, 0, 44}, {0, 0, 90}, {52, 0, 0}, {300, 0, 0}};
    struct Case {
        const char* what;
        std::vector<Vector3> anchors;
        Vector3 player;
        int expected;
    };
    // Raising the player by 40 would stretch 10 to about 41 and 44 to about 59 if height were
    // measured, so the second case would give another answer. In the third case the distances are
    // 5, 20 and 10, and the farthest wins. A NaN coordinate must not spoil the comparison with the
    // good point after it, and an empty list gives -1.
    const Case cases[] = {
        {"nearest the preferred distance, never the one at the player's side", city, {0, 0, 0}, 1},
        {"height does not count", city, {0, 40, 0}, 1},
        {"all too close: the farthest", {{0, 0, 5}, {0, 0, 20}, {10, 0, 0}}, {0, 0, 0}, 1},
        {"no anchors", {}, {0, 0, 0}, -1},
        {"a broken point is skipped", {{NAN, 0, 0}, {0, 0, 50}}, {0, 0, 0}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SoldierSquad::ChooseAnchor(c.anchors, c.player), c.expected) << c.what;
}

TEST_F(SoldierPlacementTest, TheSquadRegroupsNearThePlayerOnceInFormation) {
    Yard(300.0f);
    Controllers();
    SoldierLevels::Loaded loaded = SoldierLevels::Parse(
        R"({"places": [[10, 0], [0, 10]], "bands": [{"levels": [1, 100], "rifleman": 2}]})", "test.json");
    ASSERT_TRUE(loaded.table) << loaded.error;
    // Level 1 starts at the first anchor, about 170 from the origin. For a player at the origin
    // the second, 45 away, is the one to regroup at, because the third is only about 7 away.
    const std::vector<Vector3> anchors = {{-120, 0, -120}, {0, 0, 45}, {5, 0, 5}};
    std::vector<GameObject*> placed = SoldierPlacement::Place(scene(), 1, anchors, *loaded.table);
    ASSERT_EQ(placed.size(), 2u);
    // With their noticing volumes off the soldiers cannot be alerted by the player, so a change of
    // position comes from the regrouping alone.
    for (GameObject* s : placed)
        Unaware(s->GetComponent<Enemy_Controller>());
    EXPECT_LT(glm::length(placed[0]->transform()->position() - anchors[0]), 15.0f)
        << "placed at the level's point";
    GameObject* player = PlayerAt({0, 0, 0});
    // Naming the active player is what the squad waits for; a single frame later it must already
    // have moved.
    gm->activePlayer = Ref<GameObject>(player);
    Frames(1);
    const Vector3 a = placed[0]->transform()->position();
    const Vector3 b = placed[1]->transform()->position();
    // The formation is kept by adding each soldier's own offset to the new anchor: (10, 0, 45) for
    // the first and (0, 0, 55) for the second.
    EXPECT_NEAR(glm::length(a - (anchors[1] + Vector3(10, 0, 0))), 0.0f, 0.3f);
    EXPECT_NEAR(glm::length(b - (anchors[1] + Vector3(0, 0, 10))), 0.0f, 0.3f);
    // Later moves of the player leave the squad to its own devices.
    player->transform()->SetPosition({-100, 0, -100});
    // The player now stands about 28 from the first anchor, yet the squad must not be moved a
    // second time.
    Frames(1);
    EXPECT_LT(glm::length(placed[0]->transform()->position() - a), 1.0f);
}

TEST_F(SoldierPlacementTest, ASoldierWhoseSpotHugsAWallStandsInTheOpenAtTheSameDistance) {
    Yard(120.0f);
    GameObject* wall = Create("Building");
    wall->SetLayer(WorldLayers::kBuildings);
    // The wall is 2 thick around x = 12, so its near face is at x = 11, just 1 from the wanted
    // spot at x = 10.
    wall->transform()->SetPosition({12, 5, 0});
    wall->AddComponent<BoxCollider>()->SetSize({2, 10, 30});
    // Gives physics a frame to take in the wall before the search for an open spot relies on it.
    Frames(1);
    const Vector3 anchor{0, 0, 0};
    const Vector3 open = SoldierSquad::OpenSpot(anchor, {10, 0, 0});
    // Height is left out, so the check is on the ground distance: the spot may swing around the
    // anchor but must stay about 10 from it.
    EXPECT_NEAR(glm::length(Vector3(open.x, 0, open.z)), 10.0f, 0.5f);
    // At a distance of 10, an x below 8 means the spot has turned by more than 36 degrees from its
    // first direction.
    EXPECT_LT(open.x, 8.0f) << "away from the wall";
    // The opposite side is 21 from the wall's face, so nothing there gives a reason to move the
    // spot.
    const Vector3 kept = SoldierSquad::OpenSpot(anchor, {-10, 0, 0});
    EXPECT_NEAR(kept.x, -10.0f, 0.3f) << "a clear spot is kept as it is";
}

}  // namespace
}  // namespace titan::test
