#include <gtest/gtest.h>

#include <algorithm>

#include "combat/AbilitiesHandler.h"
#include "combat/CrocShootingControls.h"
#include "content/player/ScorpionTemplate.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Mathf.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "kits/KitFixture.h"

namespace titan::test {
namespace {

// The scorpion form from its template, switched on over flat ground.
class ScorpionTest : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        AnimationSystem::Install(*engine);
        Box("Ground", {0, -0.5f, 0}, {200, 1, 200});
        croc = ScorpionTemplate::Build(scene(), 0, nullptr);
        croc->SetActive(true);
        Frames(5);
    }
    void TearDown() override {
        Input::Reset();
        KitFixture::TearDown();
    }
    Transform* Part(const char* path) const { return croc->transform()->Find(path); }

    GameObject* croc = nullptr;
};

// The tail carries the guns: they point ahead and a little down, at the ground in front.
TEST_F(ScorpionTest, TheTailAimsTheGunsAhead) {
    auto* controls = croc->GetComponent<CrocShootingControls>();
    ASSERT_EQ(controls->bullets_spawnPoints.size(), 1u);
    Transform* muzzle = controls->bullets_spawnPoints[0].get();
    ASSERT_NE(muzzle, nullptr);
    const Vector3 aim = muzzle->forward();
    EXPECT_GT(aim.z, 0.9f);
    EXPECT_LT(aim.y, 0.0f);
    EXPECT_GT(muzzle->position().y, 4.0f);  // over the back, clear of the body
}

TEST_F(ScorpionTest, LegsStepOnlyWhileItWalks) {
    Transform* leg = Part("Model/LegL0");
    ASSERT_NE(leg, nullptr);
    const Quaternion standing = leg->localRotation();
    Frames(30);
    EXPECT_LT(Mathf::Angle(leg->localRotation(), standing), 0.5f);
    Input::SetAxis("Vertical", 1.0f);
    float most = 0.0f;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        most = std::max(most, Mathf::Angle(leg->localRotation(), standing));
    }
    EXPECT_GT(most, 10.0f);
}

// The leap rises for its set time, then the landing brings it down through its controller onto
// the ground, collider back on.
TEST_F(ScorpionTest, TheLeapComesBackDownOntoTheGround) {
    auto* leap = croc->GetComponent<AbilitiesHandler>();
    const float ground = croc->transform()->position().y;
    leap->SwingFunction();
    EXPECT_FALSE(croc->GetComponent<Collider>()->enabled());
    Seconds(leap->defaultSwingTime);
    EXPECT_GT(croc->transform()->position().y - ground, 5.0f);
    Seconds(2.0f);
    EXPECT_NEAR(croc->transform()->position().y, ground, 0.05f);
    EXPECT_TRUE(croc->GetComponent<Collider>()->enabled());
}

}  // namespace
}  // namespace titan::test
