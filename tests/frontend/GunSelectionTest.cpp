/*
 * Drives the weapon screen: choosing, buying, leaving, and the record that carries the choice on.
 * Open builds the screen into the current scene, runs two frames and returns
 * GunSelection::instance. Weapon methods and arrows choose what is shown, btn_buy pays from the
 * purse in Prefs, and next, back and ProfileMenu leave after a wait. Owned weapons also go into
 * the DataHolderScript list, which outlives the screen. Tests that need coins or owned weapons at
 * the start must store them before Open.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/ContentRegistry.h"
#include "content/GunSelectionScene.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneBuild.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "frontend/DataHolderScript.h"
#include "frontend/GunSelection.h"
#include "frontend/ProgressStore.h"
#include "frontend/SceneNames.h"
#include "frontend/SelectionRecord.h"
#include "support/EngineFixture.h"

namespace titan::test {
namespace {

using P = ProgressStore;

class GunSelectionTest : public EngineFixture {
protected:
    void SetUp() override {
        Prefs::Reset();
        // SelectionRecord is static state that outlives a test, so it is reset here along with
        // Prefs, before the engine starts.
        SelectionRecord::Reset();
        ContentRegistry::RegisterAll();
        EngineFixture::SetUp();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Prefs::Reset();
    }
    GunSelection* Open() {
        SceneBuild build(scene());
        GunSelectionScene::Build(build);
        build.RunAll();
        Frames(2);
        return GunSelection::instance.get();
    }
    // This reads the button's own flag and ignores its parents; an empty Ref counts as not shown.
    static bool Shown(const Ref<Button>& b) { return b && b->gameObject()->activeSelf(); }
    // Returns the indexes of the visible models in rising order, so comparing with a one-element
    // list also proves that the others are hidden.
    static std::vector<int> ShownModels(GunSelection* g) {
        std::vector<int> shown;
        for (size_t i = 0; i < g->StickMans.size(); ++i)
            if (g->StickMans[i]->activeSelf()) shown.push_back(static_cast<int>(i));
        return shown;
    }
};

TEST_F(GunSelectionTest, OpensOnTheFreeWeapon) {
    Prefs::SetInt(P::kCashReward, 750);
    GunSelection* g = Open();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->GunCounter, 0);
    EXPECT_EQ(g->car_rates->text, "Free");
    EXPECT_EQ(g->car_rates->color, g->freeColor);
    EXPECT_FALSE(Shown(g->btnBuy));
    EXPECT_TRUE(Shown(g->btnNext));
    EXPECT_EQ(ShownModels(g), std::vector<int>{0});
    EXPECT_TRUE(g->Spec[0]->activeSelf());
    EXPECT_EQ(g->TotalCoins->text, "750");
    EXPECT_EQ(g->Name->text, "PlayerName");
}

// One Buy press after a weapon button, from a given purse: coins left, keys owned, notices shown.
struct GunPurchaseCase {
    const char* gun;
    int coins;
    int left;
    std::vector<std::string_view> owned;
    bool bought, short_;
};
// gun2 costs 2000 and gun4 costs 5000, each tried at the price and one coin below. gun5 buys two
// things in one press, for 1000 and then 3000, so 4000 coins leave 0. gun1 is free: nothing is
// bought and no notice comes up.
const GunPurchaseCase kGunPurchaseCases[] = {
    {"gun2", 2000, 0, {P::kRiffle1}, true, false},
    {"gun2", 1999, 1999, {}, false, true},
    {"gun4", 5000, 0, {P::kGetlin}, true, false},
    {"gun4", 4999, 4999, {}, false, true},
    {"gun5", 4000, 0, {P::kRiffle2, P::kBazooka}, true, false},
    {"gun5", 1500, 500, {P::kRiffle2}, true, true},  // two steps, each with its own check
    {"gun5", 999, 999, {}, false, true},
    {"gun1", 10000, 10000, {}, false, false},
};
const std::vector<std::string_view> kAllGunKeys{P::kRiffle1, P::kRiffle2, P::kGetlin, P::kBazooka};
class GunSelectionPurchase : public GunSelectionTest,
                             public ::testing::WithParamInterface<GunPurchaseCase> {};

TEST_P(GunSelectionPurchase, PurchaseBoundaries) {
    const GunPurchaseCase& c = GetParam();
    Prefs::SetInt(P::kCashReward, c.coins);
    GunSelection* g = Open();
    // The weapon method is called by its registered name, which lets the table pick it. Each name
    // in the table must therefore be an operation that GunSelection registers.
    g->GetType().FindOperation(c.gun)->call(g, Value());
    g->btn_buy();
    EXPECT_EQ(Prefs::GetInt(P::kCashReward), c.left);
    for (std::string_view key : kAllGunKeys) {
        const bool expected = std::find(c.owned.begin(), c.owned.end(), key) != c.owned.end();
        EXPECT_EQ(P::IsOwned(key), expected) << key;
    }
    EXPECT_EQ(g->purchasesccessfully->activeSelf(), c.bought);
    EXPECT_EQ(g->unAableToPurchase->activeSelf(), c.short_);
    Seconds(1.1f);
    EXPECT_FALSE(g->purchasesccessfully->activeSelf());
    EXPECT_FALSE(g->unAableToPurchase->activeSelf());  // hides itself
    // After a purchase Buy gives way to Next, also in the row where the second step of the press
    // fell short.
    if (c.bought) {
        EXPECT_FALSE(Shown(g->btnBuy));
        EXPECT_TRUE(Shown(g->btnNext));
    }
}
INSTANTIATE_TEST_SUITE_P(Cases, GunSelectionPurchase, ::testing::ValuesIn(kGunPurchaseCases));

TEST_F(GunSelectionTest, BoughtWeaponShowsPurchasedAndCannotBeBoughtAgain) {
    Prefs::SetInt(P::kCashReward, 2000);
    GunSelection* g = Open();
    g->gun2();
    EXPECT_EQ(g->car_rates->text, "2000");
    EXPECT_EQ(g->car_rates->color, g->priceColor);
    EXPECT_TRUE(Shown(g->btnBuy));
    EXPECT_FALSE(Shown(g->btnNext));
    g->btn_buy();
    Seconds(1.1f);
    // The weapon is chosen again after the notice has gone, and its label now shows the stored
    // ownership in place of the price.
    g->gun2();
    EXPECT_EQ(g->car_rates->text, "Purchased ");
    EXPECT_EQ(g->car_rates->color, g->purchasedColor);
    EXPECT_FALSE(Shown(g->btnBuy));
    EXPECT_TRUE(Shown(g->btnNext));

    // 9000 would cover the price of 2000, so an unchanged purse shows that ownership blocks the
    // second purchase.
    Prefs::SetInt(P::kCashReward, 9000);
    g->btn_buy();
    EXPECT_EQ(Prefs::GetInt(P::kCashReward), 9000);
    EXPECT_FALSE(g->purchasesccessfully->activeSelf());
    EXPECT_FALSE(g->unAableToPurchase->activeSelf());
}

TEST_F(GunSelectionTest, Gun3KeepsTheCounterSoBuyActsOnTheLastRow) {
    Prefs::SetInt(P::kCashReward, 5000);
    GunSelection* g = Open();
    g->gun4();
    // gun3 changes the price label to 1000 but leaves the counter and the visible model at 3 from
    // gun4. Buying therefore takes row 3: 5000 - 5000 = 0 coins, and the key gained is kGetlin,
    // not kRiffle2.
    g->gun3();
    EXPECT_EQ(g->GunCounter, 3);
    EXPECT_EQ(g->car_rates->text, "1000");
    EXPECT_EQ(ShownModels(g), std::vector<int>{3});
    EXPECT_TRUE(g->Spec[3]->activeSelf());
    g->btn_buy();
    EXPECT_TRUE(P::IsOwned(P::kGetlin));
    EXPECT_FALSE(P::IsOwned(P::kRiffle2));
    EXPECT_EQ(Prefs::GetInt(P::kCashReward), 0);

    // From the free weapon, gun3 leaves index 0, whose row buys nothing.
    Prefs::SetInt(P::kCashReward, 5000);
    g->gun1();
    g->gun3();
    EXPECT_EQ(g->GunCounter, 0);
    g->btn_buy();
    EXPECT_EQ(Prefs::GetInt(P::kCashReward), 5000);
    EXPECT_FALSE(P::IsOwned(P::kRiffle2));
}

TEST_F(GunSelectionTest, ArrowsStopAtTheEndsAndHideTheModels) {
    Prefs::SetInt(P::kCashReward, 99999);
    GunSelection* g = Open();
    // Four steps reach the last index, 4, and the fifth has no effect. On the way back four of the
    // six steps do the work.
    for (int i = 0; i < 5; ++i)
        g->CounterRight();
    EXPECT_EQ(g->GunCounter, 4);
    EXPECT_TRUE(ShownModels(g).empty());
    // Reached by the arrows, index 4 buys nothing even with a full purse, whereas a press after
    // gun5() does buy.
    g->btn_buy();
    EXPECT_EQ(Prefs::GetInt(P::kCashReward), 99999);
    for (int i = 0; i < 6; ++i)
        g->CounterLeft();
    EXPECT_EQ(g->GunCounter, 0);
}

TEST_F(GunSelectionTest, BackOpensTheMenuOnTheRobotPanelAfterFourSeconds) {
    GunSelection* g = Open();
    const std::string here = engine->scenes().active().name();
    g->back();
    // The flag is set as soon as back() is called, before the wait, so it is in place when the
    // menu loads.
    EXPECT_EQ(SelectionRecord::checkfromgunselection, 1);
    EXPECT_TRUE(g->LoadingDailog->activeSelf());
    EXPECT_EQ(g->Canvas_->renderMode, RenderMode::ScreenSpaceOverlay);
    // At 3.9 seconds the old scene must still be active; the further second passes the four-second
    // mark and leaves time for the load.
    Seconds(3.9f);
    EXPECT_EQ(engine->scenes().active().name(), here);
    Seconds(1.0f);
    EXPECT_EQ(engine->scenes().active().name(), "Menu");
}

TEST_F(GunSelectionTest, HolderGetsEachOwnedWeaponOnce) {
    for (std::string_view key : {P::kRiffle1, P::kRiffle2, P::kGetlin, P::kBazooka})
        Prefs::SetInt(key, 1);
    GunSelection* g = Open();
    ASSERT_TRUE(DataHolderScript::Instance);
    EXPECT_EQ(DataHolderScript::Instance->weaonHolder, (std::vector<int>{0, 1, 2, 3}));
    // Repeating the inventory step and adding 2 bring ids that the list already has. 4 is missing
    // from the opening list, so WeaponAdder appends it.
    g->GunInventorySaved();
    g->WeaponAdder(2);
    g->WeaponAdder(4);
    EXPECT_EQ(DataHolderScript::Instance->weaonHolder, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(GunSelectionTest, PurchaseAddsToTheHolderWhenTheNoticeEnds) {
    Prefs::SetInt(P::kCashReward, 3000);
    GunSelection* g = Open();
    g->gun5();
    g->btn_buy();  // riffle2 for 1000, then bazooka for... 2000 left: not enough
    // Coins are taken at the press, but the holder still has just the free weapon. The new id
    // arrives when the notice ends, so code that reads the list earlier misses the purchase.
    EXPECT_EQ(DataHolderScript::Instance->weaonHolder, std::vector<int>{0});
    Seconds(1.1f);
    EXPECT_EQ(DataHolderScript::Instance->weaonHolder, (std::vector<int>{0, 2}));
    EXPECT_EQ(Prefs::GetInt(P::kCashReward), 2000);
}

TEST_F(GunSelectionTest, NextLeavesTheChoiceReadableAfterTheScreenIsGone) {
    Prefs::SetInt(P::kGetlin, 1);
    GunSelection* g = Open();
    g->gun4();
    g->next();
    g->next();  // a second press while leaving leaves no second record
    ASSERT_TRUE(GunSelection::instance);
    // The Ref shows later whether the record survived the scene change, and the raw pointer
    // whether it is still the same object.
    Ref<GunSelection> keptRef = GunSelection::instance;
    GunSelection* kept = keptRef.get();
    EXPECT_NE(kept, g);
    EXPECT_EQ(kept->GunCounter, 3);
    EXPECT_EQ(kept->gameObject()->scene(), &engine->scenes().persistent());
    EXPECT_FALSE(kept->gameObject()->activeSelf()) << "the record runs none of the screen's rules";
    // Records are counted by object name among the persistent roots, so a second one made by the
    // repeated next() would show up here even though instance points to a single object.
    const auto roots = engine->scenes().persistent().GetRootGameObjects();
    EXPECT_EQ(std::count_if(roots.begin(), roots.end(),
                            [](GameObject* o) { return o->name() == "GunSelection (choice)"; }),
              1);

    // Past the wait the new scene is active and the weapon screen is gone. The record remains
    // because it lives in the persistent scene.
    Seconds(GunSelection::kLoadWait + 1.0f);
    ASSERT_EQ(engine->scenes().active().name(), SceneNames::kModeSelection);
    ASSERT_TRUE(keptRef);
    EXPECT_EQ(GunSelection::instance.get(), kept);
    EXPECT_EQ(GunSelection::instance->GunCounter, 3);
}

TEST_F(GunSelectionTest, TheWeaponScreenShownAgainTakesOverFromTheRecord) {
    GunSelection* g = Open();
    g->gun2();
    g->next();
    Ref<GunSelection> keptRef = GunSelection::instance;
    ASSERT_TRUE(keptRef);
    Seconds(GunSelection::kLoadWait + 1.0f);
    ASSERT_EQ(engine->scenes().active().name(), SceneNames::kModeSelection);

    // The new screen must become the instance, destroy the record and start at index 0, not at the
    // 1 or any other index chosen before.
    GunSelection* again = Open();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, keptRef.get());
    EXPECT_EQ(again->GunCounter, 0);
    EXPECT_FALSE(keptRef) << "the old record is gone";
}

TEST_F(GunSelectionTest, BackAndTheProfileLeaveNoRecord) {
    for (bool profile : {false, true}) {
        SCOPED_TRACE(profile ? "profile" : "back");
        GunSelection* g = Open();
        // gun4 makes a choice other than the opening one, so there is something that could wrongly
        // be carried over.
        g->gun4();
        if (profile)
            g->ProfileMenu();
        else
            g->back();
        // Until the load happens the screen itself is still the instance. Once its scene has gone,
        // instance must be empty, because these two exits make no persistent copy.
        EXPECT_EQ(GunSelection::instance.get(), g);
        Seconds(GunSelection::kLoadWait + 1.0f);
        EXPECT_FALSE(GunSelection::instance) << "only Next carries a choice on";
    }
}

}  // namespace
}  // namespace titan::test
