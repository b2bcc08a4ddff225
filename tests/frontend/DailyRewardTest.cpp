/*
 * Checks the daily reward: the countdown arithmetic on its own, then the panel in the real menu
 * scene. A claim is described by three Prefs entries: a first-time flag, the index of the day on
 * offer and the claim time as a decimal tick count. Tests store these before OpenMenu to start
 * from a chosen state, or claim through the panel and move the clock on. A claim pays, steps the
 * day index, stores the time and hides the panel until 24 hours have passed.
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
#include "engine/services/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/DailyReward.h"
#include "frontend/DailyRewardClock.h"
#include "frontend/DataHolderScript.h"
#include "frontend/ProgressStore.h"
#include "support/GameFixture.h"

namespace titan::test {
namespace {

using P = ProgressStore;
constexpr double kHour = 3600.0;

class DailyRewardTest : public GameFixture {
protected:
    // The real menu scene; its components start on the next frames.
    DailyReward* OpenMenu() {
        SceneBuild build(scene());
        MenuScene::Build(build);
        build.RunAll();
        Frames(2);
        return Objects::FindObjectOfType<DailyReward>();
    }
    // A claim of day `index` made `hoursAgo` hours before now.
    static void ClaimedBefore(int index, double hoursAgo) {
        // All three entries belong together: the flag says that a claim was made, the index names
        // the day offered next, and the tick count decides whether that day is ready.
        Prefs::SetInt(P::kRewardFirstTime, 1);
        Prefs::SetInt(P::kBtnsNumbering, index);
        Prefs::SetString(P::kLastBtnOpen,
                         std::to_string(Clock::NowTicks() - Clock::SecondsToTicks(hoursAgo * kHour)));
    }
    static bool PanelUp(DailyReward* r) { return r->Rewardpnl->activeInHierarchy(); }
    // Returns the index of the one lit day, -1 if none is lit and -2 if several are, so a
    // comparison with a day index also proves that no second highlight is on.
    static int HighlightedDay(DailyReward* r) {
        int found = -1;
        for (int i = 0; i < DailyReward::kDays; ++i)
            if (r->Highlightsprites[i]->activeSelf()) {
                if (found >= 0) return -2;  // more than one
                found = i;
            }
        return found;
    }
};

TEST(DailyRewardClockTest, CountdownText) {
    struct Case {
        double seconds;
        // The time is rounded to whole seconds before it is split up: 59.6 becomes 60 and so 1
        // minute 0 seconds, while 3599.4 becomes 3599. Hours are not folded into days, so 36 hours
        // and 61 seconds give "36h 01m 01s ".
        const char* text;
    } cases[] = {{5 * kHour + 7 * 60 + 3.2, "5h 07m 03s "},
                 {0.0, "0h 00m 00s "},
                 {59.6, "0h 01m 00s "},  // rounds the whole time, never "60s"
                 {3599.4, "0h 59m 59s "},
                 {24 * kHour, "24h 00m 00s "},
                 {36 * kHour + 61, "36h 01m 01s "}};
    for (const auto& c : cases)
        EXPECT_EQ(DailyRewardClock::Countdown(c.seconds), c.text) << c.seconds;
}

TEST(DailyRewardClockTest, OnlyPlainUnsignedDecimalsParse) {
    uint64_t ticks = 7;
    EXPECT_TRUE(DailyRewardClock::ParseTicks("638412345678901234", ticks));
    EXPECT_EQ(ticks, 638412345678901234ull);
    // This is the largest 64-bit unsigned value. The last entry of the list below is one higher
    // and must be refused, not wrapped to zero.
    EXPECT_TRUE(DailyRewardClock::ParseTicks("18446744073709551615", ticks));
    for (const char* bad : {"", "abc", "-5", "+5", " 12", "12 ", "12x", "1.5", "18446744073709551616"})
        EXPECT_FALSE(DailyRewardClock::ParseTicks(bad, ticks)) << bad;
}

// SecondsLeft takes the present time, the claim time and the wait in milliseconds; 86,400,000 of
// them are 24 hours. One tick after the claim nearly the whole wait is left. One tick before it,
// the unsigned difference wraps to a huge elapsed time, which counts as ready.
TEST(DailyRewardClockTest, ClockSetBackWrapsToReady) {
    uint64_t claim = Clock::TicksFromDate(2024, 3, 5, 12);
    EXPECT_FALSE(DailyRewardClock::IsReady(DailyRewardClock::SecondsLeft(claim + 1, claim, 86'400'000.0f)));
    EXPECT_TRUE(DailyRewardClock::IsReady(DailyRewardClock::SecondsLeft(claim - 1, claim, 86'400'000.0f)));
}

TEST_F(DailyRewardTest, FreshStoreOffersDayOneAndClaimPays200) {
    DailyReward* r = OpenMenu();
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(PanelUp(r));
    EXPECT_EQ(HighlightedDay(r), 0);
    EXPECT_EQ(r->timer->text, "Ready!");
    EXPECT_EQ(r->Rewardpics[0]->color, DailyReward::kFullTint);
    ASSERT_TRUE(r->Claimtbn->interactable);

    Clock::Advance(5 * kHour);
    Frames(3);
    EXPECT_EQ(r->timer->text, "Ready!");  // a pending claim freezes the timer

    // The purse is changed while the panel is already open, so the claim must read the stored
    // amount when pressed: 50 + 200 = 250.
    Prefs::SetInt(P::kCashReward, 50);
    EXPECT_TRUE(r->Claimtbn->Click());
    EXPECT_EQ(Prefs::GetInt(P::kCashReward), 250);
    EXPECT_EQ(r->Score->text, "250");
    EXPECT_EQ(Prefs::GetInt(P::kBtnsNumbering), 1);
    EXPECT_EQ(Prefs::GetInt(P::kRewardFirstTime), 1);
    uint64_t stored = 0;
    // The claim time must be stored in the form that ParseTicks accepts and must equal the panel's
    // own copy, or a restart would count from another moment.
    ASSERT_TRUE(DailyRewardClock::ParseTicks(Prefs::GetString(P::kLastBtnOpen), stored));
    EXPECT_EQ(stored, r->lastbtnopen);
    EXPECT_FALSE(PanelUp(r));
    EXPECT_FALSE(r->Claimtbn->interactable);
    EXPECT_EQ(r->Rewardpics[0]->color, DailyReward::kDimTint);
    // A second press cannot pay again.
    r->claimreward();
    EXPECT_EQ(Prefs::GetInt(P::kCashReward), 250);
}

// 999,999,950 + 200 would pass the limit of 999,999,999, so the total is held there. The day index
// still moves on, even when a claim adds nothing at all.
TEST_F(DailyRewardTest, ClaimsAtTheCoinCapSaturate) {
    Prefs::SetInt(P::kCashReward, 999'999'950);
    DailyReward* r = OpenMenu();
    r->claimreward();  // day 1: 200 coins, 50 of them fit
    EXPECT_EQ(Prefs::GetInt(P::kCashReward), P::kMaxCoins);
    EXPECT_EQ(r->Score->text, "999999999");
    EXPECT_EQ(Prefs::GetInt(P::kBtnsNumbering), 1);

    Clock::Advance(24 * kHour + 1);
    Frames(2);
    ASSERT_TRUE(r->Claimtbn->interactable);
    r->claimreward();  // day 2 at the cap
    EXPECT_EQ(Prefs::GetInt(P::kCashReward), P::kMaxCoins);
    EXPECT_EQ(Prefs::GetInt(P::kBtnsNumbering), 2);
}

TEST_F(DailyRewardTest, NextDayOpensByItselfJustAfter24Hours) {
    DailyReward* r = OpenMenu();
    r->Claimtbn->Click();
    // One minute of the 24 hours is left. A little time may go by before the label is read, so
    // both exactly one minute and anything below it are accepted; rfind with position 0 tests for
    // a prefix.
    Clock::Advance(23 * kHour + 59 * 60);
    Frames(1);
    EXPECT_FALSE(PanelUp(r));
    const std::string& text = r->timer->text;
    EXPECT_TRUE(text == "0h 01m 00s " || text.rfind("0h 00m ", 0) == 0) << text;
    EXPECT_FALSE(r->checkbtnready());

    // 23:59:00 plus 61 seconds is 24 hours and 1 second, just past the wait, and one frame is
    // enough for the panel to open.
    Clock::Advance(61);
    Frames(1);
    EXPECT_TRUE(PanelUp(r));
    EXPECT_EQ(HighlightedDay(r), 1);
    EXPECT_EQ(r->timer->text, "Ready!");
    EXPECT_TRUE(r->Claimtbn->interactable);
    // The pictures stay dim here, the offered day's included, unlike a fresh store where the first
    // picture has its full tint.
    for (auto& pic : r->Rewardpics)
        EXPECT_EQ(pic->color, DailyReward::kDimTint);
}

// One stored day and what claiming it must do. weaponKey is null for days that pay coins, and next
// is the index stored afterwards.
struct RewardDayCase {
    int index;
    int coinsAdded;
    const char* weaponKey;
    int next;
};
// Indexes count from 0, so 6 is the last day and its claim wraps the stored index back to 0.
// Weapon days add no coins.
const RewardDayCase kRewardDayCases[] = {
    {1, 400, nullptr, 2}, {3, 0, "tarnwick.riffle2", 4}, {5, 1000, nullptr, 6}, {6, 0, "tarnwick.getlin", 0}};
class DailyRewardByDay : public DailyRewardTest, public ::testing::WithParamInterface<RewardDayCase> {};

TEST_P(DailyRewardByDay, RewardsByDayWithWeaponsAndTheWrap) {
    const RewardDayCase& c = GetParam();
    Prefs::SetInt(P::kCashReward, 1000);
    // 25 hours is past the 24-hour wait, so the panel is up as soon as the menu starts.
    ClaimedBefore(c.index, 25.0);
    DailyReward* r = OpenMenu();
    ASSERT_TRUE(PanelUp(r));
    EXPECT_EQ(HighlightedDay(r), c.index);
    ASSERT_TRUE(r->Claimtbn->Click());
    EXPECT_EQ(Prefs::GetInt(P::kCashReward), 1000 + c.coinsAdded);
    if (c.weaponKey) {
        EXPECT_EQ(Prefs::GetInt(c.weaponKey), 1);
    }
    // The key may exist only after the claim of index 3; on other days it must not be written at
    // all, not even as zero.
    EXPECT_FALSE(Prefs::HasKey(P::kRiffle2) && c.index != 3);
    EXPECT_EQ(Prefs::GetInt(P::kBtnsNumbering), c.next);
}
INSTANTIATE_TEST_SUITE_P(Cases, DailyRewardByDay, ::testing::ValuesIn(kRewardDayCases));

TEST_F(DailyRewardTest, NotYetReadyAtStartKeepsThePanelHidden) {
    Prefs::SetInt(P::kRewardCount, 1);  // the menu's own first-time opening is spent
    ClaimedBefore(2, 5.0);
    DailyReward* r = OpenMenu();
    EXPECT_FALSE(PanelUp(r));
    EXPECT_EQ(HighlightedDay(r), -1);
    // A claim 5 hours old leaves 24 - 5 = 19 hours, so the label starts with "19h 0".
    EXPECT_EQ(r->timer->text.rfind("19h 0", 0), 0u) << r->timer->text;
}

class DailyRewardUnreadableClaimTime : public DailyRewardTest,
                                       public ::testing::WithParamInterface<const char*> {};

TEST_P(DailyRewardUnreadableClaimTime, UnreadableClaimTimeCountsAsNeverClaimed) {
    const char* stored = GetParam();
    Prefs::SetInt(P::kRewardFirstTime, 1);
    // The stored day is dropped together with the unreadable time: index 4 is set, yet day one is
    // offered, 200 coins are paid and the next index is 1.
    Prefs::SetInt(P::kBtnsNumbering, 4);
    Prefs::SetString(P::kLastBtnOpen, stored);
    DailyReward* r = OpenMenu();
    EXPECT_TRUE(Log::Contains("\"Lastbtnopen\" is not a decimal tick count"));
    EXPECT_TRUE(PanelUp(r));
    EXPECT_EQ(HighlightedDay(r), 0);
    EXPECT_EQ(r->timer->text, "Ready!");
    ASSERT_TRUE(r->Claimtbn->Click());
    EXPECT_EQ(Prefs::GetInt(P::kCashReward), 200);
    EXPECT_EQ(Prefs::GetInt(P::kBtnsNumbering), 1);
    EXPECT_TRUE(DailyRewardClock::ParseTicks(Prefs::GetString(P::kLastBtnOpen), r->lastbtnopen));
}
INSTANTIATE_TEST_SUITE_P(Cases, DailyRewardUnreadableClaimTime,
                         ::testing::Values("", "abc", "-5", "12x", "99999999999999999999999"));

TEST_F(DailyRewardTest, ClockSetBackBeforeTheClaimMakesTheRewardReadyAtOnce) {
    DailyReward* r = OpenMenu();
    r->Claimtbn->Click();
    Frames(1);
    EXPECT_FALSE(PanelUp(r));
    // The present now lies an hour before the claim. The wrapped difference makes the next day
    // ready at once, where a signed one would have left 25 hours to wait.
    Clock::Advance(-kHour);
    Frames(1);
    EXPECT_TRUE(PanelUp(r));
    EXPECT_EQ(HighlightedDay(r), 1);
}

TEST_F(DailyRewardTest, DayIndexOutOfRangeOffersDayOne) {
    // The claim is 30 hours old and therefore ready, so the index alone is at fault: 9 is logged
    // and replaced by 0, and the claim then stores 1.
    ClaimedBefore(9, 30.0);
    DailyReward* r = OpenMenu();
    EXPECT_TRUE(Log::Contains("\"Btnsnumbering\" is 9"));
    EXPECT_EQ(HighlightedDay(r), 0);
    ASSERT_TRUE(r->Claimtbn->Click());
    EXPECT_EQ(Prefs::GetInt(P::kBtnsNumbering), 1);
}

TEST_F(DailyRewardTest, InventoryStepAddsOwnedWeaponsOnce) {
    DailyReward* r = OpenMenu();
    Create("Holder")->AddComponent<DataHolderScript>();
    Frames(1);
    ASSERT_TRUE(DataHolderScript::Instance);
    Prefs::SetInt(P::kRiffle2, 1);
    Prefs::SetInt(P::kBazooka, 1);
    Prefs::SetInt(P::kGetlin, 2);  // only exactly 1 owns
    // Running the step twice must give the same list as once: 2 and 4 for the two owned weapons.
    // The key set to 2 adds nothing.
    r->GunInventorySaved();
    r->GunInventorySaved();
    EXPECT_EQ(DataHolderScript::Instance->weaonHolder, (std::vector<int>{2, 4}));
}

}  // namespace
}  // namespace titan::test
