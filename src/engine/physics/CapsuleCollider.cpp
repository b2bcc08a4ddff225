/*
 * Builds Bullet capsules along X, Y or Z and finds the closest point on them, both from the same
 * scaled radius and half segment so that shape and query agree. Radius and height are clamped to
 * zero or more, while an invalid direction is logged and changes nothing.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Types.h"

namespace titan {

TITAN_DEFINE_COMPONENT(CapsuleCollider)

void CapsuleCollider::Bind(ClassBinder<CapsuleCollider>& b) {
    b.Property("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius);
    b.Property("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight);
    b.Property("direction", &CapsuleCollider::direction, &CapsuleCollider::SetDirection);
}

void CapsuleCollider::SetRadius(float r) {
    radius_ = std::max(r, 0.0f);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
    height_ = std::max(h, 0.0f);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    if (axis < 0 || axis > 2) {
        Log::Error("CapsuleCollider direction must be 0, 1 or 2, not " + std::to_string(axis));
        return;
    }
    direction_ = axis;
    ShapeChanged();
}

void CapsuleCollider::Scaled(float radius, float height, int axis, const Vector3& scale, float& r,
                             float& halfSegment) {
    const float along = scale[axis];
    // The cross-section stays round, so the larger of the two sideways scales wins.
    const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    r = std::max(radius * across, 1e-4f);
    // The caps are part of the height: radius 0.5, height 2 and scale 1 give 1 - 0.5 = 0.5. A
    // height below two radii gives 0, which is a sphere.
    halfSegment = std::max(height * along * 0.5f - r, 0.0f);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vector3& scale) const {
    float r, half;
    Scaled(radius_, height_, direction_, scale, r, half);
    // Bullet takes the distance between the cap centers here, not the full height.
    if (direction_ == 0) return std::make_unique<btCapsuleShapeX>(r, half * 2.0f);
    if (direction_ == 2) return std::make_unique<btCapsuleShapeZ>(r, half * 2.0f);
    return std::make_unique<btCapsuleShape>(r, half * 2.0f);
}

Vector3 CapsuleCollider::ClosestPointInFrame(const Vector3& p, const Vector3& scale) const {
    float r, half;
    Scaled(radius_, height_, direction_, scale, r, half);
    Vector3 onAxis(0.0f);
    onAxis[direction_] = std::clamp(p[direction_], -half, half);
    const Vector3 d = p - onAxis;
    const float len = glm::length(d);
    // r is at least 1e-4, so len is above zero whenever the division runs.
    return len <= r ? p : onAxis + d * (r / len);
}

}  // namespace titan
