// The one coin purchase path and the daily claim, on a real store file, including a store that
// refuses the write: nothing may be taken, no "not enough" panel may show, and the player is told.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/ContentRegistry.h"
#include "content/GunSelectionScene.h"
#include "content/MenuScene.h"
#include "engine/core/Objects.h"
#include "engine/core/PlayerNotices.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneBuild.h"
#include "engine/services/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frontend/CharacterSelection.h"
#include "frontend/DailyReward.h"
#include "frontend/GunSelection.h"
#include "frontend/MainMenu.h"
#include "frontend/ProgressStore.h"
#include "frontend/RefusingStore.h"
#include "support/GameFixture.h"

namespace titan::test {
namespace {

using P = ProgressStore;
using R = P::PurchaseResult;

// Current is null when no notice is waiting; the empty string lets callers compare or print
// without checking.
std::string NoticeText() {
    const PlayerNotices::Notice* n = PlayerNotices::Current();
    return n ? n->text : "";
}

TEST(PurchaseTest, ResultsCoinsAndOwnership) {
    struct Case {
        const char* what;
        int coins, price;
        bool ownedBefore, refuse;
        R result;
        int coinsAfter;
        bool ownedAfter;
    } cases[] = {
        {"exactly enough", 5000, 5000, false, false, R::Bought, 0, true},
        {"more than enough", 7250, 5000, false, false, R::Bought, 2250, true},
        {"one short", 4999, 5000, false, false, R::NotEnoughCoins, 4999, false},
        {"already owned", 9000, 5000, true, false, R::AlreadyOwned, 9000, true},
        {"stored past the cap", 2'000'000'000, 5000, false, false, R::Bought, P::kMaxCoins - 5000, true},
        {"stored negative", -100, 5000, false, false, R::NotEnoughCoins, -100, false},
        {"store refuses", 6000, 5000, false, true, R::StoreFailed, 6000, false},
        {"store refuses, short anyway", 100, 5000, false, true, R::NotEnoughCoins, 100, false},
    };
    // Setup order matters: the store is installed first, then coins and ownership are written, and
    // only then may it refuse, since a refusing store would reject the setup as well.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RefusingStore store;
        Prefs::SetInt(P::kCashReward, c.coins);
        if (c.ownedBefore) Prefs::SetInt(P::kRobot1, 1);
        if (c.refuse) store.Refuse();
        EXPECT_EQ(P::Purchase(P::kRobot1, c.price), c.result);
        // Reads the raw key, so it also shows what is left alone: a stored -100 stays -100 when
        // nothing is bought. A balance of 2,000,000,000 is first cut to the cap, and the price
        // comes off that.
        EXPECT_EQ(Prefs::GetInt(P::kCashReward), c.coinsAfter);
        EXPECT_EQ(P::IsOwned(P::kRobot1), c.ownedAfter);
        // Only a failed write posts a notice. With 100 coins against a price of 5000 the shortage
        // is found first, so a refusing store gives NotEnoughCoins and stays silent.
        if (c.result == R::StoreFailed) {
            ASSERT_NE(PlayerNotices::Current(), nullptr);
            EXPECT_EQ(NoticeText(), "Your purchase could not be saved, nothing was taken.");
            EXPECT_EQ(PlayerNotices::Current()->kind, PlayerNotices::Kind::Error);
        } else {
            EXPECT_FALSE(PlayerNotices::HasUnread()) << NoticeText();
        }
    }
    // This test has no fixture to clean up the notices left by the refused purchase.
    PlayerNotices::Reset();
}

// The screens on a store that stops taking writes once they are up.
class RefusedPurchaseTest : public GameFixture {
protected:
    // The store is installed after the base fixture is up, so it is the one Prefs uses when the
    // test body starts.
    void SetUp() override {
        GameFixture::SetUp();
        ContentRegistry::RegisterAll();
        store = std::make_unique<RefusingStore>();
    }
    // The store goes first: its destructor resets Prefs, closes the file and deletes the scratch
    // folder while the base fixture is still standing.
    void TearDown() override {
        store.reset();
        PlayerNotices::Reset();
        GameFixture::TearDown();
    }
    template <class Builder>
    void Build(Builder builder) {
        SceneBuild build(scene());
        builder(build);
        build.RunAll();
        Frames(2);
    }
    // Looks at the whole parent chain, so a button inside a hidden panel counts as not shown, and
    // so does an empty reference.
    static bool Shown(const Ref<Button>& b) { return b && b->gameObject()->activeInHierarchy(); }
    void ExpectToldOnce(std::string_view text) {
        // Exactly one: a second notice for the same failure fails too. The assert leaves the
        // function when nothing was posted, before Current is dereferenced below.
        ASSERT_EQ(PlayerNotices::Unread().size(), 1u);
        EXPECT_EQ(NoticeText(), text);
        EXPECT_EQ(PlayerNotices::Current()->kind, PlayerNotices::Kind::Error);
    }

    std::unique_ptr<RefusingStore> store;
};

TEST_F(RefusedPurchaseTest, RobotPanelTakesNothingAndSaysSo) {
    // Records a daily reward claimed at this very moment, unlike the daily claim test below, where
    // these keys are absent and the claim button is live.
    Prefs::SetInt(P::kRewardCount, 1);
    Prefs::SetInt(P::kRewardFirstTime, 1);
    Prefs::SetString(P::kLastBtnOpen, std::to_string(Clock::NowTicks()));
    Prefs::SetInt(P::kCashReward, 6000);
    Build(MenuScene::Build);
    Objects::FindObjectOfType<MainMenu>()->PlayButton();
    Frames(1);
    CharacterSelection* s = CharacterSelection::instance.get();
    ASSERT_NE(s, nullptr);
    // One step to the right selects the robot whose ownership is stored under kRobot1.
    s->CounterRight();
    Frames(1);
    // Refusal starts only once the coins are stored and the panel is open, so the purchase is the
    // write that fails.
    store->Refuse();

    s->btn_buy();
    Frames(2);
    EXPECT_EQ(Prefs::GetInt(P::kCashReward), 6000);
    EXPECT_FALSE(P::IsOwned(P::kRobot1));
    EXPECT_FALSE(s->unAableToPurchase->activeSelf()) << "the coins were enough: no not-enough panel";
    EXPECT_FALSE(s->purchasesccessfully->activeSelf());
    EXPECT_TRUE(Shown(s->btnBuy));
    // The label must still show the full balance, not one lowered ahead of the failed write.
    EXPECT_EQ(s->TotalCoins->text, "6000");
    ExpectToldOnce(P::kPurchaseNotSaved);
}

TEST_F(RefusedPurchaseTest, WeaponScreenTakesNothingAndSaysSo) {
    Prefs::SetInt(P::kCashReward, 4000);
    Build(GunSelectionScene::Build);
    GunSelection* g = GunSelection::instance.get();
    ASSERT_NE(g, nullptr);
    g->gun5();  // the row of two: riffle2 then bazooka
    store->Refuse();

    g->btn_buy();
    Frames(2);
    EXPECT_EQ(Prefs::GetInt(P::kCashReward), 4000);
    // The row sells two weapons together, so both keys are checked: a failed write must not leave
    // half of the pair owned.
    EXPECT_FALSE(P::IsOwned(P::kRiffle2));
    EXPECT_FALSE(P::IsOwned(P::kBazooka));
    EXPECT_FALSE(g->unAableToPurchase->activeSelf()) << "the coins were enough: no not-enough panel";
    EXPECT_FALSE(g->purchasesccessfully->activeSelf());
    EXPECT_TRUE(Shown(g->btnBuy));
    ExpectToldOnce(P::kPurchaseNotSaved);
}

TEST_F(RefusedPurchaseTest, DailyClaimGivesNothingKeepsTheDayOfferedAndSaysSo) {
    Prefs::SetInt(P::kCashReward, 50);
    Build(MenuScene::Build);
    auto* reward = Objects::FindObjectOfType<DailyReward>();
    ASSERT_NE(reward, nullptr);
    // With no claim recorded yet, the first day is on offer, which is index 0 in idimage.
    ASSERT_TRUE(reward->Claimtbn->interactable);
    store->Refuse();

    reward->claimreward();
    Frames(2);
    EXPECT_EQ(Prefs::GetInt(P::kCashReward), 50);
    // HasKey tells a key that was never written from one holding zero. None of the claim's records
    // may exist, or the day could be lost without its coins being paid.
    EXPECT_FALSE(Prefs::HasKey(P::kRewardFirstTime));
    EXPECT_FALSE(Prefs::HasKey(P::kLastBtnOpen));
    EXPECT_FALSE(Prefs::HasKey(P::kBtnsNumbering));
    EXPECT_TRUE(reward->Claimtbn->interactable) << "the day stays offered";
    EXPECT_TRUE(reward->Rewardpnl->activeInHierarchy());
    EXPECT_EQ(reward->idimage, 0);
    ExpectToldOnce(P::kRewardNotSaved);
}

}  // namespace
}  // namespace titan::test
