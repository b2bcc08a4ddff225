/*
 * Drives the player robot's bare-handed attack through the input layer, from a button press to the
 * health, points and enemy count that result. The fixture adds input and ground to the soldiers'
 * yard and arms the robot; the tests then press "Fire" and let frames run. Button state is shared
 * by the whole process, so it is reset before and after each test.
 */
#include <gtest/gtest.h>

#include "actors/SoldierFixture.h"
#include "content/combat/PlayerArsenal.h"
#include "content/player/PlayerRobotTemplate.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "kits/shooter/MeleeWeapon.h"
#include "kits/shooter/WeaponInventory.h"

namespace titan::test {
namespace {

// The real robot in bare hands beside real soldiers: "Fire" throws a punch.
class RobotPunchTest : public SoldierFixture {
protected:
    // The yard, ground and controllers are in place before the robot is spawned and armed; the two
    // frames then let it start up before a test reads its inventory.
    void SetUp() override {
        SoldierFixture::SetUp();
        engine->AddSystem(input);
        Input::Reset();
        Yard();
        GameObject* ground = Create("Ground");
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({120, 1, 120});
        Controllers();
        robot = PlayerRobotTemplate::Spawn(scene(), {0, 0, 0}, kIdentityRotation);
        PlayerArsenal::Arm(robot);
        Frames(2);
    }
    void TearDown() override {
        Input::Reset();
        SoldierFixture::TearDown();
    }

    // The button is down for a single frame, and the half second that follows must outlast the
    // swing, or the next press would come too early.
    void Punch() {
        Input::SetButton("Fire", true);
        Frames(1);
        Input::SetButton("Fire", false);
        Seconds(0.5f);  // the swing plays out and the fists are ready again
    }

    InputSystem input;
    GameObject* robot = nullptr;
};

TEST_F(RobotPunchTest, TwoPunchesFloorASoldierInReachAndMissOneBeyondIt) {
    auto* inventory = robot->GetComponent<WeaponInventory>();
    ASSERT_EQ(inventory->currentSlot(), WeaponInventory::kBareHands);
    // Facing +Z: one soldier in reach, one 12 m off whose noticing volume the fist does enter.
    Enemy_Controller* near = Unaware(Soldier({0.3f, 0, 2.6f}));
    // Keeps its noticing volume, unlike the near soldier, so a fist overlapping that volume must
    // not count as a hit on the body.
    Enemy_Controller* far = Soldier({2.0f, 0, 13.0f});
    near->destroyPoints = 100;
    auto* fists = dynamic_cast<MeleeWeapon*>(inventory->attackWeapon());
    ASSERT_NE(fists, nullptr);

    Punch();
    // 100 - 52.5 leaves 47.5, so the second punch takes the soldier below zero.
    EXPECT_FLOAT_EQ(near->Health, 100.0f - 52.5f) << "a punch is a contact hit of 500";
    EXPECT_FALSE(near->Death);
    EXPECT_FLOAT_EQ(far->Health, 100.0f) << "sensors are not struck";
    EXPECT_FALSE(fists->swinging());
    EXPECT_FALSE(fists->strikeVolume->activeSelf()) << "the fist is only out during the swing";

    Punch();
    EXPECT_TRUE(near->Death);
    EXPECT_EQ(gm->enemyCount, 1);
    EXPECT_EQ(ui->currentPoints, 100);
    EXPECT_FLOAT_EQ(far->Health, 100.0f);
}

TEST_F(RobotPunchTest, HoldingFireSwingsOnceAndAFirearmTakesOverFromTheFists) {
    Enemy_Controller* near = Unaware(Soldier({0.3f, 0, 2.6f}));
    Input::SetButton("Fire", true);
    // Three times as long as Punch() waits, so a swing that repeated while the button is held
    // would show as more lost health.
    Seconds(1.5f);
    Input::SetButton("Fire", false);
    Frames(1);
    EXPECT_FLOAT_EQ(near->Health, 100.0f - 52.5f) << "a held button is one punch";

    auto* inventory = robot->GetComponent<WeaponInventory>();
    ASSERT_TRUE(inventory->EquipSlot(1));
    EXPECT_NE(inventory->attackWeapon(), inventory->fists.get());
    EXPECT_TRUE(inventory->fists->gameObject()->activeSelf()) << "fists belong to no slot";
}

}  // namespace
}  // namespace titan::test
