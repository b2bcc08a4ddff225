/*
 * Checks the scalar, angle, vector and rotation helpers and the seeded random generator. Most
 * cases sit at the edges: equal ends, zero vectors, opposite directions, angles that wrap past 360
 * and empty ranges. Results are compared with tolerances, since they come from float arithmetic.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Types.h"

namespace titan::test {
namespace {

TEST(MathfTest, ScalarHelpers) {
    // Some values by hand: Repeat(-1, 3) is -1 + 3 = 2, PingPong(3.5, 2) is on its way back at 4 -
    // 3.5 = 0.5, and InverseLerp with equal ends gives 0 instead of dividing by zero. A half turn
    // counts as +180, not -180.
    struct Case {
        const char* name;
        float actual, expected;
    } cases[] = {
        {"Lerp clamps", Mathf::Lerp(0, 10, 1.5f), 10},
        {"InverseLerp", Mathf::InverseLerp(10, 20, 15), 0.5f},
        {"InverseLerp equal ends", Mathf::InverseLerp(3, 3, 5), 0},
        {"MoveTowards stops at target", Mathf::MoveTowards(0, 1, 5), 1},
        {"MoveTowards steps", Mathf::MoveTowards(0, -10, 2), -2},
        {"Repeat negative", Mathf::Repeat(-1, 3), 2},
        {"PingPong", Mathf::PingPong(3.5f, 2), 0.5f},
        {"DeltaAngle wraps", Mathf::DeltaAngle(350, 10), 20},
        {"DeltaAngle other way", Mathf::DeltaAngle(10, 350), -20},
        {"DeltaAngle half turn", Mathf::DeltaAngle(0, 180), 180},
        {"Clamp01", Mathf::Clamp01(-3), 0},
        {"Angle", Mathf::Angle(Vec3::forward, Vec3::right), 90},
        {"Angle of zero vector", Mathf::Angle(Vec3::zero, Vec3::right), 0},
        {"SignedAngle right is positive about up", Mathf::SignedAngle(Vec3::forward, Vec3::right, Vec3::up),
         90},
        {"SignedAngle left", Mathf::SignedAngle(Vec3::forward, Vec3::left, Vec3::up), -90},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.actual, c.expected, 1e-4f) << c.name;
}

TEST(MathfTest, SmoothDampConvergesWithoutOvershoot) {
    float velocity = 0, value = 0;
    float maxSeen = 0;
    // 600 steps of 1/60 s make 10 s, far longer than the 0.3 s smoothing time. The velocity is
    // carried from call to call, so one variable must serve one value only.
    for (int i = 0; i < 600; ++i) {
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Mathf::kInfinity, 1.0f / 60.0f);
        maxSeen = std::max(maxSeen, value);
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);
    EXPECT_LE(maxSeen, 10.0f);
    // The angle version takes the short way round.
    float angleVel = 0, angle = 350;
    for (int i = 0; i < 10; ++i)
        angle = Mathf::SmoothDampAngle(angle, 10, angleVel, 0.2f, Mathf::kInfinity, 1 / 60.f);
    // From 350 to 10 the short way is 20 degrees up through 360; the long way would make the angle
    // fall.
    EXPECT_GT(angle, 350.0f);
    Vector3 vv(0), v(0);
    for (int i = 0; i < 600; ++i)
        v = Mathf::SmoothDamp(v, Vector3(1, 2, 3), vv, 0.2f, Mathf::kInfinity, 1 / 60.f);
    EXPECT_NEAR(glm::distance(v, Vector3(1, 2, 3)), 0.0f, 1e-3f);
}

TEST(MathfTest, LookRotationAndSlerp) {
    Quaternion q = Mathf::LookRotation(Vector3(1, 0, 0));
    Vector3 f = q * Vec3::forward, u = q * Vec3::up;
    EXPECT_NEAR(glm::distance(f, Vec3::right), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(u, Vec3::up), 0.0f, 1e-5f);
    Quaternion straightUp = Mathf::LookRotation(Vec3::up);  // degenerate: still a valid rotation
    EXPECT_NEAR(glm::distance(straightUp * Vec3::forward, Vec3::up), 0.0f, 1e-5f);
    // A zero vector has no direction to look in, so the identity comes back instead of NaN.
    EXPECT_EQ(Mathf::LookRotation(Vec3::zero), kIdentityRotation);
    Quaternion half = Mathf::Slerp(kIdentityRotation, Mathf::Euler(0, 90, 0), 0.5f);
    EXPECT_NEAR(Mathf::EulerAngles(half).y, 45.0f, 1e-3f);
    EXPECT_NEAR(
        Mathf::Angle(Mathf::RotateTowards(kIdentityRotation, Mathf::Euler(0, 90, 0), 30), kIdentityRotation),
        30.0f, 1e-2f);
    // Opposite vectors have a zero cross product, so the turning axis has to be chosen some other
    // way.
    Quaternion flip = Mathf::FromToRotation(Vec3::forward, Vec3::back);
    EXPECT_NEAR(glm::distance(flip * Vec3::forward, Vec3::back), 0.0f, 1e-5f);
}

TEST(RandomTest, RangesAndRepeatability) {
    Random::InitState(42);
    std::set<int> seen;
    // With three possible values, 2000 draws make missing one practically impossible.
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3) << "the integer maximum is excluded";
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(Random::Range(5, 5), 5) << "an empty range returns its minimum";
    // A reversed range also returns its first argument.
    EXPECT_EQ(Random::Range(7, 2), 7);
    // The span is 2^32 - 1, too large for a signed 32-bit int.
    Random::Range(INT32_MIN, INT32_MAX);  // no overflow
    // The extremes start swapped so that the first draw replaces them.
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        float f = Random::Range(0.0f, 1.0f);
        lo = std::min(lo, f);
        hi = std::max(hi, f);
    }
    EXPECT_GE(lo, 0.0f);
    // Unlike the integer version, the float range may return its maximum.
    EXPECT_LE(hi, 1.0f);
    EXPECT_LE(glm::length(Random::insideUnitSphere()), 1.0f);
    EXPECT_NEAR(glm::length(Random::onUnitSphere()), 1.0f, 1e-5f);

    Random::InitState(7);
    std::vector<int> first;
    for (int i = 0; i < 10; ++i)
        first.push_back(Random::Range(0, 1000));
    // The same seed must replay the same ten numbers.
    Random::InitState(7);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Random::Range(0, 1000), first[static_cast<size_t>(i)]);
}

}  // namespace
}  // namespace titan::test
