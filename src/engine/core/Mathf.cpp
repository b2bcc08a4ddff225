/*
 * Scalar, vector and rotation helpers that hold no state of their own; the spring functions update
 * the caller's velocity, and their short overloads read the frame time. The scalar angle functions
 * reduce a difference to the short way round with DeltaAngle, then hand over to linear arithmetic.
 * Several vector and quaternion functions test for degenerate input first and return the input,
 * zero or identity instead of dividing by a vanishing length.
 */
#include "engine/core/Mathf.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Types.h"

namespace titan {

float Mathf::Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
}
int Mathf::Clamp(int value, int min, int max) {
    return value < min ? min : (value > max ? max : value);
}
float Mathf::Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}
float Mathf::Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
float Mathf::LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

float Mathf::InverseLerp(float a, float b, float value) {
    // Equal ends would divide by zero.
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    // Returning target itself ends the motion exactly, with no rounding error and no stepping back
    // and forth around it.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::Repeat(float t, float length) {
    if (length == 0.0f) return 0.0f;
    // floor rounds down, so negative input wraps upwards: Repeat(-30, 360) is -30 + 360 = 330. The
    // clamp absorbs rounding that would land just outside the range.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    // One full cycle is there and back, hence twice the length: PingPong(7, 5) keeps t at 7 and
    // returns 5 - 2 = 3.
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // From 10 to 350 the wrapped difference is 340, which becomes -20; exactly 180 stays positive.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // Aiming at current + delta rather than target keeps to the short way round. The result is not
    // wrapped: from 350 towards 10 with a step of 15 it is 365.
    return MoveTowards(current, current + delta, maxDelta);
}

// Critically damped spring (Game Programming Gems 4, 1.10).
float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // The floor keeps omega finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    if (deltaTime <= 0.0f) return current;
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the distance the spring sees limits its speed. The target is then moved to match,
    // which is why originalTo keeps the real one for the overshoot test.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Never overshoot the target.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        // output was just set to originalTo, so this leaves the velocity at zero and the next call
        // starts from rest.
        velocity = (output - originalTo) / deltaTime;
    }
    return output;
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime) {
    return SmoothDamp(current, target, velocity, smoothTime, kInfinity, Time::deltaTime());
}

float Mathf::SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                             float deltaTime) {
    // Moves the target to within half a turn of current, so the linear spring takes the short way.
    // The result may lie outside [0, 360).
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

float Mathf::SmoothDampAngle(float current, float target, float& velocity, float smoothTime) {
    return SmoothDampAngle(current, target, velocity, smoothTime, kInfinity, Time::deltaTime());
}

bool Mathf::Approximately(float a, float b) {
    // The tolerance grows with the larger magnitude but never drops below 1e-6: near 1000 it is
    // about 0.001.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}

float Mathf::Sign(float value) {
    return value >= 0.0f ? 1.0f : -1.0f;
}

Vector3 Mathf::Lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * Clamp01(t);
}

Vector3 Mathf::MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
    Vector3 delta = target - current;
    float dist = glm::length(delta);
    if (dist <= maxDistance || dist == 0.0f) return target;
    return current + delta / dist * maxDistance;
}

Vector3 Mathf::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                          float maxSpeed, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    if (deltaTime <= 0.0f) return current;
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // Clamps the length of the whole offset, not each axis, so the direction of travel is kept.
    Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    Vector3 clampedTarget = current - change;
    Vector3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    Vector3 output = clampedTarget + (change + temp) * exp;
    // A positive dot product means output lies beyond target along the direction of travel.
    if (glm::dot(target - current, output - target) > 0.0f) {
        output = target;
        velocity = (output - target) / deltaTime;
    }
    return output;
}

Vector3 Mathf::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                          float smoothTime) {
    return SmoothDamp(current, target, velocity, smoothTime, kInfinity, Time::deltaTime());
}

float Mathf::Angle(const Vector3& from, const Vector3& to) {
    float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the quotient slightly past 1, where acos returns NaN.
    float cosine = Clamp(glm::dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(cosine) * kRad2Deg;
}

float Mathf::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    float angle = Angle(from, to);
    // For parallel or opposite vectors the cross product is zero and Sign gives 1, so opposite
    // vectors yield +180.
    float sign = Sign(glm::dot(axis, glm::cross(from, to)));
    return angle * sign;
}

Vector3 Mathf::ClampMagnitude(const Vector3& v, float maxLength) {
    float sq = glm::dot(v, v);
    // Comparing squares avoids the root for vectors already short enough; an infinite maxLength
    // returns v unchanged.
    if (sq > maxLength * maxLength && sq > 0.0f) return v / std::sqrt(sq) * maxLength;
    return v;
}

Vector3 Mathf::ProjectOnPlane(const Vector3& v, const Vector3& normal) {
    float sq = glm::dot(normal, normal);
    if (sq < 1e-12f) return v;
    // Dividing by the squared length means normal need not be a unit vector.
    return v - normal * (glm::dot(v, normal) / sq);
}

Vector3 Mathf::Normalized(const Vector3& v) {
    float len = glm::length(v);
    // Very short vectors become exactly zero, which lets the rotation builders below compare the
    // result with Vec3::zero.
    return len > 1e-5f ? v / len : Vec3::zero;
}

float Mathf::Distance(const Vector3& a, const Vector3& b) {
    return glm::length(a - b);
}

Quaternion Mathf::Euler(float x, float y, float z) {
    Quaternion qx = glm::angleAxis(x * kDeg2Rad, Vec3::right);
    Quaternion qy = glm::angleAxis(y * kDeg2Rad, Vec3::up);
    Quaternion qz = glm::angleAxis(z * kDeg2Rad, Vec3::forward);
    // The rightmost factor acts first. EulerAngles extracts its angles for this order, so the two
    // must change together.
    return qy * qx * qz;
}

Quaternion Mathf::Euler(const Vector3& degrees) {
    return Euler(degrees.x, degrees.y, degrees.z);
}

namespace {
float Wrap360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0.0f) r += 360.0f;
    // Values a hair below a full turn snap to 0, so a tiny negative angle does not come back as
    // 359.9999.
    if (r >= 360.0f - 1e-4f) r = 0.0f;
    return r;
}
}  // namespace

// M = Ry * Rx * Rz. Row/column indices below are mathematical (glm stores columns).
Vector3 Mathf::EulerAngles(const Quaternion& q) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    auto at = [&](int row, int col) { return m[col][row]; };
    // In this matrix the element at row 1, column 2 is -sin(x). The clamp keeps rounding from
    // taking asin out of its domain.
    float sx = Clamp(-at(1, 2), -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // Near x = 90 or -90 degrees cos(x) vanishes, and with it both arguments of each atan2 below,
    // so y and z can no longer be told apart.
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // Gimbal lock: fold the whole turn into y.
        y = std::atan2(-at(2, 0), at(0, 0));
        z = 0.0f;
    }
    return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Quaternion Mathf::AngleAxis(float degrees, const Vector3& axis) {
    Vector3 n = Normalized(axis);
    if (n == Vec3::zero) return kIdentityRotation;
    return glm::angleAxis(degrees * kDeg2Rad, n);
}

Quaternion Mathf::LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 z = Normalized(forward);
    if (z == Vec3::zero) return kIdentityRotation;
    Vector3 x = glm::cross(up, z);
    if (glm::dot(x, x) < 1e-10f) {
        // Looking straight along the up vector: pick any side axis.
        x = glm::cross(std::fabs(z.y) < 0.9f ? Vec3::up : Vec3::right, z);
    }
    // The cross product has unit length only when up is perpendicular to z, so it is normalised
    // before y is built from it.
    x = glm::normalize(x);
    Vector3 y = glm::cross(z, x);
    glm::mat3 m(x, y, z);
    return glm::normalize(glm::quat_cast(m));
}

Quaternion Mathf::FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = Normalized(from), b = Normalized(to);
    if (a == Vec3::zero || b == Vec3::zero) return kIdentityRotation;
    float d = glm::dot(a, b);
    if (d > 0.999999f) return kIdentityRotation;
    // For opposite directions both the cross product and 1 + d vanish. Any perpendicular axis
    // serves for the half turn; the second choice covers a lying along Vec3::right.
    if (d < -0.999999f) {
        Vector3 axis = glm::cross(Vec3::right, a);
        if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(Vec3::up, a);
        return glm::angleAxis(kPi, glm::normalize(axis));
    }
    Vector3 axis = glm::cross(a, b);
    // (1 + d, a x b) points the same way as the half-angle quaternion, so normalising is enough
    // and no trigonometry is needed. At 90 degrees d is 0 and w becomes 1 / sqrt(2), the cosine of
    // 45 degrees.
    return glm::normalize(Quaternion(1.0f + d, axis.x, axis.y, axis.z));
}

Quaternion Mathf::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::normalize(glm::slerp(a, b, Clamp01(t)));
}

Quaternion Mathf::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Clamp01(t);
    // q and -q are the same rotation; flipping b when the dot product is negative blends along the
    // shorter arc.
    Quaternion target = glm::dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(Quaternion(a.w + (target.w - a.w) * t, a.x + (target.x - a.x) * t,
                                     a.y + (target.y - a.y) * t, a.z + (target.z - a.z) * t));
}

float Mathf::Angle(const Quaternion& a, const Quaternion& b) {
    // The absolute value makes q and -q count as equal, and the cap at 1 keeps acos in its domain.
    float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quaternion Mathf::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    // Angle reports nearly equal rotations as 0, so this both avoids the division and settles
    // exactly on to.
    if (angle == 0.0f) return to;
    return glm::normalize(glm::slerp(from, to, std::min(1.0f, maxDegrees / angle)));
}

}  // namespace titan
