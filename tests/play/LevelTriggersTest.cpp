/*
 * Plays creeper levels in the real city scene and checks what ends or changes them: the countdown,
 * the harbour and pool water, the reach marker, and the switch between robot and scorpion. Play
 * opens a level and confirms the landing instructions, after which gm, ui and robot point into the
 * running scene. Tests then move a body, set the clock or call the manager, let time pass, and
 * read the outcome through Lost and Won. An ending has two stages: the game state changes at once,
 * and the screen follows about two seconds later, so many checks sit just before and just after
 * that moment.
 */
#include <gtest/gtest.h>

#include <string>

#include "actors/Health.h"
#include "actors/HealthBarCreeperScorpio.h"
#include "content/ContentRegistry.h"
#include "content/level/GamePlayScene.h"
#include "content/level/LevelProps.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/ClassWideReset.h"
#include "engine/core/Objects.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/LevelSelectionManager.h"
#include "frontend/ProgressStore.h"
#include "frontend/SelectionRecord.h"
#include "play/GameManager.h"
#include "play/GameOverWater.h"
#include "play/TagDetector.h"
#include "play/TimerForCreeper.h"
#include "play/UIManager.h"
#include "support/EngineFixture.h"
#include "world/WorldTags.h"

namespace titan {
namespace {

// Time is cut down to whole seconds, never rounded: 59.99 gives 0:59, and 61.5 gives 1 minute and
// 1 second. The -0.4 row covers a clock that has just run past zero, which must read 0:0 rather
// than show a minus sign.
TEST(TimerForCreeperText, WholeMinutesAndSecondsWithoutLeadingZeros) {
    const struct {
        float left;
        const char* text;
    } rows[] = {{61.5f, "Time: 1:1"},  {0.9f, "Time: 0:0"},    {65.0f, "Time: 1:5"},
                {120.0f, "Time: 2:0"}, {59.99f, "Time: 0:59"}, {-0.4f, "Time: 0:0"}};
    for (const auto& row : rows)
        EXPECT_EQ(TimerForCreeper::TimeText(row.left), row.text) << row.left;
}

// The real level scene, opened as the level list opens it, with the landing instructions confirmed.
class LevelTriggersTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine->AddSystem(physics);
        ClassWideReset::ResetAll();
        Prefs::Reset();
        ContentRegistry::RegisterAll();
        // Other suites may leave a stand-in under the level scene's name.
        SceneManager::Register("GamePlay_City", GamePlayScene::Build);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        ClassWideReset::ResetAll();
        SelectionRecord::Reset();
        Prefs::Reset();
    }
    // May be called more than once in a test: a call loads the scene anew and replaces gm, ui and
    // robot, so pointers taken from the earlier scene must not be used afterwards.
    void Play(int mode, int level) {
        SelectionRecord::modeNumber = mode;
        GameObject* record = Create("Record");
        record->SetActive(false);
        auto* list = record->AddComponent<LevelSelectionManager>();
        list->selectedLevelNumber = level;
        LevelSelectionManager::instance = Ref<LevelSelectionManager>(list);
        GameObject::DontDestroyOnLoad(record);
        AsyncOperation load = SceneManager::LoadSceneAsync("GamePlay_City");
        ASSERT_TRUE(load.valid());
        for (int i = 0; i < 60 && !load.isDone(); ++i)
            Frames(1);
        ASSERT_TRUE(load.isDone());
        Frames(2);
        gm = GameManager::instance.get();
        ui = UIManager::instance.get();
        ASSERT_NE(gm, nullptr);
        ASSERT_NE(ui, nullptr);
        // Until the landing is confirmed there is no active player in this mode, so the steps
        // after it, and every test here, rely on this call.
        ui->landingInstuctionOk();
        robot = gm->PlayerRobot.get();
        ASSERT_NE(robot, nullptr);
        Frames(1);
    }
    // A missing screen counts as not shown, so these two can be asked at any moment after Play.
    bool Lost() const { return ui->gameLoseScreen && ui->gameLoseScreen->activeSelf(); }
    bool Won() const { return ui->gameWinScreen && ui->gameWinScreen->activeSelf(); }
    // A point in the harbour, below its surface and above its bed, well off the quay.
    static Vector3 InTheHarbour() { return {0.0f, -2.9f, -230.0f}; }

    PhysicsSystem physics;
    GameManager* gm = nullptr;
    UIManager* ui = nullptr;
    GameObject* robot = nullptr;
};

TEST_F(LevelTriggersTest, CreeperCountdownRunsFromTheLevelDataAndLosesUnderOneSecond) {
    Play(2, 1);
    auto* timer = gm->Timecreeper ? gm->Timecreeper->GetComponent<TimerForCreeper>() : nullptr;
    ASSERT_NE(timer, nullptr);
    // The table has one entry per level, and level 1 uses index 0. The entry itself is counted
    // down, which is why the tests below read and write timeTotal[0] directly.
    ASSERT_EQ(timer->timeTotal.size(), 100u);
    auto* text = gm->Timecreeper->GetComponent<Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->gameObject()->activeInHierarchy());
    EXPECT_EQ(text->text, TimerForCreeper::TimeText(timer->timeTotal[0]));
    // Being under 165 shows that the clock is already running after the landing OK; being over 164
    // shows that it started from the level's value and lost only a few frames.
    EXPECT_LT(timer->timeTotal[0], 165.0f) << "runs from level 1's 165 s";
    EXPECT_GT(timer->timeTotal[0], 164.0f);

    // Paused, the countdown holds.
    ui->OnPause();
    const float held = timer->timeTotal[0];
    Frames(30);
    EXPECT_EQ(timer->timeTotal[0], held);
    ui->OnResume();

    // Half a second above the whole number leaves room for the frame that follows: 61.5 less one
    // frame still cuts down to 1 minute and 1 second.
    timer->timeTotal[0] = 61.5f;
    Frames(1);
    EXPECT_EQ(text->text, "Time: 1:1");
    EXPECT_EQ(timer->minutes, 1.0f);
    EXPECT_EQ(timer->seconds, 1.0f);
    Seconds(1.0f);
    EXPECT_FALSE(Lost());

    // With 0.9 left the display already reads 0:0, but the loss waits a little longer. It is
    // expected after more than 0.45 and by about 0.55 seconds, before a clock starting at 0.9
    // could have reached zero.
    timer->timeTotal[0] = 0.9f;
    Frames(1);
    EXPECT_EQ(text->text, "Time: 0:0");
    EXPECT_EQ(timer->minutes, 0.0f);
    EXPECT_EQ(timer->seconds, 0.0f);
    Seconds(0.45f);
    EXPECT_FALSE(Lost());
    Seconds(0.1f);
    EXPECT_TRUE(Lost());
    EXPECT_FALSE(Won());
    // The lose screen stops game time, and a lost level must not be stored as won.
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_FALSE(ProgressStore::IsSet("lvl1"));
}

// The clock has 1.5 seconds left when the level is completed, and the win screen takes about two.
// The countdown would therefore drop under one second during the wait, and the win has to hold
// against it.
TEST_F(LevelTriggersTest, ALevelWonInTheLastSecondsIsNotLostToTheCountdown) {
    Play(2, 1);
    auto* timer = gm->Timecreeper->GetComponent<TimerForCreeper>();
    ASSERT_NE(timer, nullptr);
    timer->timeTotal[0] = 1.5f;
    gm->levelCompleted();
    Seconds(2.1f);
    EXPECT_TRUE(Won());
    EXPECT_FALSE(Lost());
    EXPECT_TRUE(ProgressStore::IsSet("lvl1"));
}

// Only a player form's volumes end the level: a soldier or a crate that falls in changes nothing.
TEST_F(LevelTriggersTest, HarbourWaterLosesForPlayerTagsOnly) {
    const struct {
        std::string_view tag;
        bool loses;
    } rows[] = {{WorldTags::kPlayer, true},
                {WorldTags::kDroidDetector, true},
                {WorldTags::kEnemy, false},
                {"Untagged", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.tag));
        // The level is reopened for each row, so a loss in one row cannot leave gameOver or
        // deadOnce changed for the next.
        Play(2, 1);
        GameObject* body = scene().CreateObject("Falling");
        body->SetTag(std::string(row.tag));
        // The body is dropped from above the water instead of being placed in it, so it enters the
        // volume by physics. Five seconds covers both the fall of roughly 23 units and the
        // two-second wait before the lose screen.
        body->transform()->SetPosition({30.0f, 20.0f, -230.0f});
        body->AddComponent<SphereCollider>()->SetRadius(0.5f);
        body->AddComponent<Rigidbody>();
        Seconds(5.0f);
        EXPECT_EQ(Lost(), row.loses);
        EXPECT_EQ(gm->gameOver, row.loses);
        // deadOnce works the opposite way to gameOver: it is true while the level is being played
        // and turns false when the loss is taken.
        EXPECT_EQ(gm->deadOnce, !row.loses);
    }
}

class LevelTriggersForm : public LevelTriggersTest, public ::testing::WithParamInterface<bool> {};

// Runs once for each form. Water takes the level without the usual destruction of the player, so
// the form must stay in the scene and none of the death effects may appear.
TEST_P(LevelTriggersForm, FallingIntoTheHarbourLosesWithoutExplodingTheForm) {
    Play(2, 3);
    GameObject* form = robot;
    // The scorpion is swapped in by hand rather than through Transformation, which needs about a
    // second to finish. The manager's activePlayer has to be changed along with the active flags,
    // or it would still name the robot.
    if (GetParam()) {
        form = gm->crocPlayer.get();
        ASSERT_NE(form, nullptr);
        robot->SetActive(false);
        form->SetActive(true);
        gm->activePlayer = Ref<GameObject>(form);
    }
    ASSERT_EQ(gm->activePlayer.get(), form);
    form->transform()->SetPosition(InTheHarbour());
    Frames(3);
    // The loss is taken within a few frames and the controls disappear with it; only the lose
    // screen is delayed.
    EXPECT_TRUE(gm->gameOver);
    EXPECT_FALSE(gm->deadOnce);
    EXPECT_FALSE(gm->robotControl->activeSelf());
    EXPECT_FALSE(gm->joyStick->activeSelf());
    // These two waits bracket the delay: with the three frames above, the screen is still off just
    // before two seconds and on just after.
    Seconds(1.9f);
    EXPECT_FALSE(Lost());
    Seconds(0.2f);
    EXPECT_TRUE(Lost());
    EXPECT_TRUE(form->activeInHierarchy());
    // A destroyed form would leave an object named after it with " Fracture" added, so finding
    // none shows that it was not broken up.
    EXPECT_EQ(GameObject::Find(form->name() + " Fracture"), nullptr);
    EXPECT_FALSE(gm->particlefordead->activeSelf());
    EXPECT_FALSE(gm->particlefordead1->activeSelf());
}
INSTANTIATE_TEST_SUITE_P(Forms, LevelTriggersForm, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "scorpion" : "robot"; });

TEST_F(LevelTriggersTest, AWaterPieceOfALayoutLosesLikeTheHarbour) {
    Play(2, 1);
    GameObject* pool = LevelProps::Make(scene(), nullptr, "WaterPool", gm->CityPositions);
    ASSERT_NE(pool->GetComponent<GameOverWater>(), nullptr);
    pool->SetActive(true);
    Frames(1);
    // The active pool alone must not end the level; the loss has to come from the robot being
    // moved into it.
    EXPECT_FALSE(gm->gameOver);
    robot->transform()->SetPosition(pool->transform()->position());
    Frames(3);
    EXPECT_TRUE(gm->gameOver);
    Seconds(2.1f);
    EXPECT_TRUE(Lost());
}

TEST_F(LevelTriggersTest, ReachingTheMarkerWinsTheLevel) {
    Play(2, 7);
    GameObject* marker = nullptr;
    for (const Ref<GameObject>& objective : gm->levelObjectives)
        if (objective && objective->tag() == WorldTags::kReach) marker = objective.get();
    ASSERT_NE(marker, nullptr) << "level 7 has a reach marker";
    ASSERT_TRUE(marker->activeInHierarchy());
    // The player can walk there from the level's start.
    NavMeshPath path;
    // The objective must be reachable on foot, so a partial path is not enough. The test itself
    // jumps to the marker afterwards and would not notice a blocked route.
    ASSERT_TRUE(NavMesh::CalculatePath(robot->transform()->position(), marker->transform()->position(),
                                       NavMesh::kAllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);

    int leftVehicle = 0;
    bool markerUpWhenLeaving = false;
    // The hook notes whether the marker is still up at the moment it is called. That pins the
    // order: the player leaves the vehicle first, and the marker is switched off after.
    TagDetector::takePlayerOutOfVehicle = [&] {
        ++leftVehicle;
        markerUpWhenLeaving = marker->activeSelf();
    };
    robot->transform()->SetPosition(marker->transform()->position());
    Frames(3);
    // The robot stands on the marker for several frames, yet the objective may be taken only once.
    EXPECT_EQ(leftVehicle, 1);
    EXPECT_TRUE(markerUpWhenLeaving);
    EXPECT_FALSE(marker->activeSelf());
    Seconds(1.9f);
    EXPECT_FALSE(Won());
    Seconds(0.2f);
    EXPECT_TRUE(Won());
    EXPECT_TRUE(ProgressStore::IsSet("lvl7"));
}

// Reach markers may exist in the scene, but in a level without such an objective none may be
// active, or the player could win by walking into one.
TEST_F(LevelTriggersTest, LevelsWithoutReachObjectivesHaveNoMarkerOut) {
    Play(2, 8);
    for (GameObject* o : GameObject::FindGameObjectsWithTag(WorldTags::kReach))
        EXPECT_FALSE(o->activeInHierarchy()) << o->name();
}

// The form that comes out of a switch starts with the health the other form had, and its bar
// shows it; the form that left stops taking hits.
TEST_F(LevelTriggersTest, CreeperFormSwitchCarriesTheHealthOverBothWays) {
    Play(2, 1);
    GameObject* robotHealth = gm->HealthRobot.get();
    GameObject* scorpionHealth = gm->Healthscorpio.get();
    ASSERT_NE(robotHealth, nullptr);
    ASSERT_NE(scorpionHealth, nullptr);
    auto* robotH = robotHealth->GetComponent<Health>();
    auto* scorpionH = scorpionHealth->GetComponent<Health>();
    ASSERT_NE(robotH, nullptr);
    ASSERT_NE(scorpionH, nullptr);
    EXPECT_TRUE(robotHealth->activeInHierarchy());
    EXPECT_FALSE(scorpionHealth->activeSelf());
    auto* scorpionBar = gm->healthbarCreeperScorpio->GetComponent<HealthBarCreeperScorpio>();
    ASSERT_NE(scorpionBar, nullptr);

    // Forty points of hits at a quarter each.
    robotH->OnDamage(DamageInfo(DamageType::Bullet, 160.0f));
    ASSERT_FLOAT_EQ(robotH->health, 60.0f);
    EXPECT_NEAR(gm->healthImgCreeper->fillAmount(), 0.6f, 1e-5f);

    // Argument 0 switches to the scorpion and 1 switches back to the robot. The change is not
    // immediate, so each call is followed by 1.1 seconds before the result is read.
    gm->Transformation(0);
    Seconds(1.1f);
    ASSERT_EQ(gm->activePlayer.get(), gm->crocPlayer.get());
    EXPECT_FALSE(gm->iscreeperrobot);
    EXPECT_TRUE(scorpionHealth->activeInHierarchy());
    EXPECT_FALSE(robotHealth->activeSelf());
    // The two forms have separate Health components, so the 60 points have to be copied across.
    // Without that, the scorpion would come out with its own untouched health.
    EXPECT_FLOAT_EQ(scorpionH->health, 60.0f);
    EXPECT_FALSE(gm->healthbarCreeper->activeSelf());
    EXPECT_TRUE(gm->healthbarCreeperScorpio->activeInHierarchy());
    EXPECT_NEAR(gm->healthImgCreeperScorpio->fillAmount(), 0.6f, 1e-5f);
    // The bar component keeps its own Value beside the image's fill amount, and both must follow
    // the carried health.
    EXPECT_NEAR(scorpionBar->Value, 0.6f, 1e-5f);

    // The scorpion takes ten more points and hands 50 back.
    scorpionH->OnDamage(DamageInfo(DamageType::Bullet, 40.0f));
    gm->Transformation(1);
    Seconds(1.1f);
    ASSERT_EQ(gm->activePlayer.get(), gm->PlayerRobot.get());
    EXPECT_TRUE(gm->iscreeperrobot);
    EXPECT_TRUE(robotHealth->activeInHierarchy());
    EXPECT_FALSE(scorpionHealth->activeSelf());
    EXPECT_FLOAT_EQ(robotH->health, 50.0f);
    EXPECT_TRUE(gm->healthbarCreeper->activeInHierarchy());
    EXPECT_FALSE(gm->healthbarCreeperScorpio->activeSelf());
    EXPECT_NEAR(gm->healthImgCreeper->fillAmount(), 0.5f, 1e-5f);
    auto* robotBar = gm->healthbarCreeper->GetComponent<HealthBarCreeper>();
    ASSERT_NE(robotBar, nullptr);
    EXPECT_NEAR(robotBar->Value, 0.5f, 1e-5f);
    // Switching a form's health object off during a change must not be taken for the player's
    // death.
    EXPECT_FALSE(Lost());
}

}  // namespace
}  // namespace titan
