/*
 * Builds the real menu scene and drives its buttons by calling the handlers directly, then checks
 * panels, ads, opened links and stored values. OpenMenu creates the scene and runs its first
 * frames, so a test must write its Prefs and selection flags beforehand. Reopen imitates a restart
 * by replacing the engine and the game systems while Prefs stay as they are, which separates what
 * is remembered on the device from what lives only in memory.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameSystems.h"
#include "content/MenuScene.h"
#include "engine/core/ClassWideReset.h"
#include "engine/core/Objects.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneBuild.h"
#include "engine/core/Time.h"
#include "engine/services/Advertising.h"
#include "engine/services/Analytics.h"
#include "engine/services/Application.h"
#include "engine/services/Clock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "frontend/CharacterSelection.h"
#include "frontend/MainMenu.h"
#include "frontend/ProgressStore.h"
#include "frontend/SelectionRecord.h"
#include "support/GameFixture.h"

namespace titan::test {
namespace {

using P = ProgressStore;

class MainMenuTest : public GameFixture {
protected:
    // Today's reward already taken: only the menu's own rules open the reward panel.
    static void RewardTakenToday() {
        // Both values are needed: the first-time mark, and the current clock ticks as the last
        // time the reward was opened.
        Prefs::SetInt(P::kRewardFirstTime, 1);
        Prefs::SetString(P::kLastBtnOpen, std::to_string(Clock::NowTicks()));
    }
    MainMenu* OpenMenu() {
        SceneBuild build(scene());
        MenuScene::Build(build);
        build.RunAll();
        // The menu is looked up only after these frames, so callers see it with its start-up work
        // done.
        Frames(2);
        return Objects::FindObjectOfType<MainMenu>();
    }
    // As if the app were started again on the menu.
    MainMenu* Reopen() {
        TearDownEngineOnly();
        return OpenMenu();
    }
    // The engine is released before the systems attached to it, and class-wide state is reset
    // before new ones are made. Prefs are deliberately left out: clearing them would turn the
    // restart into a fresh install.
    void TearDownEngineOnly() {
        engine.reset();
        systems.reset();
        ClassWideReset::ResetAll();
        engine = std::make_unique<Engine>();
        systems = std::make_unique<GameSystems>(false);
        systems->Attach(*engine);
    }
};

TEST_F(MainMenuTest, StartShowsTheStoredProfileAndReports) {
    Prefs::SetString(P::kName, "Ada");
    Prefs::SetInt(P::kCashReward, 1234);
    Prefs::SetInt(P::kPictureId, 2);
    Time::SetTimeScale(0.0f);  // as left by a paused level
    MainMenu* m = OpenMenu();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(MainMenu::intance.get(), m);
    EXPECT_EQ(m->Name->text, "Ada");
    EXPECT_EQ(m->Score->text, "1234");
    // The stored picture id is used directly as an index, so id 2 shows the third picture and
    // hides the others.
    for (size_t i = 0; i < m->Pictureofscorepnl.size(); ++i)
        EXPECT_EQ(m->Pictureofscorepnl[i]->activeSelf(), i == 2) << i;
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(Advertising::WasRequested("banner", 0));
    EXPECT_TRUE(Analytics::Contains("Start Menu"));
    EXPECT_TRUE(Application::keepScreenAwake());
    EXPECT_TRUE(m->MainMenupnl->activeSelf());
    EXPECT_FALSE(m->characterselectionpnl->activeSelf());
}

TEST_F(MainMenuTest, RewardPanelOpensByItselfOnlyOnce) {
    RewardTakenToday();
    MainMenu* m = OpenMenu();
    EXPECT_TRUE(m->rewardstore->activeSelf());
    // The automatic opening is recorded as a count of 1 in Prefs, which is what keeps the panel
    // closed after the restart below.
    EXPECT_EQ(Prefs::GetInt(P::kRewardCount), 1);
    m->rewardstoreclosebtn();
    EXPECT_FALSE(m->rewardstore->activeSelf());
    EXPECT_EQ(m->Canvas_->renderMode, RenderMode::ScreenSpaceCamera);

    m = Reopen();
    EXPECT_FALSE(m->rewardstore->activeSelf());
    // The count blocks only the automatic opening; the button still works.
    m->rewardstorebtn();
    EXPECT_TRUE(m->rewardstore->activeSelf());
}

TEST_F(MainMenuTest, BackFromTheWeaponScreenOpensTheRobotPanel) {
    RewardTakenToday();
    // Marks the automatic reward opening as already used, so the reward panel cannot interfere
    // with the panels checked here.
    Prefs::SetInt(P::kRewardCount, 1);
    SelectionRecord::checkfromgunselection = 1;
    MainMenu* m = OpenMenu();
    // activeInHierarchy also requires the parents to be active, so the panel has to be really
    // visible and not merely switched on.
    EXPECT_TRUE(m->characterselectionpnl->activeInHierarchy());
    EXPECT_FALSE(m->MainMenupnl->activeSelf());
    ASSERT_TRUE(CharacterSelection::instance);
    EXPECT_EQ(CharacterSelection::instance->GunCounter, 0);

    SelectionRecord::checkfromgunselection = 0;
    m = Reopen();
    EXPECT_TRUE(m->MainMenupnl->activeSelf());
    EXPECT_FALSE(m->characterselectionpnl->activeSelf());
}

TEST_F(MainMenuTest, PlayAsksForTheInterstitialOnPhonesOnly) {
    RewardTakenToday();
    MainMenu* m = OpenMenu();
    m->PlayButton();
    EXPECT_TRUE(m->characterselectionpnl->activeSelf());
    EXPECT_FALSE(m->MainMenupnl->activeSelf());
    // No phone platform has been set yet, so the first press changes the panels without requesting
    // an ad.
    EXPECT_FALSE(Advertising::WasRequested("interstitial", 0));
    Application::SetPlatform(RuntimePlatform::IPhone);
    m->PlayButton();
    EXPECT_TRUE(Advertising::WasRequested("interstitial", 0));
}

TEST_F(MainMenuTest, ExitDialogAndStorePages) {
    RewardTakenToday();
    MainMenu* m = OpenMenu();
    // The menu has two handlers for each action, differing only in case. The checks look at the
    // state after both have run, so calling the pair must not toggle the dialog back.
    m->exit();
    m->Exit();
    EXPECT_TRUE(m->Exitpnl->activeSelf());
    EXPECT_FALSE(m->buttons->activeSelf());
    m->no();
    m->No();
    EXPECT_FALSE(m->Exitpnl->activeSelf());
    EXPECT_TRUE(m->buttons->activeSelf());

    m->RateUsButton();
    m->MoreGamesButton();
    m->GameLink("javascript:alert(1)");  // refused by the application service
    // Three links were requested but only two opened, in the order of the calls; the script link
    // leaves no entry.
    ASSERT_EQ(Application::OpenedUrls().size(), 2u);
    EXPECT_EQ(Application::OpenedUrls()[0], MainMenu::kGamePageUrl);
    EXPECT_EQ(Application::OpenedUrls()[1], MainMenu::kMoreGamesUrl);
}

TEST_F(MainMenuTest, ProfileButtonWaitsFourSecondsBeforeLoading) {
    RewardTakenToday();
    MainMenu* m = OpenMenu();
    Ref<MainMenu> menu(m);  // the profile scene may replace the menu once its load is asked for
    m->profilemenu();
    EXPECT_TRUE(m->LoadingDailog->activeSelf());
    EXPECT_EQ(m->Canvas_->renderMode, RenderMode::ScreenSpaceOverlay);
    // Stops 0.1 s short of the four-second wait, where neither a load handle nor a log entry may
    // exist yet.
    Seconds(3.9f);
    EXPECT_FALSE(m->asyncLevelLoad.valid());
    EXPECT_FALSE(Log::Contains("ProfileEditScene"));
    // Whether the profile scene exists in this test binary or not, the load is asked for just
    // after 4 s (and may already have replaced the menu).
    bool asked = false;
    // Allows a few frames for rounding in the accumulated time. The menu reference is tested
    // first, because once the menu has been replaced its asyncLevelLoad can no longer be read.
    for (int i = 0; i < 12 && !asked; ++i) {
        Frames(1);
        asked = !menu || menu->asyncLevelLoad.valid() || Log::Contains("ProfileEditScene");
    }
    EXPECT_TRUE(asked);
}

}  // namespace
}  // namespace titan::test
