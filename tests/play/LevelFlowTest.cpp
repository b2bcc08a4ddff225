/*
 * Builds the real city level through the same asynchronous load the menus use, then checks which
 * layout, player and HUD parts the game manager holds for career, creeper and scorpian play. The
 * selection travels through static state: Open sets the mode number and a level list instance,
 * loads the scene, and leaves the resulting manager in gm for the test body. Because that state
 * outlives a scene, set-up and tear-down both reset it. The last test points the level data at a
 * folder with a bad file and expects a message instead of a level.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/ContentRegistry.h"
#include "content/level/GamePlayScene.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/ClassWideReset.h"
#include "engine/core/Objects.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/services/Analytics.h"
#include "engine/ui/Text.h"
#include "frontend/LevelSelectionManager.h"
#include "frontend/SelectionRecord.h"
#include "kits/minimap/Minimap.h"
#include "play/CreeperRobotActive.h"
#include "play/GameManager.h"
#include "play/LevelData.h"
#include "play/LevelStats.h"
#include "play/LevelStatsscorpian.h"
#include "play/UIManager.h"
#include "support/EngineFixture.h"

namespace titan {
namespace {

// The real level scene, built through an asynchronous load as the menus do.
class LevelFlowTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine->AddSystem(physics);
        ClassWideReset::ResetAll();
        Prefs::Reset();
        Analytics::ClearEvents();
        ContentRegistry::RegisterAll();
        // Other suites may leave a stand-in under the level scene's name.
        SceneManager::Register("GamePlay_City", GamePlayScene::Build);
    }
    // The engine side is torn down first, then the static state that the scene was using. Setting
    // the assets directory back to an empty path matters after the broken-data test, whose folder
    // would otherwise be read by the tests that follow.
    void TearDown() override {
        EngineFixture::TearDown();
        ClassWideReset::ResetAll();
        SelectionRecord::Reset();
        LevelData::SetAssetsDir({});
        Prefs::Reset();
    }
    // Returns void because gtest's ASSERT_ macros only compile in void functions; the result is
    // handed over through gm instead. Mode and level must be in place before the load starts,
    // since the scene is built from them.
    void Open(int mode, int level) {
        SelectionRecord::modeNumber = mode;
        GameObject* record = Create("Record");
        record->SetActive(false);
        auto* list = record->AddComponent<LevelSelectionManager>();
        list->selectedLevelNumber = level;
        LevelSelectionManager::instance = Ref<LevelSelectionManager>(list);
        GameObject::DontDestroyOnLoad(record);  // as the level list does when a level is chosen
        AsyncOperation load = SceneManager::LoadSceneAsync("GamePlay_City");
        ASSERT_TRUE(load.valid());
        // Starts below zero so that a first progress of 0 passes; after that, progress may stand
        // still between frames but must not fall.
        float last = -1.0f;
        // The cap of 30 frames keeps a load that never finishes from hanging the run; the isDone
        // assertion after the loop then reports it.
        for (int i = 0; i < 30 && !load.isDone(); ++i) {
            EXPECT_GE(load.progress(), last);
            last = load.progress();
            Frames(1);
        }
        ASSERT_TRUE(load.isDone());
        // The manager is read only after two more frames, which gives the newly loaded objects
        // time to run their start-up code.
        Frames(2);
        gm = GameManager::instance.get();
        ASSERT_NE(gm, nullptr);
    }
    PhysicsSystem physics;
    GameManager* gm = nullptr;
};

TEST_F(LevelFlowTest, CareerLevelIsBuiltWithThePlayerInTheCity) {
    Open(1, 1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "GamePlay_City");
    EXPECT_EQ(gm->levelNo, 1);
    EXPECT_EQ(UIManager::instance->gameObject(), gm->gameObject());
    ASSERT_NE(gm->levelStatsRef.get(), nullptr);
    EXPECT_EQ(gm->levelStatsRef->EnemyCount, 3);
    GameObject* player = gm->activePlayer.get();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->tag(), "Player");
    EXPECT_TRUE(player->activeInHierarchy());
    EXPECT_GE(gm->CityPositions.size(), 100u);
    EXPECT_EQ(gm->miniMap->follow.get(), player->transform());
    EXPECT_TRUE(gm->levelStatsRef->EnemyIntroPanel->activeSelf());
    // The event carries the chosen level plus one, with no space before the verb: level 1 is
    // reported as "Level 2Started".
    EXPECT_TRUE(Analytics::Contains("Level 2Started"));
    // Level 1 shows the first barricade once its layout starts.
    ASSERT_FALSE(gm->levelStatsRef->Objtoenable.empty());
    EXPECT_TRUE(gm->levelStatsRef->Objtoenable[0]->activeSelf());
}

class LevelFlowCreeperDescriptor : public LevelFlowTest, public ::testing::WithParamInterface<int> {};

// Neighbouring levels use different layout references: 20 fills levelStatsRef2 and 21 fills
// levelStatsRef. Comparing each null check with the level number tests both sides, so at level 20
// the first must be set and the second must be null.
TEST_P(LevelFlowCreeperDescriptor, AtLevels20And21) {
    const int level = GetParam();
    Open(2, level);
    ASSERT_NE(gm->instantiatedgameobject.get(), nullptr);
    EXPECT_EQ(gm->levelStatsRef2.get() != nullptr, level == 20);
    EXPECT_EQ(gm->levelStatsRef.get() != nullptr, level == 21);
    EXPECT_EQ(gm->Totalenemy->text, "/ 8");
    // In this mode the player is not chosen by the load. It stays null until landingInstuctionOk
    // runs, which makes PlayerRobot the active player and brings up the countdown.
    EXPECT_EQ(gm->activePlayer.get(), nullptr) << "set by the landing OK";
    UIManager::instance->landingInstuctionOk();
    EXPECT_EQ(gm->activePlayer.get(), gm->PlayerRobot.get());
    EXPECT_TRUE(gm->iscreeperrobot);
    EXPECT_TRUE(gm->Timecreeper->activeSelf());
    EXPECT_TRUE(gm->instantiatedgameobject->transform()->GetChild(0)->gameObject()->activeSelf());
}
INSTANTIATE_TEST_SUITE_P(Levels, LevelFlowCreeperDescriptor, ::testing::Values(20, 21),
                         [](const auto& info) { return "level" + std::to_string(info.param); });

// Mode 3 keeps its layout in levelStatsRef1, and the player comes from that layout as soon as the
// level is open, without a landing OK. The HUD counts points here, so the enemy total is hidden
// and the points text is shown.
TEST_F(LevelFlowTest, ScorpianLayoutServesEveryLevel) {
    Open(3, 57);
    EXPECT_EQ(gm->levelNo, 57);
    ASSERT_NE(gm->levelStatsRef1.get(), nullptr);
    EXPECT_EQ(gm->activePlayer.get(), gm->levelStatsRef1->Player.get());
    EXPECT_FALSE(gm->Totalenemy->gameObject()->activeSelf());
    EXPECT_TRUE(gm->pointstowin->gameObject()->activeSelf());
    EXPECT_TRUE(gm->EnemySpawnerScorpianmode->activeSelf());
    // The points text shows the running reward as a bare number, so 100 added to a fresh level
    // reads "100".
    UIManager::instance->AddToReward(100);
    EXPECT_EQ(gm->pointstowin->text, "100");
    // A pause and resume bring the HUD back as the level shows it: no kill total over the target.
    UIManager::instance->OnPause();
    UIManager::instance->OnResume();
    EXPECT_FALSE(gm->Totalenemy->gameObject()->activeSelf());
    EXPECT_TRUE(gm->pointstowin->gameObject()->activeSelf());
}

// The negative EnemyCount makes career.json invalid. The scene still loads and the manager still
// exists, so Open succeeds, but neither a layout nor a player may be created from the bad data.
TEST_F(LevelFlowTest, BrokenLevelDataShowsItsMessageAndBuildsNoLevel) {
    const std::string folder = ::testing::TempDir() + "/titan-broken-levels";
    std::filesystem::create_directories(folder + "/levels");
    {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the level load reads the file.
        std::ofstream(folder + "/levels/career.json")
            << "{\"levels\": [ {\"level\": 1, \"EnemyCount\": -2} ]}";
    }
    LevelData::SetAssetsDir(folder);
    Open(1, 1);
    EXPECT_EQ(gm->levelStatsRef.get(), nullptr);
    EXPECT_EQ(gm->activePlayer.get(), nullptr);
    EXPECT_TRUE(Log::Contains("career.json"));
    bool shown = false;
    // The test does not depend on which text object carries the message; one that names the file
    // is enough.
    for (Text* text : Objects::FindObjectsOfType<Text>())
        shown = shown || text->text.find("career.json") != std::string::npos;
    EXPECT_TRUE(shown) << "the player sees the message";
}

}  // namespace
}  // namespace titan
