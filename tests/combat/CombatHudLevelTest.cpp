/*
 * Loads the real GamePlay_City scene through SceneManager and builds the combat HUD on the canvas
 * and robot found in it. The result is checked against what the level already holds: its own
 * grenade button is reused, and the robot ends up with a single weapon input. The mode is put in
 * SelectionRecord before the load starts, and the load has to finish before GameManager::instance
 * and the HUD canvas are looked up.
 */
#include <gtest/gtest.h>

#include "combat/GrenadeHandlerScript.h"
#include "combat/PlayerWeaponInput.h"
#include "content/ContentRegistry.h"
#include "content/combat/CombatHud.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/ClassWideReset.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/HoldButton.h"
#include "engine/ui/Text.h"
#include "frontend/SelectionRecord.h"
#include "play/GameManager.h"
#include "support/EngineFixture.h"

namespace titan::test {
namespace {

// The combat pieces on the real level scene's HUD and robot.
class CombatHudLevelTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine->AddSystem(physics);
        ClassWideReset::ResetAll();
        Prefs::Reset();
        ContentRegistry::RegisterAll();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        ClassWideReset::ResetAll();
        SelectionRecord::Reset();
        Prefs::Reset();
    }
    PhysicsSystem physics;
};

TEST_F(CombatHudLevelTest, TheLevelsGrenadeButtonGetsTheCounterAndTheRobotIsArmedOnce) {
    SelectionRecord::modeNumber = 1;
    AsyncOperation load = SceneManager::LoadSceneAsync("GamePlay_City");
    ASSERT_TRUE(load.valid());
    // Gives the load at most 30 frames, so one that never finishes fails at the assertion below
    // instead of hanging the test run.
    for (int i = 0; i < 30 && !load.isDone(); ++i)
        Frames(1);
    ASSERT_TRUE(load.isDone());
    Frames(2);
    GameManager* gm = GameManager::instance.get();
    ASSERT_NE(gm, nullptr);
    GameObject* hud = GameObject::Find("HUD Canvas");
    ASSERT_NE(hud, nullptr);
    GameObject* robot = gm->PlayerRobot.get();
    ASSERT_NE(robot, nullptr);

    CombatHud::Pieces p = CombatHud::Build(*SceneManager::GetActiveScene(), hud, robot);
    Frames(2);
    ASSERT_NE(p.grenadeButton, nullptr);
    int grenadeButtons = 0;
    // Passing true also counts inactive buttons, so a second grenade button hidden somewhere under
    // the canvas would still fail the count.
    for (HoldButton* b : hud->GetComponentsInChildren<HoldButton>(true))
        if (b->buttonName == "Grenade") ++grenadeButtons;
    EXPECT_EQ(grenadeButtons, 1) << "the level's own grenade button carries the counter";
    EXPECT_EQ(p.grenadeButton->transform()->parent()->gameObject()->name(), CombatHud::kControlsName);
    ASSERT_NE(p.switchButton, nullptr);
    EXPECT_EQ(p.switchButton->transform()->parent()->gameObject()->name(), CombatHud::kControlsName);
    EXPECT_EQ(GrenadeHandlerScript::Instance.get(), p.grenades);
    EXPECT_EQ(p.grenadeCounter->text, "2");
    // Counts the components instead of fetching one, because GetComponent would not reveal a
    // duplicate input.
    EXPECT_EQ(robot->GetComponents<PlayerWeaponInput>().size(), 1u);
    EXPECT_FALSE(p.offer->activeSelf());
}

}  // namespace
}  // namespace titan::test
