/*
 * Turns a size and a scale into a Bullet box shape, and clamps points to the same box in its own
 * frame. Setting the size stores absolute values and then reports the change through ShapeChanged.
 */
#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "engine/core/ClassBinder.h"
#include "engine/physics/BulletConvert.h"

namespace titan {

TITAN_DEFINE_COMPONENT(BoxCollider)

void BoxCollider::Bind(ClassBinder<BoxCollider>& b) {
    b.Property("size", &BoxCollider::size, &BoxCollider::SetSize);
}

void BoxCollider::SetSize(const Vector3& s) {
    size_ = glm::abs(s);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vector3& scale) const {
    // The minimum keeps a flat box, such as size y = 0, from having zero thickness.
    const Vector3 half = glm::max(size_ * scale * 0.5f, Vector3(1e-4f));
    auto shape = std::make_unique<btBoxShape>(bt::ToBt(half));
    // Bullet's default margin would round off thin walls and planks.
    const float smallest = std::min({half.x, half.y, half.z});
    if (smallest < 0.2f) {
        shape = std::make_unique<btBoxShape>(btVector3(0, 0, 0));
        shape->setMargin(std::max(smallest * 0.2f, 1e-4f));
        // Bullet adds the margin around these dimensions, so it comes off here: smallest 0.05
        // gives margin 0.01 and inner 0.04.
        shape->setImplicitShapeDimensions(bt::ToBt(half) - btVector3(1, 1, 1) * shape->getMargin());
    }
    return shape;
}

Vector3 BoxCollider::ClosestPointInFrame(const Vector3& p, const Vector3& scale) const {
    const Vector3 half = size_ * scale * 0.5f;
    return glm::clamp(p, -half, half);
}

}  // namespace titan
