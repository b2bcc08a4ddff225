/*
 * Drives the robot panel of the real menu scene: browsing, buying, going back and moving on.
 * OpenPanel stores the purse, builds the scene, presses Play and returns the live panel through
 * CharacterSelection::instance. The tests then call the panel's methods or click its buttons, and
 * run a frame before they read labels and button visibility. Coins and ownership pass between test
 * and panel through Prefs, so a test must store them before the step that is meant to see them.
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
#include "engine/services/Advertising.h"
#include "engine/services/Application.h"
#include "engine/services/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/CharacterSelection.h"
#include "frontend/MainMenu.h"
#include "frontend/ProgressStore.h"
#include "support/GameFixture.h"

namespace titan::test {
namespace {

using P = ProgressStore;

class CharacterSelectionTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The daily reward has been taken today, so its panel stays out of the way.
        Prefs::SetInt(P::kRewardCount, 1);
        Prefs::SetInt(P::kRewardFirstTime, 1);
        Prefs::SetString(P::kLastBtnOpen, std::to_string(Clock::NowTicks()));
    }

    // Opens the real menu scene on the robot panel.
    CharacterSelection* OpenPanel(int coins) {
        // The purse is stored before the scene is built, so the panel's first refresh already
        // works with this amount.
        Prefs::SetInt(P::kCashReward, coins);
        SceneBuild build(scene());
        MenuScene::Build(build);
        build.RunAll();
        // The menu's components start within these frames. PlayButton is pressed only afterwards,
        // and the frame that follows it lets the panel refresh before a test reads it.
        Frames(2);
        menu = Objects::FindObjectOfType<MainMenu>();
        menu->PlayButton();
        Frames(1);
        return CharacterSelection::instance.get();
    }
    // A button counts as shown only if its parents are active too, so a button on a closed panel
    // is not shown whatever its own flag says.
    static bool Shown(const Ref<Button>& b) { return b->gameObject()->activeInHierarchy(); }

    MainMenu* menu = nullptr;
};

struct RobotPurchaseCase {
    int robot, coins;
    bool bought;
    int coinsAfter;
};
// Robot 1 costs 5000 and robot 2 costs 10000. The rows sit one coin below the price and exactly on
// it, with an empty purse and one with change left: 7250 - 5000 = 2250.
const RobotPurchaseCase kRobotPurchaseCases[] = {{1, 4999, false, 4999}, {1, 5000, true, 0},
                                                 {1, 7250, true, 2250},  {2, 9999, false, 9999},
                                                 {2, 10000, true, 0},    {2, 0, false, 0}};
class CharacterSelectionPurchase : public CharacterSelectionTest,
                                   public ::testing::WithParamInterface<RobotPurchaseCase> {};

TEST_P(CharacterSelectionPurchase, PurchaseBoundaries) {
    const RobotPurchaseCase& c = GetParam();
    CharacterSelection* s = OpenPanel(c.coins);
    ASSERT_NE(s, nullptr);
    // The panel opens on robot 0, so c.robot clicks select that robot. No frame is needed between
    // clicks, because the counter moves with the click itself.
    for (int i = 0; i < c.robot; ++i)
        s->RightArrow->Click();
    Frames(1);
    EXPECT_EQ(s->car_rates->text, std::to_string(CharacterSelection::kPrices[c.robot]));
    EXPECT_EQ(s->car_rates->color, CharacterSelection::kPriceColor);
    ASSERT_TRUE(Shown(s->btnBuy));
    EXPECT_FALSE(Shown(s->btnNext));
    // Coins, ownership and the two notices must be right as soon as the click returns. The labels
    // and buttons are checked after a further frame.
    ASSERT_TRUE(s->btnBuy->Click());
    EXPECT_EQ(Prefs::GetInt(P::kCashReward), c.coinsAfter);
    EXPECT_EQ(P::IsOwned(CharacterSelection::OwnershipKey(c.robot)), c.bought);
    EXPECT_EQ(s->purchasesccessfully->activeSelf(), c.bought);
    EXPECT_EQ(s->unAableToPurchase->activeSelf(), !c.bought);
    Frames(1);
    EXPECT_EQ(s->TotalCoins->text, std::to_string(c.coinsAfter));
    EXPECT_EQ(s->car_rates->text,
              c.bought ? "purchased" : std::to_string(CharacterSelection::kPrices[c.robot]));
    EXPECT_EQ(Shown(s->btnNext), c.bought);
    EXPECT_EQ(Shown(s->btnBuy), !c.bought);
}
INSTANTIATE_TEST_SUITE_P(Cases, CharacterSelectionPurchase, ::testing::ValuesIn(kRobotPurchaseCases));

// 15000 coins pay for both robots exactly: 15000 - 5000 = 10000 after the first, then 10000 -
// 10000 = 0.
TEST_F(CharacterSelectionTest, BothRobotsBoughtOneAfterTheOther) {
    CharacterSelection* s = OpenPanel(15000);
    s->CounterRight();
    Frames(1);
    s->btn_buy();
    Frames(1);
    EXPECT_EQ(s->TotalCoins->text, "10000");
    s->CounterRight();
    Frames(1);
    EXPECT_EQ(s->car_rates->text, "10000");
    s->btn_buy();
    Frames(1);
    EXPECT_EQ(Prefs::GetInt(P::kCashReward), 0);
    EXPECT_TRUE(P::IsOwned(P::kRobot1));
    EXPECT_TRUE(P::IsOwned(P::kRobot2));
    EXPECT_EQ(s->car_rates->text, "purchased");
    EXPECT_EQ(s->car_rates->color, CharacterSelection::kOwnedColor);
    // Buying what is owned does nothing, not even a notice.
    Seconds(1.2f);
    ASSERT_FALSE(s->purchasesccessfully->activeSelf());
    // The new purse would cover the 10000 price, so an unchanged total shows that ownership stops
    // the purchase and not a lack of coins. The earlier notice had to be gone first, or it would
    // be taken for a new one.
    Prefs::SetInt(P::kCashReward, 20000);
    s->btn_buy();
    EXPECT_EQ(Prefs::GetInt(P::kCashReward), 20000);
    EXPECT_FALSE(s->purchasesccessfully->activeSelf());
    EXPECT_FALSE(s->unAableToPurchase->activeSelf());
}

TEST_F(CharacterSelectionTest, ArrowsStayInRangeAndShowingThePanelAgainReturnsToRobotZero) {
    CharacterSelection* s = OpenPanel(0);
    EXPECT_EQ(s->car_rates->text, "Free");
    EXPECT_FALSE(Shown(s->LeftArrow));
    EXPECT_TRUE(Shown(s->RightArrow));
    s->CounterLeft();
    Frames(1);
    EXPECT_EQ(s->GunCounter, 0);
    // Two steps reach robot 2, the last one; the other two must leave the counter there and not
    // wrap round or run past the arrays.
    for (int i = 0; i < 4; ++i)
        s->CounterRight();
    Frames(1);
    EXPECT_EQ(s->GunCounter, 2);
    EXPECT_TRUE(Shown(s->LeftArrow));
    EXPECT_FALSE(Shown(s->RightArrow));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(s->Robots[i]->activeSelf(), i == 2);
        EXPECT_EQ(s->Robotpanels[i]->activeSelf(), i == 2);
    }

    s->back();
    Frames(1);
    EXPECT_TRUE(menu->MainMenupnl->activeSelf());
    for (auto& r : s->Robots)
        EXPECT_FALSE(r->activeSelf());
    menu->PlayButton();
    Frames(1);
    EXPECT_EQ(s->GunCounter, 0);
    EXPECT_TRUE(s->Robots[0]->activeSelf());
    EXPECT_EQ(s->car_rates->text, "Free");
}

TEST_F(CharacterSelectionTest, NotEnoughNoticeHidesItselfAndKeepsItsPlace) {
    CharacterSelection* s = OpenPanel(100);
    s->CounterRight();
    Frames(1);
    auto* rt = s->unAableToPurchase->GetComponent<RectTransform>();
    // This is a copy taken before the notice first appears. The notice moves while it is shown and
    // must come back to this spot when it hides, or each further showing would start from a
    // shifted place.
    Vector2 home = rt->anchoredPosition;
    s->btn_buy();
    Frames(10);
    EXPECT_TRUE(s->unAableToPurchase->activeSelf());
    EXPECT_GT(rt->anchoredPosition.y, home.y);  // it drifts while shown
    Seconds(2.0f);
    EXPECT_FALSE(s->unAableToPurchase->activeSelf());
    EXPECT_EQ(rt->anchoredPosition, home);
    s->btn_buy();
    Frames(1);
    EXPECT_TRUE(s->unAableToPurchase->activeSelf());
    EXPECT_EQ(Prefs::GetInt(P::kCashReward), 100);
}

TEST_F(CharacterSelectionTest, NextShowsLoadingAtOnceAndAsksForTheInterstitialOnPhonesOnly) {
    CharacterSelection* s = OpenPanel(0);
    s->btnNext->Click();
    EXPECT_TRUE(s->LoadingDailog->activeSelf());
    EXPECT_FALSE(Advertising::WasRequested("interstitial", 1));
    // The loading dialog is up at once, but 3.8 seconds later the load itself has not begun: there
    // is no valid load handle yet and the log doesn't mention the next scene.
    Seconds(3.8f);
    EXPECT_FALSE(s->asyncLevelLoad.valid());
    EXPECT_FALSE(Log::Contains("Gun Selection"));

    Application::SetPlatform(RuntimePlatform::Android);
    // The interstitial is requested within the call to next(), so no frame has to pass before the
    // check.
    s->next();
    EXPECT_TRUE(Advertising::WasRequested("interstitial", 1));
}

TEST_F(CharacterSelectionTest, NextLeavesTheChoiceReadableAndTheNextPanelTakesOver) {
    // Marking robot 2 as owned beforehand makes it a valid choice with an empty purse.
    Prefs::SetInt(P::kRobot2, 1);
    CharacterSelection* s = OpenPanel(0);
    s->CounterRight();
    s->CounterRight();
    Frames(1);
    s->next();
    ASSERT_TRUE(CharacterSelection::instance);
    // next() replaces the instance with a separate record in the persistent scene that carries the
    // chosen index. The Ref tells later whether that record still exists; the raw pointer serves
    // for comparing and reading while it is alive.
    Ref<CharacterSelection> keptRef = CharacterSelection::instance;
    CharacterSelection* kept = keptRef.get();
    EXPECT_NE(kept, s);
    EXPECT_EQ(kept->GunCounter, 2);
    EXPECT_EQ(kept->gameObject()->scene(), &engine->scenes().persistent());

    // Showing the panel again must make the panel itself the instance and destroy the record, so
    // that an old choice can't be read in place of the new one.
    s->back();
    menu->PlayButton();
    Frames(1);
    EXPECT_EQ(CharacterSelection::instance.get(), s);
    EXPECT_FALSE(keptRef);  // the record is gone
}

}  // namespace
}  // namespace titan::test
