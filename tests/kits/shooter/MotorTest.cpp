#include <gtest/gtest.h>

#include "engine/core/Mathf.h"
#include "engine/physics/CharacterController.h"
#include "kits/KitFixture.h"
#include "kits/shooter/ShooterMotor.h"

namespace titan::test {
namespace {

class MotorTest : public KitFixture {
protected:
    // A walker (a 2 m capsule centred on its origin) on a wide floor, with a long wall 10 m ahead
    // (long enough that sliding along it never reaches its end).
    void Build() {
        Box("Ground", {0, -0.5f, 0}, {2000, 1, 2000});
        Box("Wall", {0, 5, 10.5f}, {2000, 10, 1});
        walker = Create("Walker");
        walker->transform()->SetPosition({0, 1.1f, 0});
        walker->AddComponent<CharacterController>();
        motor = walker->AddComponent<ShooterMotor>();
    }
    GameObject* walker = nullptr;
    ShooterMotor* motor = nullptr;
};

// Long frames (the engine caps a frame at a third of a second) must not let it tunnel either.
class MotorFrameTest : public MotorTest, public ::testing::WithParamInterface<float> {};

TEST_P(MotorFrameTest, NeitherWalksThroughTheWallNorFallsThroughTheFloor) {
    Build();
    motor->alwaysRun = true;
    Input::SetAxis("Vertical", 1.0f);
    for (int i = 0; i < 400; ++i)
        engine->Frame(GetParam());
    Vector3 p = walker->transform()->position();
    EXPECT_LT(p.z, 10.0f - 0.5f + 0.01f) << "walked into the wall";
    EXPECT_GT(p.z, 9.0f) << "never reached the wall";
    EXPECT_NEAR(p.y, 1.0f, 0.1f) << "left the floor";
    EXPECT_TRUE(walker->GetComponent<CharacterController>()->isGrounded());
}

INSTANTIATE_TEST_SUITE_P(FrameLengths, MotorFrameTest, ::testing::Values(1.0f / 60.0f, 0.1f, 1.0f));

// Walking at an angle into a long wall: the robot slides along it and never ends up inside.
TEST_F(MotorTest, SlidesAlongTheWallWithoutEnteringIt) {
    Build();
    Input::SetAxis("Vertical", 1.0f);
    Input::SetAxis("Horizontal", 0.3f);
    for (int i = 0; i < 400; ++i) {
        Frames(1);
        ASSERT_LT(walker->transform()->position().z, 9.51f) << "frame " << i;
    }
    EXPECT_GT(walker->transform()->position().x, 5.0f);
}

TEST_F(MotorTest, FallsOntoTheFloorUnderGravity) {
    Build();
    walker->transform()->SetPosition({0, 6, 0});
    Seconds(2.0f);
    EXPECT_NEAR(walker->transform()->position().y, 1.0f, 0.1f);
    EXPECT_TRUE(walker->GetComponent<CharacterController>()->isGrounded());
}

TEST_F(MotorTest, MovesRelativeToTheCameraAndTurnsTowardTheMove) {
    Build();
    GameObject* cam = Create("Camera");
    cam->transform()->SetRotation(Mathf::Euler(20, 90, 0));  // looking along +X, tilted down
    motor->cameraTransform = cam->transform();
    Input::SetAxis("Vertical", 1.0f);
    Seconds(1.0f);
    Vector3 p = walker->transform()->position();
    EXPECT_NEAR(p.x, motor->walkSpeed, 0.5f);
    EXPECT_NEAR(p.z, 0.0f, 0.05f);
    EXPECT_NEAR(Mathf::Angle(walker->transform()->forward(), Vec3::right), 0.0f, 1.0f);
}

TEST_F(MotorTest, AimingFacesTheCameraWhileStrafing) {
    Build();
    GameObject* cam = Create("Camera");
    cam->transform()->SetRotation(Mathf::Euler(0, -90, 0));
    motor->cameraTransform = cam->transform();
    motor->aiming = true;
    Input::SetAxis("Horizontal", 1.0f);  // right of a camera facing -X is +Z
    Seconds(1.0f);
    EXPECT_GT(walker->transform()->position().z, 5.0f);
    EXPECT_NEAR(Mathf::Angle(walker->transform()->forward(), Vec3::left), 0.0f, 1.0f);
}

TEST_F(MotorTest, RunningIsFasterThanWalking) {
    Build();
    Input::SetAxis("Horizontal", 1.0f);
    Seconds(0.5f);
    float walked = walker->transform()->position().x;
    Input::SetButton("Run", true);
    Seconds(0.5f);
    float ran = walker->transform()->position().x - walked;
    EXPECT_NEAR(walked, motor->walkSpeed * 0.5f, 0.3f);
    EXPECT_NEAR(ran, motor->runSpeed * 0.5f, 0.3f);
}

}  // namespace
}  // namespace titan::test
