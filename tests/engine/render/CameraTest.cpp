/*
 * Checks how a camera turns world points into screen points and back, and which camera counts as
 * the main one. Screen x and y are pixels that grow to the right and upwards, and z is the depth
 * along the camera's forward. The fixture sets a 1280 by 720 screen before each test, so the
 * centre is expected at (640, 360) without opening a window.
 */
#include "engine/render/Camera.h"

#include "support/EngineFixture.h"

namespace titan::test {
namespace {

class CameraTest : public EngineFixture {
protected:
    Camera* MakeCamera(const char* name, const Vector3& position, float depth = 0.0f) {
        GameObject* o = Create(name);
        o->transform()->SetPosition(position);
        auto* cam = o->AddComponent<Camera>();
        cam->depth = depth;
        return cam;
    }
    // The screen size is static state of Camera, so it is set for each test instead of being
    // inherited from an earlier one.
    void SetUp() override {
        EngineFixture::SetUp();
        Camera::SetScreenSize(1280, 720);
    }
};

TEST_F(CameraTest, LeftHandedWorldIsUnmirroredOnScreen) {
    Camera* cam = MakeCamera("Eye", Vector3(0.0f, 0.0f, -10.0f));
    const Vector3 centre = cam->WorldToScreenPoint(Vec3::zero);
    EXPECT_NEAR(centre.x, 640.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 360.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
    // In a left-handed world with forward +Z, +X must land right of the centre. A view matrix
    // built for a right-handed world would mirror it.
    EXPECT_GT(cam->WorldToScreenPoint(Vec3::right).x, 640.0f);
    EXPECT_GT(cam->WorldToScreenPoint(Vec3::up).y, 360.0f);
    EXPECT_LT(cam->WorldToScreenPoint(Vector3(0, 0, -20)).z, 0.0f) << "behind the camera reads negative";

    // Turning right (positive yaw) brings what was on the right to the centre.
    cam->transform()->SetPosition(Vec3::zero);
    // A yaw of 90 degrees turns forward from +Z to +X, so a point 10 along +X is straight ahead at
    // depth 10.
    cam->transform()->SetEulerAngles(Vector3(0.0f, 90.0f, 0.0f));
    const Vector3 east = cam->WorldToScreenPoint(Vector3(10.0f, 0.0f, 0.0f));
    EXPECT_NEAR(east.x, 640.0f, 1e-2f);
    EXPECT_NEAR(east.z, 10.0f, 1e-3f);
    // A point ahead and to the north (+Z) is now on the left.
    EXPECT_LT(cam->WorldToScreenPoint(Vector3(10.0f, 0.0f, 3.0f)).x, 640.0f);
}

TEST_F(CameraTest, ProjectionMapsNearAndFarToDepthRange) {
    const Matrix4 p = Camera::Perspective(60.0f, 16.0f / 9.0f, 0.5f, 100.0f);
    const Vector4 nearClip = p * Vector4(0, 0, 0.5f, 1);
    const Vector4 farClip = p * Vector4(0, 0, 100.0f, 1);
    // After the division by w, z = 0.5 must give -1 and z = 100 must give 1, the OpenGL depth
    // range. Points in front have positive z here.
    EXPECT_NEAR(nearClip.z / nearClip.w, -1.0f, 1e-4f);
    EXPECT_NEAR(farClip.z / farClip.w, 1.0f, 1e-4f);
}

TEST_F(CameraTest, ScreenPointToRayAndBackAgree) {
    Camera* cam = MakeCamera("Eye", Vector3(3.0f, 2.0f, -7.0f));
    cam->transform()->SetEulerAngles(Vector3(15.0f, -30.0f, 0.0f));
    const Vector3 points[] = {{0, 0, 0}, {4, 1, 6}, {-2, 3, 1}, {3, 2, 20}};
    for (const Vector3& p : points) {
        const Vector3 s = cam->WorldToScreenPoint(p);
        ASSERT_GT(s.z, 0.0f);
        const Ray ray = cam->ScreenPointToRay(s);
        // The ray passes through the point.
        const Vector3 toPoint = p - ray.origin;
        // The direction has unit length, so the dot product is the distance along the ray to the
        // spot nearest p. That spot equals p if the ray passes through it.
        const Vector3 closest = ray.GetPoint(glm::dot(toPoint, ray.direction));
        EXPECT_NEAR(glm::distance(closest, p), 0.0f, 1e-3f) << p.x << "," << p.y << "," << p.z;
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // The way back to a point needs the depth kept in s.z; x and y alone fix just a ray.
        const Vector3 back = cam->ScreenToWorldPoint(s);
        EXPECT_NEAR(glm::distance(back, p), 0.0f, 1e-3f);
    }
    // The centre of the screen looks along the camera's forward.
    const Ray centre = cam->ScreenPointToRay(Vector2(640.0f, 360.0f));
    EXPECT_NEAR(glm::dot(centre.direction, cam->transform()->forward()), 1.0f, 1e-5f);
}

TEST_F(CameraTest, MainPrefersTaggedThenHighestDepthAndSkipsDisabled) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* low = MakeCamera("Low", Vec3::zero, -1.0f);
    Camera* high = MakeCamera("High", Vec3::zero, 3.0f);
    Camera* mid = MakeCamera("Mid", Vec3::zero, 1.0f);
    EXPECT_EQ(Camera::main(), high);
    // The list is ordered by depth (-1, 1, 3), not by creation.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{low, mid, high}));

    low->gameObject()->SetTag("MainCamera");
    // The tag outranks depth: low at -1 beats high at 3.
    EXPECT_EQ(Camera::main(), low);
    low->SetEnabled(false);
    EXPECT_EQ(Camera::main(), high);
    high->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), mid);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{mid}));
}

}  // namespace
}  // namespace titan::test
