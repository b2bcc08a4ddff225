/*
 * Opens real levels and checks that their enemy waves come from the wave table and that the intro
 * camera sequence gives way to play in the right order. Open loads a level but leaves its mission
 * text unconfirmed; ConfirmMission waits for the OK button and clicks it, which starts the intro
 * and the spawner. Spawned robots hang under one enemy root, so hiding that root hides them all
 * while the intro runs. The remaining tests cover the choice of spawner variant and a wave table
 * that cannot be used.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/ContentRegistry.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/ClassWideReset.h"
#include "engine/core/ObjectTemplates.h"
#include "engine/core/Objects.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frontend/LevelSelectionManager.h"
#include "frontend/SelectionRecord.h"
#include "play/GameManager.h"
#include "play/LevelData.h"
#include "play/LevelStats.h"
#include "play/RampageModeSpawner.h"
#include "play/RampageModeSpawner1.h"
#include "play/SkipBtn.h"
#include "play/UIManager.h"
#include "support/EngineFixture.h"

namespace titan {
namespace {

// The real level scene with its spawners and intro. Until the robot templates are registered by
// the game, small stand-ins take their names.
class LevelWavesFlowTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine->AddSystem(physics);
        ClassWideReset::ResetAll();
        Prefs::Reset();
        ContentRegistry::RegisterAll();
        for (int k = 1; k <= 10; ++k) {
            const std::string name = "RobotEnemy" + std::to_string(k);
            // Templates that already exist are kept, so real robots take precedence over the bare
            // named objects. The name is captured by value because the builder is called long
            // after this loop variable is gone.
            if (!ObjectTemplates::Has(name))
                ObjectTemplates::Register(name, [name](Scene& scene, Transform* parent) {
                    return scene.CreateObject(name, parent);
                });
        }
    }
    void TearDown() override {
        EngineFixture::TearDown();
        ClassWideReset::ResetAll();
        SelectionRecord::Reset();
        // Needed after the broken wave table test, so that later levels are read from the normal
        // folder again.
        LevelData::SetAssetsDir({});
        Prefs::Reset();
    }
    void Open(int mode, int level) {
        SelectionRecord::modeNumber = mode;
        GameObject* record = Create("Record");
        record->SetActive(false);
        auto* list = record->AddComponent<LevelSelectionManager>();
        list->selectedLevelNumber = level;
        LevelSelectionManager::instance = Ref<LevelSelectionManager>(list);
        GameObject::DontDestroyOnLoad(record);
        AsyncOperation load = SceneManager::LoadSceneAsync("GamePlay_City");
        ASSERT_TRUE(load.valid());
        for (int i = 0; i < 30 && !load.isDone(); ++i)
            Frames(1);
        ASSERT_TRUE(load.isDone());
        Frames(2);
        gm = GameManager::instance.get();
        ASSERT_NE(gm, nullptr);
    }
    // The mission's OK, once it has typed itself.
    void ConfirmMission() {
        // The button becomes active only when the text is finished. The cap of 3000 frames turns a
        // mission that never completes into a failed assertion instead of an endless loop.
        for (int i = 0; i < 3000 && !gm->okbtn->activeSelf(); ++i)
            Frames(1);
        ASSERT_TRUE(gm->okbtn->activeSelf());
        ASSERT_TRUE(gm->okbtn->GetComponent<Button>()->Click());
    }
    // The index must lie inside CameraPositions; the intro test checks the list's size before
    // asking for stations.
    Vector3 Station(int i) const { return gm->CameraPositions[static_cast<size_t>(i)]->position(); }
    PhysicsSystem physics;
    GameManager* gm = nullptr;
};

TEST_F(LevelWavesFlowTest, ScorpianLevel4StartsWithOneKind4RobotUnderTheEnemyRoot) {
    Open(3, 4);
    RampageModeSpawner* s = RampageModeSpawner::instance.get();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->gameObject(), gm->EnemySpawnerScorpianmode.get());
    int kind4 = 0;
    for (const Ref<GameObject>& robot : s->enemyList) {
        ASSERT_TRUE(robot);
        // Robots must be children of the enemy root, since the intro hides and shows them by
        // switching that single object.
        EXPECT_EQ(robot->transform()->parent(), gm->AIObj->transform());
        // The comparison adds 1 for a match and 0 otherwise. Instances carry the template's name
        // with "(Clone)" appended, so the bare template name would not match.
        kind4 += robot->name() == "RobotEnemy4(Clone)";
    }
    EXPECT_EQ(kind4, 1);
    // The spawner's counter and its list have to agree at the start, when no robot has been
    // destroyed yet.
    EXPECT_EQ(s->enemiesSpawned, static_cast<int>(s->enemyList.size()));
    EXPECT_EQ(s->pointsforwin->text, "/1450");
    EXPECT_TRUE(s->pointsforwin->gameObject()->activeInHierarchy());
}

// Level 60 calls for the second spawner class, so the career spawner object must hold that
// component and not the plain one as well.
TEST_F(LevelWavesFlowTest, CareerLevelCarriesTheVariantItsTableNames) {
    Open(1, 60);
    EXPECT_EQ(gm->EnemySpawnercareermode->GetComponent<RampageModeSpawner>(), nullptr);
    RampageModeSpawner1* s = gm->EnemySpawnercareermode->GetComponent<RampageModeSpawner1>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(gm->EnemySpawnercareermode->activeSelf());
    EXPECT_GT(s->enemiesSpawned, 0);
    // levelwise counts from zero, so level 60 is stored as 59.
    EXPECT_EQ(s->levelwise, 59);
}

TEST_F(LevelWavesFlowTest, BrokenWaveTableShowsItsMessageAndBuildsNoLevel) {
    const std::string folder = ::testing::TempDir() + "/titan-broken-waves";
    std::filesystem::create_directories(folder + "/levels");
    // The other two level files are copied unchanged so that the wave table is the only thing
    // wrong. This has to happen before SetAssetsDir, while AssetsDir still names the real folder;
    // overwriting lets the test run again over an existing temporary folder.
    for (const char* file : {"career.json", "soldiers.json"})
        std::filesystem::copy_file(LevelData::AssetsDir() / "levels" / file, folder + "/levels/" + file,
                                   std::filesystem::copy_options::overwrite_existing);
    { std::ofstream(folder + "/levels/waves.json") << "{\"spawnPoints\": []}"; }
    LevelData::SetAssetsDir(folder);
    Open(1, 12);
    EXPECT_EQ(gm->levelStatsRef.get(), nullptr);
    EXPECT_EQ(RampageModeSpawner::instance.get(), nullptr);
    bool shown = false;
    // The searched text names the file and the faulty field, so a message about some other file or
    // a general load error does not pass.
    for (Text* text : Objects::FindObjectsOfType<Text>())
        shown = shown || text->text.find("waves.json: spawnPoints must hold") != std::string::npos;
    EXPECT_TRUE(shown) << "the player sees the message";
}

TEST_F(LevelWavesFlowTest, IntroFollowsTheMissionAndOnlyTheFirstSkipShowsTheLanding) {
    Open(1, 5);
    UIManager* ui = UIManager::instance.get();
    // Guards the Station calls below, which index the list directly.
    ASSERT_GE(gm->CameraPositions.size(), 9u);
    EXPECT_FALSE(gm->instantiatedcamera->activeSelf());
    ConfirmMission();
    Frames(1);  // the spawner switched on by the OK starts its wave
    GameObject* cam = gm->instantiatedcamera.get();
    EXPECT_TRUE(cam->activeSelf());
    EXPECT_FALSE(gm->MaineCamera->activeSelf());
    EXPECT_FALSE(gm->CF2Canvas1->activeSelf());
    // During the intro the play camera, the controls and the enemy root are all off, so nothing
    // can attack a player who cannot yet move.
    EXPECT_FALSE(gm->AIObj->activeSelf());
    EXPECT_FALSE(ui->landingInstrutionPanel->activeSelf());
    EXPECT_TRUE(gm->CanvasforskipBtn->activeSelf());
    EXPECT_EQ(cam->transform()->position(), Station(0));
    // The level's robot waits with the soldiers under the switched-off enemy root.
    RampageModeSpawner* s = RampageModeSpawner::instance.get();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->enemyList.size(), 1u);
    // The robot has already been spawned but is inactive through its parent; it appears when the
    // root is switched on, without a new spawn.
    EXPECT_FALSE(s->enemyList[0]->activeInHierarchy());
    // The camera starts at station 0 and has moved to station 1 after about 3 seconds. Four
    // seconds more, about 7 in all, bring it to station 2.
    Seconds(3.05f);
    EXPECT_EQ(cam->transform()->position(), Station(1));
    Seconds(4.0f);  // the second sequence is at its first station
    EXPECT_EQ(cam->transform()->position(), Station(2));

    Button* skip = gm->CanvasforskipBtn->GetComponentInChildren<Button>();
    ASSERT_NE(skip, nullptr);
    // Skipping must undo the whole intro state in one step: the play camera, controls and enemies
    // return, the intro camera and skip canvas go off, and the landing panel opens.
    ASSERT_TRUE(skip->Click());
    EXPECT_EQ(gm->skipbtncount, 1);
    EXPECT_FALSE(gm->CanvasforskipBtn->activeSelf());
    EXPECT_TRUE(ui->landingInstrutionPanel->activeSelf());
    EXPECT_TRUE(gm->CF2Canvas1->activeSelf());
    EXPECT_TRUE(gm->MaineCamera->activeSelf());
    EXPECT_FALSE(cam->activeSelf());
    EXPECT_TRUE(gm->AIObj->activeSelf());
    EXPECT_TRUE(s->enemyList[0]->activeInHierarchy());
    // The sequence goes on moving the switched-off intro camera; the play view stays.
    Seconds(3.0f);
    // The camera object is inactive but its sequence is still running, so it reaches station 3
    // about 10 seconds after the start. That later step must not switch the view back to it.
    EXPECT_EQ(cam->transform()->position(), Station(3));
    EXPECT_TRUE(gm->MaineCamera->activeSelf());

    ui->landingInstuctionOk();
    // The skip canvas is already off, so the handler is called directly instead of through a
    // click. The landing was confirmed just before, so a visible panel here could only come from
    // this second call.
    skip->GetComponent<SkipBtn>()->skipbtn();
    EXPECT_FALSE(ui->landingInstrutionPanel->activeSelf()) << "a second skip does not show it again";
}

}  // namespace
}  // namespace titan
