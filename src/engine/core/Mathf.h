/*
 * Declares a static-only toolbox of scalar, vector and quaternion maths that works on plain
 * values. Overloads share a name across float, Vector3 and Quaternion, so the argument types
 * choose the version. The motion functions are meant to be called repeatedly, feeding each result
 * back in as the next current value.
 */
#pragma once

#include <limits>

#include "engine/core/VectorTypes.h"

namespace titan {

// Game-engine maths with the usual meanings. Angles are in degrees unless a name says otherwise.
class Mathf {
public:
    static constexpr float kPi = 3.14159265358979f;
    static constexpr float kDeg2Rad = kPi / 180.0f;
    static constexpr float kRad2Deg = 180.0f / kPi;
    // The short SmoothDamp overloads pass this as maxSpeed, which leaves the speed unlimited.
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Expects min <= max; with the bounds swapped the result is one of the two bounds whatever the
    // value. NaN passes through unchanged.
    static float Clamp(float value, float min, float max);
    static int Clamp(int value, int min, int max);
    static float Clamp01(float value);
    static float Lerp(float a, float b, float t);  // t clamped to [0, 1]
    static float LerpUnclamped(float a, float b, float t);
    // The ends may be in descending order: InverseLerp(10, 0, 2.5) is 0.75.
    static float InverseLerp(float a, float b, float value);
    // A negative maxDelta moves away from target.
    static float MoveTowards(float current, float target, float maxDelta);
    static float Repeat(float t, float length);
    static float PingPong(float t, float length);
    static float DeltaAngle(float current, float target);  // shortest signed difference, (-180, 180]
    static float LerpAngle(float a, float b, float t);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    // velocity is state owned by the caller: each call reads and rewrites it, so keep one variable
    // per smoothed value and pass it again on the next call. A deltaTime of zero or less returns
    // current and leaves velocity alone.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime);
    static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                                 float maxSpeed, float deltaTime);
    static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime);
    static bool Approximately(float a, float b);
    static float Sign(float value);  // 1 for zero and positive values, as game code expects

    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance);
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                              float smoothTime, float maxSpeed, float deltaTime);
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                              float smoothTime);
    static float Angle(const Vector3& from, const Vector3& to);  // unsigned, [0, 180]
    // Positive when the cross product of from and to points to the same side as axis.
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength);
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal);
    static Vector3 Normalized(const Vector3& v);  // zero stays zero
    static float Distance(const Vector3& a, const Vector3& b);

    // Rotation about Z, then X, then Y (each about the fixed axes).
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& degrees);
    // The inverse of Euler, each angle in [0, 360).
    static Vector3 EulerAngles(const Quaternion& q);
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    // A zero forward gives the identity rotation; up only needs to be roughly upward, since the
    // final up axis is rebuilt perpendicular to forward.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vec3::up);
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);  // t clamped
    // Blends the components and renormalises, so unlike Slerp the turning speed is not constant
    // over t.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
    static float Angle(const Quaternion& a, const Quaternion& b);
};

}  // namespace titan
