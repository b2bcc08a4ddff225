/*
 * Drives GameManager through a small Career scene and checks intro, kills, win, damage, defeat,
 * skins and reported events. BuildCareer() stores the chosen level and robot, builds the layouts
 * and wires the manager; the manager picks its layout in the first frames, after which Stats()
 * gives the chosen descriptor. Tests then step frames or seconds to let delays run out and read
 * the HUD, the stored Prefs and the Analytics list. Prefs, events and selection are static, so the
 * fixture resets them before each test. Level numbers in events are one higher than the selected
 * level.
 */
#include "play/GameManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/ClassWideReset.h"
#include "engine/core/Prefs.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/services/Analytics.h"
#include "engine/ui/Text.h"
#include "frontend/CharacterSelection.h"
#include "frontend/LevelSelectionManager.h"
#include "frontend/SelectionRecord.h"
#include "play/LevelStats.h"
#include "play/UIManager.h"
#include "support/EngineFixture.h"

namespace titan {
namespace {

// A Career level scene in miniature: the controller pair, the HUD texts, and `levels` layouts
// each with a descriptor, a player, controls and an intro panel of ten pages.
class GameManagerTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ClassWideReset::ResetAll();
        Prefs::Reset();
        // EventsWith() counts over the whole list, so events left by an earlier test would spoil
        // the exact counts.
        Analytics::ClearEvents();
        SelectionRecord::modeNumber = 1;
    }
    void TearDown() override {
        EngineFixture::TearDown();
        ClassWideReset::ResetAll();
        SelectionRecord::Reset();
        Prefs::Reset();
    }

    GameObject* Hidden(const std::string& name, GameObject* parent = nullptr) {
        GameObject* o = Create(name, parent);
        o->SetActive(false);
        return o;
    }
    Text* MakeText(const std::string& name) { return Create(name)->AddComponent<Text>(); }

    // Takes the place of the menus: the chosen level and robot are reached through two static
    // instance references, set by hand here.
    void Select(int level, int robot = 0) {
        GameObject* record = Hidden("Record");
        auto* list = record->AddComponent<LevelSelectionManager>();
        list->selectedLevelNumber = level;
        LevelSelectionManager::instance = Ref<LevelSelectionManager>(list);
        auto* robots = record->AddComponent<CharacterSelection>();
        robots->GunCounter = robot;
        CharacterSelection::instance = Ref<CharacterSelection>(robots);
    }

    // Builds the scene for Career `level`; Awake and Start run after the next frame.
    void BuildCareer(int level, int robot = 0, const std::function<void()>& extra = {}) {
        const int layouts = 12;
        // Done first, so both selections are in place before the scene's components start.
        Select(level, robot);
        Engine::BuildScope scope(*engine);
        GameObject* levels = Create("careermodelvls");
        // This panel and the power panel are shared by the layouts, so a test can check either one
        // whichever layout is chosen. Pages are added in order, which makes child 0 Page1.
        GameObject* panel = Hidden("EnemyIntroPanel");
        for (int i = 0; i < 10; ++i)
            Hidden("Page" + std::to_string(i + 1), panel);
        power = Hidden("PowerUnlockPnl");
        for (int i = 0; i < layouts; ++i) {
            GameObject* layout = Hidden("Level" + std::to_string(i + 1), levels);
            auto* stats = layout->AddComponent<LevelStats>();
            stats->EnemyIntroPanel = Ref<GameObject>(panel);
            stats->Player = Ref<GameObject>(Hidden("Robot Player", layout));
            stats->Controls = Ref<GameObject>(Hidden("Controls", layout));
            stats->PowerUnlockPnl = Ref<GameObject>(power);
            // Two letters keep the typing short: 2 x 0.05 s plus the 0.5 s pause is 0.6 s, inside
            // the one second that tests wait.
            stats->MissionStatement = "Go";
            stats->MissionStatementtxt = Ref<Text>(MakeText("Mission"));
            // Feeds the HUD total "/ 3". The win does not hang on it: level 11 takes 4 kills
            // although 3 stands here.
            stats->EnemyCount = 3;
        }
        GameObject* points = Create("CityPositions");
        controller = Create("Level");
        controller->AddComponent<AudioSource>();
        ui = controller->AddComponent<UIManager>();
        gm = controller->AddComponent<GameManager>();
        gm->careermodelvls = Ref<GameObject>(levels);
        for (int i = 0; i < 20; ++i)
            gm->CityPositions.emplace_back(Create("P", points)->transform());
        gm->okbtn = Ref<GameObject>(Hidden("okbtn"));
        gm->EnemySpawnercareermode = Ref<GameObject>(Hidden("Spawner"));
        gm->Levelno = Ref<Text>(MakeText("Levelno"));
        gm->Enemycounttxt = Ref<Text>(MakeText("Enemycounttxt"));
        gm->Totalenemy = Ref<Text>(MakeText("Totalenemy"));
        gm->particlefordead = Ref<GameObject>(Hidden("particlefordead"));
        gm->particlefordead1 = Ref<GameObject>(Hidden("particlefordead1"));
        gm->robotControl = Ref<GameObject>(Create("robotControl"));
        gm->joyStick = Ref<GameObject>(Create("joyStick"));
        ui->gameWinScreen = Ref<GameObject>(Hidden("Won"));
        ui->gameLoseScreen = Ref<GameObject>(Hidden("Lost"));
        if (extra) extra();
    }
    // Null until the manager has picked a layout, and still null in mode 7, so step a frame before
    // following it.
    LevelStats* Stats() { return gm->levelStatsRef.get(); }
    void PressOkAfterTyping() {
        Seconds(1.0f);
        // A failed ASSERT leaves just this helper; the calling test goes on.
        ASSERT_TRUE(gm->okbtn->activeSelf());
        gm->okbtnfun();
    }
    // Matches the whole text, so spacing counts: the start event reads "Level 6Started", the
    // failure event "Level 12 Failed".
    static int EventsWith(const std::string& text) {
        int n = 0;
        for (const AnalyticsEvent& e : Analytics::Events())
            n += e.text == text ? 1 : 0;
        return n;
    }

    GameObject* controller = nullptr;
    GameObject* power = nullptr;
    GameManager* gm = nullptr;
    UIManager* ui = nullptr;
};

TEST_F(GameManagerTest, CareerStartShowsTheLevelAndSendsTheStartEvent) {
    BuildCareer(5);
    Frames(2);
    EXPECT_EQ(GameManager::instance.get(), gm);
    EXPECT_EQ(gm->uiManRef.get(), ui);
    EXPECT_EQ(gm->Levelno->text, "Level: 5");
    EXPECT_EQ(gm->Totalenemy->text, "/ 3");
    // levelNo keeps the selected number, while GALevel and the event text are one higher.
    EXPECT_EQ(gm->levelNo, 5);
    EXPECT_EQ(gm->GALevel, 6);
    ASSERT_NE(Stats(), nullptr);
    EXPECT_EQ(gm->activePlayer.get(), Stats()->Player.get());
    EXPECT_TRUE(Stats()->Player->activeSelf());
    EXPECT_TRUE(Stats()->Controls->activeSelf());
    EXPECT_EQ(EventsWith("Level 6Started"), 1);
    EXPECT_TRUE(gm->IsInvoking("AmbulanceSound"));
    EXPECT_TRUE(gm->IsInvoking("PoliceSound"));
}

// The time scale is 0 until OK is pressed, so the typing has to run on unscaled time; on scaled
// time neither the text nor the OK button would come. OK then restores the scale, hides the panel
// and lets the spawner in.
TEST_F(GameManagerTest, MissionIsTypedInRealTimeWhileTheGameStands) {
    BuildCareer(1);
    Frames(2);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(Stats()->EnemyIntroPanel->activeSelf());
    EXPECT_TRUE(Stats()->EnemyIntroPanel->transform()->GetChild(0)->gameObject()->activeSelf());
    EXPECT_FALSE(gm->okbtn->activeSelf());
    Seconds(1.0f);  // two letters at 0.05 s, then the 0.5 s pause
    EXPECT_EQ(Stats()->MissionStatementtxt->text, "Go");
    EXPECT_TRUE(gm->okbtn->activeSelf());
    gm->okbtnfun();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(Stats()->EnemyIntroPanel->activeSelf());
    EXPECT_TRUE(gm->EnemySpawnercareermode->activeSelf());
}

// Which levels show the power panel, and whether OK lets the wave spawner in.
struct IntroOkRow {
    int level;
    bool storedPower;
    bool panel;
    bool spawner;
};
class GameManagerIntroOk : public GameManagerTest, public ::testing::WithParamInterface<IntroOkRow> {};

TEST_P(GameManagerIntroOk, PowerPanelAndSpawner) {
    const IntroOkRow& row = GetParam();
    // Power keys count from zero, so level 3 looks at Power2. Stored before the scene is built, so
    // the manager finds it at its first read.
    if (row.storedPower) Prefs::SetInt("Power" + std::to_string(row.level - 1), 1);
    BuildCareer(row.level);
    Frames(2);
    PressOkAfterTyping();
    EXPECT_EQ(power->activeSelf(), row.panel);
    EXPECT_EQ(gm->EnemySpawnercareermode->activeSelf(), row.spawner);
    // The key ends at 1 whether the panel was shown now or the power was stored before. Level 10
    // has neither and leaves Power9 at 0.
    EXPECT_EQ(Prefs::GetInt("Power" + std::to_string(row.level - 1), 0),
              row.panel || row.storedPower ? 1 : 0);
}
// Level 1 shows the panel and spawns; level 3 already has its power and skips the panel; level 4
// shows the panel but holds the spawner back; level 9 does both, level 10 neither.
INSTANTIATE_TEST_SUITE_P(Levels, GameManagerIntroOk,
                         ::testing::Values(IntroOkRow{1, false, true, true}, IntroOkRow{3, true, false, true},
                                           IntroOkRow{4, false, true, false},
                                           IntroOkRow{9, false, true, true},
                                           IntroOkRow{10, false, false, false}),
                         [](const auto& info) { return "level" + std::to_string(info.param.level); });

// With no intro the time scale is not stopped, and the spawner is on without an OK press.
TEST_F(GameManagerTest, Level11HasNoIntroAndSpawnsAtOnce) {
    BuildCareer(11);
    Frames(2);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(Stats()->EnemyIntroPanel->activeSelf());
    EXPECT_TRUE(gm->EnemySpawnercareermode->activeSelf());
}

// Level 11 takes four kills. After three, a wait of 3 s, longer than the win delay, must show
// nothing. The fourth kill starts the delay, which is still running at 1.9 s and over at 2.1 s;
// the win is then stored under lv11.
TEST_F(GameManagerTest, ThirdKillOfAnEarlyCareerLevelWinsAfterTwoSeconds) {
    BuildCareer(11);
    Frames(2);
    gm->killingGangstarCount();
    gm->killingGangstarCount();
    gm->killingGangstarCount();
    Seconds(3.0f);
    EXPECT_FALSE(ui->gameWinScreen->activeSelf()) << "level 11 needs 4";
    gm->killingGangstarCount();
    EXPECT_EQ(gm->Enemycounttxt->text, "4");
    Seconds(1.9f);
    EXPECT_FALSE(ui->gameWinScreen->activeSelf());
    Seconds(0.2f);
    EXPECT_TRUE(ui->gameWinScreen->activeSelf());
    EXPECT_EQ(Prefs::GetInt("lv11", 0), 1);
}

struct VitalityRow {
    const char* name;
    float start;
    std::vector<float> hits;
    float left;
    bool destroyed;
};
class GameManagerVitality : public GameManagerTest, public ::testing::WithParamInterface<VitalityRow> {};

TEST_P(GameManagerVitality, Threshold) {
    const VitalityRow& row = GetParam();
    BuildCareer(11);
    Frames(2);
    // Set after the start frames, so the hits work on the row's value and not on the level's own.
    gm->playerHealth = row.start;
    for (float hit : row.hits)
        gm->ReducePlayerHealth(hit);
    // Exact comparison works here because these whole numbers are held exactly in a float.
    EXPECT_EQ(gm->playerHealth, row.left);
    EXPECT_EQ(gm->gameOver, row.destroyed);
    // deadOnce reads true while the player lives and false once destroyed, the reverse of
    // gameOver.
    EXPECT_EQ(gm->deadOnce, !row.destroyed);
    EXPECT_EQ(gm->robotControl->activeSelf(), !row.destroyed);
    Seconds(4.2f);
    EXPECT_EQ(ui->gameLoseScreen->activeSelf(), row.destroyed);
    EXPECT_EQ(EventsWith("Level 12 Failed"), row.destroyed ? 1 : 0);
}
// A health of 550 already counts as destroyed: 2500 - 1950 = 550 ends the player, 2500 - 1949 =
// 551 does not. In the two-hit row 600 falls to 500 and then to 400, with one failure event for
// both hits.
INSTANTIATE_TEST_SUITE_P(
    Hits, GameManagerVitality,
    ::testing::Values(VitalityRow{"OneHitToTheThreshold", 2500.0f, {1950.0f}, 550.0f, true},
                      VitalityRow{"OneShort", 2500.0f, {1949.0f}, 551.0f, false},
                      // both cross in one frame
                      VitalityRow{"TwoHitsInOneFrame", 600.0f, {100.0f, 100.0f}, 400.0f, true},
                      // a negative hit heals
                      VitalityRow{"NegativeHitHeals", 560.0f, {-100.0f}, 660.0f, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameManagerTest, HitsAfterTheDestructionOnlyLowerTheBar) {
    BuildCareer(11);
    Frames(2);
    gm->ReducePlayerHealth(2000.0f);
    Seconds(1.0f);
    gm->ReducePlayerHealth(100.0f);
    // No health is set in this test, so 2500 - 2000 - 100 = 400 also pins the starting value of
    // 2500. The first hit leaves 500, below the limit; the second still lowers the number.
    EXPECT_EQ(gm->playerHealth, 400.0f);
    Seconds(3.5f);
    EXPECT_EQ(EventsWith("Level 12 Failed"), 1);
}

class GameManagerDeathEffect : public GameManagerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(GameManagerDeathEffect, FollowsTheFormsName) {
    const std::string name = GetParam();
    BuildCareer(11);
    Frames(2);
    // The effect is chosen by the active player's object name, so renaming is enough to test the
    // other form without a switch.
    gm->activePlayer->SetName(name);
    gm->ReducePlayerHealth(2000.0f);
    EXPECT_EQ(gm->particlefordead->activeSelf(), name == "Robot Player");
    EXPECT_EQ(gm->particlefordead1->activeSelf(), name != "Robot Player");
}
INSTANTIATE_TEST_SUITE_P(Forms, GameManagerDeathEffect, ::testing::Values("Robot Player", "Scorpion Player"),
                         [](const auto& info) {
                             // Test names may not hold spaces, so the part before the first one is
                             // used: Robot, Scorpion.
                             return std::string(info.param).substr(0, std::string(info.param).find(' '));
                         });

class GameManagerRobotSkin : public GameManagerTest, public ::testing::WithParamInterface<int> {};

TEST_P(GameManagerRobotSkin, PerIndex) {
    const int robot = GetParam();
    std::vector<std::shared_ptr<Texture2D>> textures;
    for (int i = 0; i < 6; ++i)
        textures.push_back(std::make_shared<Texture2D>(2, 2));
    auto editorPlate = Material::Create(Color(1.0f));
    auto editorTrim = Material::Create(Color(0.5f));
    // This runs inside BuildCareer(), so the captured locals are still alive, and the body is
    // wired before the manager starts.
    BuildCareer(11, robot, [&] {
        GameObject* body = Create("Body");
        body->AddComponent<MeshRenderer>()->materials = {editorPlate, editorTrim};
        gm->bodyMatRobot = Ref<GameObject>(body);
        gm->bodyMatRobotTex = textures;
    });
    Frames(1);
    const auto& materials = gm->bodyMatRobot->GetComponent<MeshRenderer>()->materials;
    // Robots 0 to 2 have a skin; index 3 must leave both materials as they were.
    if (robot > 2) {
        EXPECT_EQ(materials[0], editorPlate);
        EXPECT_EQ(materials[1], editorTrim);
        return;
    }
    // Six textures form two sets of three: robot 2 takes texture 2 for the first material and 2 +
    // 3 = 5 for the second.
    EXPECT_EQ(materials[0]->mainTexture, textures[static_cast<size_t>(robot)]);
    EXPECT_EQ(materials[1]->mainTexture, textures[static_cast<size_t>(robot) + 3]);
    EXPECT_EQ(editorPlate->mainTexture, nullptr) << "the shared material stays as it was";
}
INSTANTIATE_TEST_SUITE_P(Robots, GameManagerRobotSkin, ::testing::Values(0, 1, 2, 3),
                         [](const auto& info) { return "robot" + std::to_string(info.param); });

TEST_F(GameManagerTest, OtherModesStillStartTheAmbienceAndTheEvent) {
    SelectionRecord::modeNumber = 7;
    BuildCareer(2);
    SelectionRecord::modeNumber = 7;
    Frames(2);
    // In this mode no layout is taken, so the reference stays null and counting a kill has to work
    // without a descriptor.
    EXPECT_EQ(gm->levelStatsRef.get(), nullptr);
    EXPECT_TRUE(gm->IsInvoking("PoliceSound"));
    EXPECT_EQ(EventsWith("Level 3Started"), 1);
    gm->killingGangstarCount();
    EXPECT_EQ(gm->enemyCount, 1);
}

}  // namespace
}  // namespace titan
