#include "combat/CrocShootingControls.h"

#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>
#include <vector>

#include "combat/ShakeObject.h"
#include "engine/core/ObjectTemplates.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "frontend/SelectionRecord.h"
#include "kits/KitFixture.h"

namespace titan::test {
namespace {

// A scorpion in open air facing +z, with a muzzle over its back, a shaking camera and two
// projectile templates that note when they were spawned.
class CrocShootingControlsTest : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        Input::Reset();
        for (auto* list : {&bullets, &missiles}) {
            const char* name = list == &bullets ? "Bullet" : "Missile";
            ObjectTemplates::Register(name, [list, name](Scene& scene, Transform* parent) {
                list->push_back(Time::time());
                return scene.CreateObject(name, parent);
            });
        }
    }
    void TearDown() override {
        Input::Reset();
        SelectionRecord::Reset();
        KitFixture::TearDown();
    }

    void Build(int mode) {
        SelectionRecord::modeNumber = mode;
        Engine::BuildScope scope(*engine);
        croc = Create("Scorpion");
        croc->transform()->SetPosition({0, 100, 0});
        auto* cc = croc->AddComponent<CharacterController>();
        cc->SetRadius(1.0f);
        cc->SetHeight(3.0f);
        controls = croc->AddComponent<CrocShootingControls>();
        GameObject* muzzle = Create("Muzzle", croc);
        muzzle->transform()->SetLocalPosition({0, 5, 1});
        controls->bullets_spawnPoints.emplace_back(muzzle->transform());
        controls->player_Bullet = "Bullet";
        controls->missile = "Missile";
        GameObject* cam = Create("Camera");
        shake = cam->AddComponent<ShakeObject>();
        controls->scorpionCam = Ref<GameObject>(cam);
    }

    std::vector<float> bullets, missiles;  // spawn times
    GameObject* croc = nullptr;
    CrocShootingControls* controls = nullptr;
    ShakeObject* shake = nullptr;
};

struct SpeedRow {
    int mode;
    float vertical;
    float ahead;  // metres in one second
    float drop;
};

class CrocSpeed : public CrocShootingControlsTest, public ::testing::WithParamInterface<SpeedRow> {};

// The downward term is gravity x frame time, moved by a frame time again (and by the mode-3
// speed): about 0.17 m a second at 60 frames, never a growing fall.
TEST_P(CrocSpeed, OneSecondOfJoystick) {
    const SpeedRow row = GetParam();
    Build(row.mode);
    Frames(1);
    const Vector3 start = croc->transform()->position();
    Input::SetAxis("Vertical", row.vertical);
    Frames(60);
    const Vector3 moved = croc->transform()->position() - start;
    EXPECT_NEAR(moved.z, row.ahead, 0.05f);
    EXPECT_NEAR(moved.x, 0.0f, 1e-4f);
    EXPECT_NEAR(-moved.y, row.drop, 0.01f);
}
INSTANTIATE_TEST_SUITE_P(
    Modes, CrocSpeed,
    ::testing::Values(SpeedRow{1, 1.0f, 7.0f, 10.0f / 60.0f}, SpeedRow{2, 1.0f, 7.0f, 10.0f / 60.0f},
                      SpeedRow{3, 1.0f, 21.0f, 30.0f / 60.0f}, SpeedRow{3, -0.5f, -10.5f, 30.0f / 60.0f},
                      SpeedRow{1, 0.0f, 0.0f, 10.0f / 60.0f}, SpeedRow{3, 0.0f, 0.0f, 30.0f / 60.0f}));

// Each gate adds its rate twice (stored once, tested once): bullets at least 0.4 s apart and
// missiles 1.0 s, each on its own clock, both from the one muzzle.
TEST_F(CrocShootingControlsTest, HeldBulletsAndMissilesFireTogetherAtTheirOwnRates) {
    Box("Ground", {0, 98, 0}, {50, 1, 50});  // under the capsule's foot, so the muzzle holds still
    Build(1);
    Frames(1);
    const Vector3 muzzle = controls->bullets_spawnPoints[0]->position();
    Input::SetButton("FireBullets", true);
    Input::SetButton("FireMissile", true);
    Seconds(4.05f);
    ASSERT_EQ(bullets.size(), 10u);
    ASSERT_EQ(missiles.size(), 4u);
    constexpr float kFrame = 1.0f / 60.0f + 1e-3f;
    for (size_t i = 1; i < bullets.size(); ++i) {
        EXPECT_GE(bullets[i] - bullets[i - 1], 0.4f - 1e-4f) << i;
        EXPECT_LT(bullets[i] - bullets[i - 1], 0.4f + kFrame) << i;
    }
    for (size_t i = 1; i < missiles.size(); ++i) {
        EXPECT_GE(missiles[i] - missiles[i - 1], 1.0f - 1e-4f) << i;
        EXPECT_LT(missiles[i] - missiles[i - 1], 1.0f + kFrame) << i;
    }
    int shots = 0;
    for (GameObject* o : scene().GetRootGameObjects())
        if (o->name() == "Bullet(Clone)" || o->name() == "Missile(Clone)") {
            EXPECT_LT(glm::length(o->transform()->position() - muzzle), 1e-3f) << o->name();
            ++shots;
        }
    EXPECT_EQ(shots, 14);
    EXPECT_EQ(shake->shakeAmount, CrocShootingControls::kBulletShake);  // the last shot was a bullet
}

TEST_F(CrocShootingControlsTest, EveryTapFiresAndHoldsTheHeldFireBack) {
    Build(1);
    Frames(1);
    for (int i = 0; i < 5; ++i) {
        controls->FireBtn();
        Frames(1);
    }
    EXPECT_EQ(bullets.size(), 5u);
    Input::SetButton("FireBullets", true);
    Frames(20);  // 0.33 s: within the 0.4 s the last tap holds back
    EXPECT_EQ(bullets.size(), 5u);
    Frames(10);
    EXPECT_EQ(bullets.size(), 6u);
}

TEST_F(CrocShootingControlsTest, TheSwingAttackSuspendsEveryControlUntilOff) {
    Build(1);
    Frames(1);
    controls->SwingPower();
    Input::SetButton("FireBullets", true);
    Input::SetAxis("Vertical", 1.0f);
    const Vector3 start = croc->transform()->position();
    Seconds(0.55f);
    EXPECT_TRUE(bullets.empty());
    EXPECT_EQ(croc->transform()->position(), start);
    Seconds(0.1f);
    EXPECT_FALSE(controls->swinganim);
    Seconds(0.5f);
    EXPECT_FALSE(bullets.empty());
}

}  // namespace
}  // namespace titan::test
