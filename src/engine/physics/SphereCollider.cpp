/*
 * A sphere collider centred on its local origin, whose Bullet shape and closest-point query share
 * one scaled radius so that they agree.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "engine/core/ClassBinder.h"
#include "engine/core/Types.h"

namespace titan {

TITAN_DEFINE_COMPONENT(SphereCollider)

namespace {
// Radius 0.5 under scale (1, 2, 3) becomes 1.5; the floor keeps a zero radius usable.
float ScaledRadius(float r, const Vector3& scale) {
    return std::max(r * std::max({scale.x, scale.y, scale.z}), 1e-4f);
}
}  // namespace

void SphereCollider::Bind(ClassBinder<SphereCollider>& b) {
    b.Property("radius", &SphereCollider::radius, &SphereCollider::SetRadius);
}

void SphereCollider::SetRadius(float r) {
    radius_ = std::max(r, 0.0f);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vector3& scale) const {
    return std::make_unique<btSphereShape>(ScaledRadius(radius_, scale));
}

Vector3 SphereCollider::ClosestPointInFrame(const Vector3& p, const Vector3& scale) const {
    const float r = ScaledRadius(radius_, scale);
    const float d = glm::length(p);
    // Inside points return unchanged; outside ones are pulled onto the surface, where d exceeds a
    // positive r, so the division is sound.
    return d <= r ? p : p * (r / d);
}

}  // namespace titan
