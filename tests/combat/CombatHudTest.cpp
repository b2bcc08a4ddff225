/*
 * Builds the combat HUD on a made-up canvas and a spawned robot, then plays through what a player
 * does with it: throwing grenades, running out, taking or refusing the rewarded video, and
 * switching weapons. Input goes in through on-screen buttons and the Fire button, and frames are
 * stepped by hand so the components can react. Results are read back from the pieces that
 * CombatHud::Build returns, from the robot's components and from the global time scale, which an
 * open offer holds at 0. The last tests cover building twice, building over a level's own controls
 * and building with something missing.
 */
#include "content/combat/CombatHud.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/GrenadeHandlerScript.h"
#include "combat/PlayerWeaponInput.h"
#include "combat/RewardedAdsHandler.h"
#include "content/UiKit.h"
#include "content/player/PlayerRobotTemplate.h"
#include "engine/core/ClassWideReset.h"
#include "engine/services/Advertising.h"
#include "engine/services/ServicesSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/HoldButton.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Text.h"
#include "frontend/DataHolderScript.h"
#include "kits/KitFixture.h"
#include "kits/shooter/GrenadeThrower.h"
#include "kits/shooter/Weapon.h"
#include "kits/shooter/WeaponInventory.h"

namespace titan::test {
namespace {

// Holds the canvas and robot that a test builds on. Much of what the tests touch is process-wide
// (GrenadeHandlerScript::Instance, Advertising, the time scale), so both SetUp and TearDown reset
// shared state to keep one test from leaking into the next.
class CombatHudTest : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        ClassWideReset::ResetAll();
        Advertising::Reset();
        engine->AddSystem(services);
        // The box is 1 high and centred at y = -0.5, so its top is at y = 0, exactly where Robot()
        // spawns the robot.
        Box("Ground", {0, -0.5f, 0}, {60, 1, 60});
    }
    void TearDown() override {
        KitFixture::TearDown();
        ClassWideReset::ResetAll();
        Advertising::Reset();
        // A test may end with the offer still open, as the countdown test does, and that leaves
        // the time scale at 0. Without this line the next test would start with its game clock
        // stopped.
        Time::SetTimeScale(1.0f);
    }

    GameObject* Robot() { return PlayerRobotTemplate::Spawn(scene(), {0, 0, 0}, kIdentityRotation); }

    // A level HUD canvas and a spawned robot with the combat pieces on them, after their first frames.
    CombatHud::Pieces BuildLevel() {
        // Canvas and robot are kept in the fixture so that a test can reach them later, for
        // instance to call Build again on the same pair.
        canvas_ = UiKit::MakeCanvas(scene(), "HUD");
        robot_ = Robot();
        CombatHud::Pieces p = CombatHud::Build(scene(), canvas_, robot_);
        Frames(2);
        return p;
    }

    // A finger on an on-screen button for one frame, then off.
    void Press(HoldButton* button) {
        // The button is held for one full frame and released for another, so code that polls it
        // sees both changes and two Press calls in a row count as two separate presses.
        button->OnPointerDown(PointerEventData{});
        Frames(1);
        button->OnPointerUp(PointerEventData{});
        Frames(1);
    }
    void PressFire() {
        Input::SetButton("Fire", true);
        Frames(1);
        Input::SetButton("Fire", false);
        Frames(1);
    }

    template <class T>
    size_t CountIn(GameObject* root) const {
        // Passing true includes inactive objects. The offer starts hidden, so anything beneath it
        // would otherwise be missed and a duplicate there would go unseen.
        return root->GetComponentsInChildren<T>(true).size();
    }

    ServicesSystem services;
    // Both stay null until BuildLevel runs or the test assigns them itself.
    GameObject* canvas_ = nullptr;
    GameObject* robot_ = nullptr;
};

TEST_F(CombatHudTest, ArmsTheRobotAndWiresTheCounterAndTheOffer) {
    CombatHud::Pieces p = BuildLevel();
    ASSERT_NE(p.grenadeButton, nullptr);
    ASSERT_NE(p.grenadeCounter, nullptr);
    ASSERT_NE(p.grenades, nullptr);
    ASSERT_NE(p.ads, nullptr);
    ASSERT_NE(p.switchButton, nullptr);
    EXPECT_NE(robot_->GetComponent<PlayerWeaponInput>(), nullptr);
    EXPECT_EQ(p.grenadeButton->buttonName, "Grenade");
    EXPECT_EQ(GrenadeHandlerScript::Instance.get(), p.grenades);
    EXPECT_EQ(p.grenades->grenadeCounterText.get(), p.grenadeCounter);
    // The grenade handler and the ads handler must point at the same offer object: one opens it at
    // zero grenades, and the other works the video button on it.
    EXPECT_EQ(p.grenades->rewardedVideoScreen.get(), p.offer);
    EXPECT_EQ(p.grenadeCounter->text, "2");
    EXPECT_TRUE(p.ads->isGrenade);
    EXPECT_EQ(p.ads->rewardGrenadeScreen.get(), p.offer);
    EXPECT_EQ(p.ads->btnRewardAd.get(), p.watchButton);
    EXPECT_EQ(p.ads->alertText.get(), p.alert);
    EXPECT_FALSE(p.offer->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f) << "a hidden offer leaves the game running";
}

TEST_F(CombatHudTest, CounterCountsDownOnThrowsAndAtZeroTheButtonOpensTheOffer) {
    CombatHud::Pieces p = BuildLevel();
    auto* thrower = robot_->GetComponent<GrenadeThrower>();
    // Starting from 2 grenades, the first pass takes and throws one, leaving 1. The second pass
    // finds grenade mode still on, so it presses once to leave the mode and once more to take the
    // last grenade, leaving 0.
    for (int left = 1; left >= 0; --left) {
        SCOPED_TRACE("grenades left " + std::to_string(left));
        // Grenade mode stays on after a throw, so the next press puts it off before one is taken.
        if (robot_->GetComponent<PlayerWeaponInput>()->grenadeMode) Press(p.grenadeButton);
        Press(p.grenadeButton);
        ASSERT_TRUE(thrower->holding());
        PressFire();
        EXPECT_FALSE(thrower->holding());
        EXPECT_EQ(p.grenades->grenadeCount, left);
        EXPECT_EQ(p.grenadeCounter->text, std::to_string(left));
    }
    EXPECT_FALSE(p.offer->activeSelf());
    // Grenade mode is still on from the last throw, yet no extra press is made to leave it: with a
    // count of 0, a single press has to open the offer.
    Press(p.grenadeButton);
    EXPECT_FALSE(thrower->holding()) << "no grenade is taken at 0";
    EXPECT_TRUE(p.offer->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.0f) << "the game stands still while the offer is up";
}

TEST_F(CombatHudTest, WatchedVideoAddsTwoAndClosesTheOffer) {
    CombatHud::Pieces p = BuildLevel();
    // Sets the count directly instead of throwing twice. The counter text does not follow a bare
    // field write, so ShowCount is called to bring it up to date.
    p.grenades->grenadeCount = 0;
    p.grenades->ShowCount();
    Press(p.grenadeButton);
    ASSERT_TRUE(p.offer->activeSelf());
    EXPECT_TRUE(p.watchButton->interactable);
    EXPECT_FALSE(p.alert->activeSelf());

    ASSERT_TRUE(p.watchButton->Click());
    ASSERT_TRUE(Advertising::IsRewardedVideoShowing());
    // Checks both sides of the video's end: still nothing after 4 seconds, the reward in place
    // after 5.5. The open offer holds the game's time scale at 0 meanwhile, so the video's
    // progress must not depend on scaled time.
    Seconds(4.0f);
    EXPECT_EQ(p.grenadeCounter->text, "0") << "nothing is given before the video ends";
    EXPECT_TRUE(p.offer->activeSelf());
    Seconds(1.5f);
    EXPECT_FALSE(Advertising::IsRewardedVideoShowing());
    EXPECT_EQ(p.grenades->grenadeCount, 2);
    EXPECT_EQ(p.grenadeCounter->text, "2");
    EXPECT_FALSE(p.offer->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);

    Press(p.grenadeButton);
    EXPECT_TRUE(robot_->GetComponent<GrenadeThrower>()->holding()) << "the granted grenades can be used";
}

TEST_F(CombatHudTest, WithNoVideoTheAlertShowsAndNoThanksResumesTheGame) {
    // Set before the offer is opened, so the offer comes up with its watch button disabled and the
    // alert showing.
    Advertising::SetAvailable(false);
    CombatHud::Pieces p = BuildLevel();
    p.grenades->grenadeCount = 0;
    p.grenades->ShowCount();
    Press(p.grenadeButton);
    ASSERT_TRUE(p.offer->activeSelf());
    EXPECT_FALSE(p.watchButton->interactable);
    EXPECT_TRUE(p.alert->activeSelf());
    EXPECT_EQ(p.alert->GetComponent<Text>()->text, CombatHud::kNoVideoText);
    EXPECT_FALSE(p.watchButton->Click());
    ASSERT_NE(p.closeButton, nullptr);
    ASSERT_TRUE(p.closeButton->Click());
    EXPECT_FALSE(p.offer->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // Closing the offer without a video must resume the game but grant nothing.
    EXPECT_EQ(p.grenades->grenadeCount, 0);
}

TEST_F(CombatHudTest, SwitchButtonBringsOutTheNextOwnedWeaponAndPutsItAway) {
    Create("DataHolder")->AddComponent<DataHolderScript>();
    ASSERT_TRUE(DataHolderScript::Instance);
    // The owned list is filled before the HUD is built and the robot gets its first frames. Slot 2
    // is left out on purpose: the clicks give slot 1, bare hands, then slot 3, which shows that
    // the switch skips a weapon not owned and carries on from the last one instead of starting
    // again at 1.
    DataHolderScript::Instance->weaonHolder = {0, 1, 3};
    CombatHud::Pieces p = BuildLevel();
    auto* inventory = robot_->GetComponent<WeaponInventory>();
    ASSERT_TRUE(p.switchButton->Click());
    EXPECT_EQ(inventory->currentSlot(), 1);
    ASSERT_TRUE(p.switchButton->Click());
    EXPECT_EQ(inventory->currentSlot(), WeaponInventory::kBareHands);
    ASSERT_TRUE(p.switchButton->Click());
    EXPECT_EQ(inventory->currentSlot(), 3);
}

TEST_F(CombatHudTest, BuildingTwiceAddsNothing) {
    CombatHud::Pieces first = BuildLevel();
    // Taken before the second Build, since these counts are the baseline it must leave unchanged.
    const size_t weapons = robot_->GetComponentsInChildren<Weapon>(true).size();
    const int children = canvas_->transform()->childCount();
    CombatHud::Pieces again = CombatHud::Build(scene(), canvas_, robot_);
    Frames(1);
    EXPECT_EQ(again.grenadeButton, first.grenadeButton);
    EXPECT_EQ(again.grenadeCounter, first.grenadeCounter);
    EXPECT_EQ(again.grenades, first.grenades);
    EXPECT_EQ(again.switchButton, first.switchButton);
    EXPECT_EQ(again.offer, first.offer);
    EXPECT_EQ(again.ads, first.ads);
    EXPECT_EQ(again.closeButton, first.closeButton);
    EXPECT_EQ(canvas_->transform()->childCount(), children);
    EXPECT_EQ(CountIn<HoldButton>(canvas_), 1u);
    EXPECT_EQ(CountIn<GrenadeHandlerScript>(canvas_), 1u);
    EXPECT_EQ(CountIn<RewardedAdsHandler>(canvas_), 1u);
    EXPECT_EQ(robot_->GetComponents<PlayerWeaponInput>().size(), 1u);
    EXPECT_EQ(robot_->GetComponentsInChildren<Weapon>(true).size(), weapons);
    EXPECT_EQ(first.grenadeCounter->text, "2");
}

TEST_F(CombatHudTest, TheLevelsOwnGrenadeButtonGetsTheCounterAndTheSwitchJoinsItsControls) {
    canvas_ = UiKit::MakeCanvas(scene(), "HUD");
    GameObject* controls = UiKit::Node(canvas_, CombatHud::kControlsName, UiPlace::Fill());
    // The button has to exist before Build runs, which is why this test does not use BuildLevel.
    // Build can then adopt it instead of making a second one.
    auto* own =
        UiKit::Node(controls, "Grenade", UiPlace::Center({0, 0}, {110, 110}))->AddComponent<HoldButton>();
    own->buttonName = "Grenade";
    robot_ = Robot();
    CombatHud::Pieces p = CombatHud::Build(scene(), canvas_, robot_);
    Frames(2);
    EXPECT_EQ(p.grenadeButton, own);
    EXPECT_EQ(CountIn<HoldButton>(canvas_), 1u);
    ASSERT_NE(p.grenadeCounter, nullptr);
    EXPECT_TRUE(p.grenadeCounter->transform()->IsChildOf(*own->transform()));
    ASSERT_NE(p.switchButton, nullptr);
    EXPECT_EQ(p.switchButton->transform()->parent(), controls->transform());
    // The offer covers the whole screen, not just the touch controls.
    EXPECT_EQ(p.offer->transform()->parent(), canvas_->transform());
    // Pickups find the count while the touch controls are hidden.
    controls->SetActive(false);
    Frames(1);
    // This holds only if the grenade handler sits outside the touch controls; placed under them,
    // it would go inactive together with them.
    EXPECT_EQ(GrenadeHandlerScript::Instance.get(), p.grenades);
    EXPECT_TRUE(p.grenades->gameObject()->activeInHierarchy());
}

TEST_F(CombatHudTest, MissingPiecesAreLoggedAndSkipped) {
    enum class RobotKind { Spawned, None, Unarmed };
    // The two built flags differ because the grenade button, handler and offer need only a usable
    // canvas, while the switch button also needs a robot with a weapon inventory.
    struct Case {
        const char* name;
        bool canvas;
        bool canvasInOtherScene;
        RobotKind robot;
        bool hudBuilt;
        bool switchBuilt;
        const char* logged;
    };
    const Case cases[] = {
        {"no canvas", false, false, RobotKind::Spawned, false, false, "no HUD canvas"},
        {"canvas of another scene", true, true, RobotKind::Spawned, false, false, "is not in scene"},
        {"no robot", true, false, RobotKind::None, true, false, "no robot to arm"},
        {"robot with no inventory", true, false, RobotKind::Unarmed, true, false, "has no weapon inventory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each row, so a matching message can only come from this row's Build and not
        // from an earlier one.
        Log::Clear();
        GameObject* canvas = nullptr;
        if (c.canvas)
            canvas = c.canvasInOtherScene ? engine->scenes().persistent().CreateObject("Elsewhere")
                                          : UiKit::MakeCanvas(scene(), std::string("HUD ") + c.name);
        GameObject* robot = nullptr;
        if (c.robot == RobotKind::Spawned) robot = Robot();
        // A plain object with no components added, so Build gets a robot that is not null but has
        // no WeaponInventory.
        if (c.robot == RobotKind::Unarmed) robot = Create("Bare robot");
        CombatHud::Pieces p = CombatHud::Build(scene(), canvas, robot);
        Frames(1);
        EXPECT_TRUE(Log::Contains(c.logged));
        EXPECT_EQ(p.grenadeButton != nullptr, c.hudBuilt);
        EXPECT_EQ(p.grenades != nullptr, c.hudBuilt);
        EXPECT_EQ(p.ads != nullptr, c.hudBuilt);
        EXPECT_EQ(p.switchButton != nullptr, c.switchBuilt);
        if (robot) {
            // The weapon input depends on the robot, not on the HUD: a spawned robot has it even
            // in the two rows where the canvas is refused, and the bare one must not be given it.
            EXPECT_EQ(robot->GetComponent<PlayerWeaponInput>() != nullptr, c.robot == RobotKind::Spawned);
        }
        if (c.hudBuilt) {
            EXPECT_EQ(p.grenadeCounter->text, "2");
        }
    }
}

}  // namespace
}  // namespace titan::test
