/*
 * Builds a player robot, arms it through PlayerArsenal and checks its slots, the names of the held
 * guns and the sound each one selects. The robot is built and armed between BeginBuild and
 * EndBuild and then given two frames before anything on it is looked up.
 */
#include "content/combat/PlayerArsenal.h"

#include <gtest/gtest.h>

#include "combat/GunsClipSoundManagerPlayer.h"
#include "combat/PlayerWeaponInput.h"
#include "content/player/PlayerRobotTemplate.h"
#include "engine/core/ClassWideReset.h"
#include "kits/KitFixture.h"
#include "kits/shooter/Gun.h"
#include "kits/shooter/WeaponInventory.h"

namespace titan::test {
namespace {

class PlayerArsenalTest : public KitFixture {
protected:
    void TearDown() override {
        KitFixture::TearDown();
        ClassWideReset::ResetAll();
    }
};

TEST_F(PlayerArsenalTest, WeaponScreenWeaponsOneToThreeSitInFirearmSlotsWithTheirOwnSounds) {
    engine->BeginBuild();
    GameObject* robot = PlayerRobotTemplate::Build(scene(), nullptr, 0);
    PlayerArsenal::Arm(robot);
    engine->EndBuild();
    Frames(2);
    auto* inventory = robot->GetComponent<WeaponInventory>();
    auto* sounds = robot->GetComponent<GunsClipSoundManagerPlayer>();
    ASSERT_NE(sounds, nullptr);
    ASSERT_NE(robot->GetComponent<PlayerWeaponInput>(), nullptr);
    for (int weapon = 1; weapon <= 3; ++weapon) {
        SCOPED_TRACE("weapon " + std::to_string(weapon));
        ASSERT_TRUE(inventory->EquipSlot(weapon));
        Weapon* held = inventory->currentWeapon();
        ASSERT_NE(held, nullptr);
        // Gun names run one ahead of the slot: weapon 1 is held as "Gun2" and weapon 3 as "Gun4".
        EXPECT_EQ(held->gameObject()->name(), "Gun" + std::to_string(weapon + 1));
        EXPECT_EQ(sounds->gunSound, PlayerArsenal::SoundOf(weapon));
    }
    EXPECT_TRUE(inventory->HasSlot(WeaponInventory::kMeleeSlot));
    EXPECT_TRUE(inventory->HasSlot(4));
    EXPECT_FALSE(inventory->HasSlot(5));
    // Weapon 0 is the robot's fists: bare hands punch.
    ASSERT_TRUE(inventory->EquipSlot(WeaponInventory::kBareHands));
    // A null currentWeapon does not mean the robot cannot attack: attackWeapon still gives the
    // fists.
    EXPECT_EQ(inventory->currentWeapon(), nullptr);
    ASSERT_NE(inventory->attackWeapon(), nullptr);
    EXPECT_EQ(inventory->attackWeapon()->gameObject()->name(), "Fists");
}

}  // namespace
}  // namespace titan::test
