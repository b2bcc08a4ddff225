/*
 * Checks that an orbiting camera can be aimed so that a world point lies on its centre line. Each
 * point is checked right after AimAt and again after a frame, because the camera's own update
 * could undo the aim.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Mathf.h"
#include "kits/KitFixture.h"
#include "kits/shooter/ThirdPersonCamera.h"

namespace titan::test {
namespace {

// The distance from `point` to the camera's centre line.
float MissBy(const Transform& cam, const Vector3& point) {
    const Vector3 to = point - cam.position();
    // Taking away the part of `to` along forward leaves the sideways miss. This needs a
    // unit-length forward, and a point straight behind also scores zero, hence the separate
    // dot-product check in the test.
    return glm::length(to - cam.forward() * glm::dot(to, cam.forward()));
}

class OrbitAimTest : public KitFixture {};

TEST_F(OrbitAimTest, AimingPutsThePointOnTheCrosshairLineAboveBelowAndBehind) {
    GameObject* target = Create("Robot");
    GameObject* camObject = Create("Cam");
    auto* orbit = camObject->AddComponent<ThirdPersonCamera>();
    orbit->target = target->transform();
    orbit->pivotHeight = 1.6f;
    orbit->distance = 8.5f;
    orbit->shoulderOffset = 1.6f;
    Frames(1);
    const Vector3 points[] = {{0, 0.9f, 14}, {-10, 0.2f, -6}, {3, 6, 9}, {20, -1, 0}};
    for (const Vector3& p : points) {
        SCOPED_TRACE(std::to_string(p.x) + " " + std::to_string(p.y) + " " + std::to_string(p.z));
        orbit->AimAt(p);
        EXPECT_LT(MissBy(*camObject->transform(), p), 0.05f);
        Frames(1);  // and it holds through the camera's own update
        EXPECT_LT(MissBy(*camObject->transform(), p), 0.05f);
        EXPECT_GT(glm::dot(p - camObject->transform()->position(), camObject->transform()->forward()), 0.0f)
            << "in front, not behind";
    }
}

}  // namespace
}  // namespace titan::test
