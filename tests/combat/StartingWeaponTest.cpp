/*
 * Plays the hand-over from the weapon screen to a level: a weapon is chosen, the scene changes, a
 * robot is armed and its equipped slot is read. The choice travels in the static
 * GunSelection::instance, so class-wide state is reset around each test. LeaveWeaponScreenOn has
 * to come before LevelStartSlot, which reads the slot after the robot's first two frames.
 */
#include <gtest/gtest.h>

#include <string>

#include "combat/PlayerWeaponInput.h"
#include "content/combat/PlayerArsenal.h"
#include "content/player/PlayerRobotTemplate.h"
#include "engine/core/ClassWideReset.h"
#include "engine/core/SceneManager.h"
#include "frontend/GunSelection.h"
#include "kits/KitFixture.h"
#include "kits/shooter/WeaponInventory.h"

namespace titan::test {
namespace {

constexpr const char* kLevel = "Starting weapon level";

class StartingWeaponTest : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        ClassWideReset::ResetAll();
        // The level's build adds nothing, so the robot spawned by the test meets no other level
        // content.
        SceneManager::Register(kLevel, [](SceneBuild&) {});
    }
    void TearDown() override {
        KitFixture::TearDown();
        ClassWideReset::ResetAll();
    }

    // The weapon screen left with Next on `gunCounter`, then the level scene loaded in its place.
    void LeaveWeaponScreenOn(int gunCounter) {
        auto* screen = Create("GunSelection")->AddComponent<GunSelection>();
        Frames(1);
        screen->GunCounter = gunCounter;
        screen->next();
        SceneManager::LoadScene(kLevel);
        Frames(1);
    }

    // The robot's equipped slot after its first frames in the level.
    int LevelStartSlot() {
        GameObject* robot = PlayerRobotTemplate::Spawn(scene(), {0, 0, 0}, kIdentityRotation);
        PlayerArsenal::Arm(robot);
        Frames(2);
        return robot->GetComponent<WeaponInventory>()->currentSlot();
    }
};

TEST_F(StartingWeaponTest, TheLevelStartsWithTheWeaponChosenOnTheGoneWeaponScreen) {
    const int ownStart = WeaponInventory::kBareHands;  // what the robot's inventory equips by itself
    struct Case {
        int gunCounter;
        int slot;
    };
    // Counter 4 lies past the three firearms, so the robot keeps its own start, which is the same
    // bare hands that 0 asks for.
    const Case cases[] = {{0, WeaponInventory::kBareHands}, {1, 1}, {2, 2}, {3, 3}, {4, ownStart}};
    for (const Case& c : cases) {
        SCOPED_TRACE("GunCounter " + std::to_string(c.gunCounter));
        LeaveWeaponScreenOn(c.gunCounter);
        ASSERT_EQ(scene().name(), kLevel);
        ASSERT_TRUE(GunSelection::instance) << "the choice outlives the weapon screen";
        // The cases run without a reset between them, so this also shows that a later choice
        // replaces the earlier one.
        EXPECT_EQ(GunSelection::instance->GunCounter, c.gunCounter);
        EXPECT_EQ(LevelStartSlot(), c.slot);
    }
}

TEST_F(StartingWeaponTest, WithNoWeaponScreenOnRecordTheInventoryChooses) {
    ASSERT_FALSE(GunSelection::instance);
    EXPECT_EQ(LevelStartSlot(), WeaponInventory::kBareHands) << "no firearm that was not chosen";
}

}  // namespace
}  // namespace titan::test
