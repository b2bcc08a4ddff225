/*
 * Runs the level HUD together with its GameManager and checks what the player sees and what is
 * stored: coins, result screens, level keys, analytics events, ad requests and the next scene.
 * Build creates both components on one object, so preferences that the HUD reads at its start have
 * to be written before it. A result is reported to the GameManager and its screen follows about
 * two seconds of game time later, which is why tests step time in measured pieces. Preferences,
 * the selection record, the platform and the level list instance are shared by the process and are
 * reset or set anew for each test.
 */
#include "play/UIManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "actors/Enemy_Controller.h"
#include "content/actors/SoldierTemplate.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ClassWideReset.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneBuild.h"
#include "engine/core/SceneManager.h"
#include "engine/services/Advertising.h"
#include "engine/services/Analytics.h"
#include "engine/services/Application.h"
#include "engine/ui/Text.h"
#include "frontend/LevelSelectionManager.h"
#include "frontend/ProgressStore.h"
#include "frontend/SelectionRecord.h"
#include "play/GameManager.h"
#include "support/EngineFixture.h"

namespace titan {
namespace {

class UIManagerTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ClassWideReset::ResetAll();
        Prefs::Reset();
        Analytics::ClearEvents();
        Advertising::Reset();
        Advertising::ClearRequests();
        SelectionRecord::modeNumber = 1;
        // Stand-ins for the scenes the HUD leaves to: each holds one named object.
        for (const char* name : {"GamePlay_City", "LevelSelection", "Menu"})
            SceneManager::Register(
                name, [name](SceneBuild& b) { b.scene().CreateObject(std::string("In ") + name); });
    }
    void TearDown() override {
        EngineFixture::TearDown();
        ClassWideReset::ResetAll();
        SelectionRecord::Reset();
        Prefs::Reset();
        // The interstitial tests change the platform for the whole process, so it is put back
        // here.
        Application::SetPlatform(RuntimePlatform::LinuxDesktop);
    }
    // Makes an object that starts switched off, so a test can see the HUD switch it on.
    GameObject* Hidden(const std::string& name) {
        GameObject* o = Create(name);
        o->SetActive(false);
        return o;
    }
    Text* MakeText(const std::string& name) { return Create(name)->AddComponent<Text>(); }

    // The controller pair on one object in level `level` of `mode`, with the screens it shows.
    void Build(int mode, int level, int pictures = 3) {
        SelectionRecord::modeNumber = mode;
        GameObject* record = Hidden("Record");
        list = record->AddComponent<LevelSelectionManager>();
        list->selectedLevelNumber = level;
        LevelSelectionManager::instance = Ref<LevelSelectionManager>(list);
        // The scope lasts until Build returns, so all the references below are assigned inside it.
        Engine::BuildScope scope(*engine);
        GameObject* controller = Create("Level");
        controller->AddComponent<AudioSource>();
        ui = controller->AddComponent<UIManager>();
        gm = controller->AddComponent<GameManager>();
        ui->gameWinScreen = Ref<GameObject>(Hidden("Won"));
        ui->gameLoseScreen = Ref<GameObject>(Hidden("Lost"));
        ui->pauseScreen = Ref<GameObject>(Hidden("Pause"));
        ui->LoadingDailog = Ref<GameObject>(Hidden("Loading"));
        ui->Killstxt = Ref<Text>(MakeText("Kills"));
        ui->Scoreearned = Ref<Text>(MakeText("Score"));
        ui->Killstxtlevelfailed = Ref<Text>(MakeText("KillsLost"));
        ui->Scoreearnedlevelfailed = Ref<Text>(MakeText("ScoreLost"));
        ui->InGamePoints = Ref<Text>(MakeText("Coins"));
        ui->Name = Ref<Text>(MakeText("Name"));
        // The HUD holds this label as an object, not as a Text, because it shows and hides the
        // whole object; the text is reached through the component.
        GameObject* reward = Hidden("Reward");
        reward->AddComponent<Text>();
        ui->inGameRewardTxt = Ref<GameObject>(reward);
        for (int i = 0; i < pictures; ++i)
            ui->Pictureofscorepnl.emplace_back(Create("Picture" + std::to_string(i)));
        gm->healthbarCreeper = Ref<GameObject>(Create("healthbarCreeper"));
        gm->Levelno = Ref<Text>(MakeText("Levelno"));
        gm->pointstowin = Ref<Text>(MakeText("pointstowin"));
    }
    // Counts exact matches, so a test can tell an event sent once from one sent twice.
    static int EventsWith(const std::string& text) {
        int n = 0;
        for (const AnalyticsEvent& e : Analytics::Events())
            n += e.text == text ? 1 : 0;
        return n;
    }
    std::string ActiveScene() { return SceneManager::GetActiveScene()->name(); }

    // Plain pointers that are null until Build fills them; the objects belong to the scene.
    LevelSelectionManager* list = nullptr;
    UIManager* ui = nullptr;
    GameManager* gm = nullptr;
};

TEST_F(UIManagerTest, ShowsTheStoredNameCoinsAndPicture) {
    Prefs::SetInt("CashReward", 1200);
    Prefs::SetInt("Pictureid", 2);
    Build(1, 1);
    Frames(1);
    EXPECT_EQ(ui->InGamePoints->text, "1200");
    // No name was stored, so the HUD falls back to this one.
    EXPECT_EQ(ui->Name->text, "PlayerName");
    EXPECT_FALSE(ui->Pictureofscorepnl[0]->activeSelf());
    EXPECT_TRUE(ui->Pictureofscorepnl[2]->activeSelf());
}

class UIManagerPictureIndex : public UIManagerTest, public ::testing::WithParamInterface<int> {};

// With three pictures the valid indices are 0 to 2. The stored values try one below, the first one
// past the end and one far beyond; idofpicture itself must become 0, not only the picture shown.
TEST_P(UIManagerPictureIndex, OutsideTheListShowsTheFirst) {
    const int stored = GetParam();
    Prefs::SetInt("Pictureid", stored);
    Build(1, 1);
    Frames(1);
    EXPECT_EQ(ui->idofpicture, 0);
    EXPECT_TRUE(ui->Pictureofscorepnl[0]->activeSelf());
}
INSTANTIATE_TEST_SUITE_P(Stored, UIManagerPictureIndex, ::testing::Values(-1, 3, 99), [](const auto& info) {
    // Test names may not contain a minus sign, so -1 becomes "minus1".
    return info.param < 0 ? "minus" + std::to_string(-info.param) : std::to_string(info.param);
});

TEST_F(UIManagerTest, CoinsAreStoredAtOnceAndKeptOnALoss) {
    Prefs::SetInt("CashReward", 50);
    Build(2, 4);
    Frames(2);
    ui->AddToReward(100);
    // Stored before the level has ended: 50 + 100 = 150.
    EXPECT_EQ(Prefs::GetInt("CashReward", 0), 150);
    EXPECT_EQ(ui->InGamePoints->text, "150");
    EXPECT_TRUE(ui->inGameRewardTxt->activeSelf());
    EXPECT_EQ(ui->inGameRewardTxt->GetComponent<Text>()->text, "+ 100");
    // Long enough for the "+ 100" label to have hidden itself again.
    Seconds(1.6f);
    EXPECT_FALSE(ui->inGameRewardTxt->activeSelf());
    ui->AddToReward(150);
    gm->levelFailed();
    Seconds(2.1f);
    EXPECT_TRUE(ui->gameLoseScreen->activeSelf());
    // The screen shows what this level earned, 100 + 150, while the purse below also holds the 50
    // from before.
    EXPECT_EQ(ui->Scoreearnedlevelfailed->text, "250");
    EXPECT_EQ(Prefs::GetInt("CashReward", 0), 300);
    EXPECT_EQ(Prefs::GetInt("lvl4", 0), 0) << "a lost level stores no key";
    // Events name the level one higher than the selected number, so level 4 is reported as 5.
    EXPECT_EQ(EventsWith("Level 5 Failed"), 1);
}

// A purse at the cap, or one edited past it, never wraps: every addition saturates.
TEST_F(UIManagerTest, CoinsSaturateAtTheCap) {
    // Adding 100 gives 1000000090, over the cap of 999999999 but still within an int.
    Prefs::SetInt("CashReward", 999'999'990);
    Build(3, 1);
    Frames(2);
    ui->AddToReward(100);
    EXPECT_EQ(Prefs::GetInt("CashReward", 0), ProgressStore::kMaxCoins);
    EXPECT_EQ(ui->InGamePoints->text, "999999999");
    // Added to a purse already at the cap, this would overflow a signed int, so the limit has to
    // be applied without first forming the plain sum. The level's points, at 100 so far, meet the
    // same problem.
    ui->AddToReward(INT_MAX);
    EXPECT_EQ(Prefs::GetInt("CashReward", 0), ProgressStore::kMaxCoins);
    EXPECT_EQ(ui->currentPoints, ProgressStore::kMaxCoins) << "the level's points saturate too";
    EXPECT_EQ(gm->pointstowin->text, "999999999");
    gm->levelCompleted();
    Seconds(2.1f);
    // Mode 3 adds 500 to the points on the won screen, which must not pass the cap either.
    EXPECT_EQ(ui->Scoreearned->text, "999999999") << "the won bonus saturates";
}

TEST_F(UIManagerTest, AKillOnAPurseEditedPastTheCapSaturates) {
    // A stored value over the cap is limited when shown, even before anything is added to it.
    Prefs::SetInt("CashReward", INT_MAX);
    Build(1, 1);
    Frames(1);
    EXPECT_EQ(ui->InGamePoints->text, "999999999");
    // A kill pays through the soldier's own death.
    SoldierTemplate::Register();
    Enemy_Controller* soldier = scene()
                                    .Instantiate(SoldierTemplate::kRifleman, {0, 0, 0}, kIdentityRotation)
                                    ->GetComponent<Enemy_Controller>();
    // Gives the soldier a frame to start before it is hit.
    Frames(1);
    soldier->destroyPoints = 100;
    soldier->Damage(1000.0f);
    // If the soldier survived, the purse checks below would say nothing about kill rewards, so the
    // test stops here.
    ASSERT_TRUE(soldier->Death);
    EXPECT_EQ(Prefs::GetInt("CashReward", 0), ProgressStore::kMaxCoins);
    EXPECT_EQ(ui->InGamePoints->text, "999999999");
}

// The won screen's points and the one key each mode writes.
struct WonRow {
    int mode;
    int level;
    const char* key;
    // Each row earns 40 points. Mode 1 shows 300 more (340), mode 3 shows 500 more (540), and mode
    // 2 shows the plain 40.
    const char* points;
};
class UIManagerWonScreen : public UIManagerTest, public ::testing::WithParamInterface<WonRow> {};

TEST_P(UIManagerWonScreen, PointsAndTheOneKey) {
    const WonRow& row = GetParam();
    Build(row.mode, row.level);
    Frames(2);
    ui->AddToReward(40);
    gm->levelCompleted();
    Seconds(2.1f);
    EXPECT_TRUE(ui->gameWinScreen->activeSelf());
    EXPECT_EQ(ui->Scoreearned->text, row.points);
    EXPECT_EQ(Prefs::GetInt("CashReward", 0), 40) << "the bonus is shown, not paid";
    // The won screen stops game time, so whatever waits on it stays pending.
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_FALSE(gm->Levelno->gameObject()->activeSelf());
    // Each mode has its own key prefix: lv for mode 1, lvl for mode 2 and lvlS for mode 3. All
    // three are tried with the level number, so a key written for another mode is noticed as well.
    for (const char* other : {"lv", "lvl", "lvlS"}) {
        const std::string key = other + std::to_string(row.level);
        EXPECT_EQ(Prefs::GetInt(key, 0), key == row.key ? 1 : 0) << key;
    }
    EXPECT_EQ(EventsWith("Level " + std::to_string(row.level + 1) + " Completed"), 1);
}
INSTANTIATE_TEST_SUITE_P(Modes, UIManagerWonScreen,
                         ::testing::Values(WonRow{1, 10, "lv10", "340"}, WonRow{1, 20, "lv20", "340"},
                                           WonRow{2, 7, "lvl7", "40"}, WonRow{3, 3, "lvlS3", "540"}),
                         [](const auto& info) { return std::string(info.param.key); });

TEST_F(UIManagerTest, PauseHoldsThePendingResult) {
    Build(1, 11);
    Frames(2);
    gm->levelCompleted();
    Seconds(1.0f);
    ui->OnPause();
    EXPECT_TRUE(ui->pauseScreen->activeSelf());
    EXPECT_TRUE(gm->healthbarCreeper->activeSelf()) << "Career pause leaves the Creeper bar alone";
    // Much longer than the second that was left, so the screen would appear here if the delay ran
    // on during a pause.
    Seconds(5.0f);
    EXPECT_FALSE(ui->gameWinScreen->activeSelf());
    ui->OnResume();
    EXPECT_FALSE(ui->pauseScreen->activeSelf());
    // Only unpaused time counts: 1.0 + 0.9 = 1.9 s is still too early, and another 0.2 s passes
    // the two-second mark.
    Seconds(0.9f);
    EXPECT_FALSE(ui->gameWinScreen->activeSelf());
    Seconds(0.2f);
    EXPECT_TRUE(ui->gameWinScreen->activeSelf());
}

TEST_F(UIManagerTest, LaterResultsNeverComplete) {
    Build(1, 1);
    Frames(2);
    gm->okbtnfun();  // past the intro typing
    // Three kills reach the goal of this level and start the first won sequence.
    for (int i = 0; i < 3; ++i)
        gm->killingGangstarCount();
    Seconds(1.0f);
    gm->killingGangstarCount();  // beyond the goal: a second won sequence
    gm->levelFailed();           // and a lost one
    Seconds(1.1f);
    EXPECT_TRUE(ui->gameWinScreen->activeSelf());
    // The second won sequence and the lost one began a second after the first, so they would be
    // due about a second after the screen appeared. Game time stands still by then, and neither
    // finishes however long the test waits.
    Seconds(10.0f);
    EXPECT_EQ(EventsWith("Level 2 Completed"), 1);
    EXPECT_FALSE(ui->gameLoseScreen->activeSelf());
    EXPECT_EQ(ui->Killstxt->text, "4") << "kills up to the screen count";
}

class UIManagerInterstitials : public UIManagerTest, public ::testing::WithParamInterface<RuntimePlatform> {};

TEST_P(UIManagerInterstitials, OnlyOnPhones) {
    const RuntimePlatform platform = GetParam();
    Application::SetPlatform(platform);
    // Whatever is not the desktop counts as a phone here, which is enough for the two platforms
    // listed below.
    const bool phone = platform != RuntimePlatform::LinuxDesktop;
    Build(1, 12);
    Frames(2);
    ui->OnPause();
    // Pausing asks for number 2 and the won screen for number 3, so the two requests can be told
    // apart.
    EXPECT_EQ(Advertising::WasRequested("interstitial", 2), phone);
    // A pause holds back the result, so without resuming the won screen would never come.
    ui->OnResume();
    gm->levelCompleted();
    Seconds(2.1f);
    EXPECT_EQ(Advertising::WasRequested("interstitial", 3), phone);
}
INSTANTIATE_TEST_SUITE_P(Platforms, UIManagerInterstitials,
                         ::testing::Values(RuntimePlatform::LinuxDesktop, RuntimePlatform::Android),
                         [](const auto& info) {
                             return std::string(info.param == RuntimePlatform::LinuxDesktop ? "Desktop"
                                                                                            : "Android");
                         });

struct NextLevelRow {
    int level;
    // The number selected after NextLevel; at 100 it stays 100.
    int next;
    const char* scene;
};
class UIManagerNextLevel : public UIManagerTest, public ::testing::WithParamInterface<NextLevelRow> {};

// After level 100 there is no level to select: the mode's list instead.
TEST_P(UIManagerNextLevel, Chain) {
    const NextLevelRow& row = GetParam();
    Build(2, row.level);
    Frames(2);
    gm->levelCompleted();
    Seconds(2.1f);
    ui->NextLevel();
    // The loading panel and the new selection are in place at once, while the scene changes only
    // later, so the next scene finds the right level.
    EXPECT_TRUE(ui->LoadingDailog->activeSelf());
    EXPECT_EQ(list->selectedLevelNumber, row.next);
    EXPECT_EQ(SelectionRecord::modeNumber, 2);
    // The change falls between 3.9 and 4.4 seconds, and it comes although the won screen had
    // stopped game time.
    Seconds(3.9f);
    EXPECT_NE(ActiveScene(), row.scene);
    Seconds(0.5f);
    EXPECT_EQ(ActiveScene(), row.scene);
}
INSTANTIATE_TEST_SUITE_P(Levels, UIManagerNextLevel,
                         ::testing::Values(NextLevelRow{1, 2, "GamePlay_City"},
                                           NextLevelRow{99, 100, "GamePlay_City"},
                                           NextLevelRow{100, 100, "LevelSelection"}),
                         [](const auto& info) { return "level" + std::to_string(info.param.level); });

TEST_F(UIManagerTest, MainMenuClearsTheRobotPanelReturn) {
    Build(1, 3);
    Frames(2);
    // Set by hand to the value that must not survive the way to the menu.
    SelectionRecord::checkfromgunselection = 1;
    ui->GoToMainMenu();
    // Cleared by the call itself, before the menu scene has loaded.
    EXPECT_EQ(SelectionRecord::checkfromgunselection, 0);
    Seconds(4.5f);
    EXPECT_EQ(ActiveScene(), "Menu");
}

}  // namespace
}  // namespace titan
