/*
 * Keeps a collider's Bullet shape and its place in the physics world in step with its settings.
 * The shape is built on first use from the subclass's CreateShape and cached with the scale it was
 * made for. While the collider is in a world, a change that matters there goes through
 * RefreshCollider; outside one the setters store the value, and a geometry change also drops the
 * cached shape.
 */
#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace titan {

TITAN_DEFINE_COMPONENT(Collider)

Collider::Collider() = default;
// Defined here because unique_ptr needs the complete btCollisionShape to delete it, and the header
// only forward-declares it.
Collider::~Collider() = default;

void Collider::Bind(ClassBinder<Collider>& b) {
    b.Property("isTrigger", &Collider::isTrigger, &Collider::SetIsTrigger);
    b.Property("center", &Collider::center, &Collider::SetCenter);
    b.Property("enabled", &Collider::enabled, &Collider::SetEnabled);
}

void Collider::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    if (world_) world_->RefreshCollider(*this);
}

// New rules only apply to new broadphase pairs: re-adding the shape makes Bullet ask again.
void Collider::SetTriggerLayers(int layerMask) {
    if (layerMask == triggerLayers_) return;
    triggerLayers_ = layerMask;
    // The mask matters only to triggers, so a solid collider just stores it; turning it into a
    // trigger refreshes it anyway.
    if (world_ && isTrigger_) world_->RefreshCollider(*this);
}

void Collider::SetTriggerMeetsStatic(bool meets) {
    if (meets == triggerMeetsStatic_) return;
    triggerMeetsStatic_ = meets;
    if (world_ && isTrigger_) world_->RefreshCollider(*this);
}

void Collider::SetTriggerMeetsTriggers(bool meets) {
    if (meets == triggerMeetsTriggers_) return;
    triggerMeetsTriggers_ = meets;
    if (world_ && isTrigger_) world_->RefreshCollider(*this);
}

void Collider::SetCenter(const Vector3& c) {
    center_ = c;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    // In a world the old shape stays for now, since a Bullet body may still point to it;
    // PrepareAttach drops it when asked to rebuild.
    if (world_)
        world_->RefreshCollider(*this);
    else
        shape_.reset();
}

Rigidbody* Collider::attachedRigidbody() const {
    if (body_) return body_->rigidbody;
    return gameObject() ? gameObject()->GetComponentInParent<Rigidbody>() : nullptr;
}

void Collider::SetBody(PhysicsWorldKey, PhysicsBody* body, bool merged) {
    body_ = body;
    // Without a body the flag is forced to false, so a detached collider never reports itself as
    // merged.
    merged_ = body && merged;
}

void Collider::PrepareAttach(PhysicsWorldKey, bool rebuildShape) {
    if (rebuildShape) shape_.reset();
    shape();  // built for the current scale
    parentWhenAttached_ = transform()->parent();
}

bool Collider::ParentChanged() const {
    return transform()->parent() != parentWhenAttached_;
}

bool Collider::ScaleChanged() const {
    // Compares signed scales exactly, so going from 1 to -1 counts as a change although
    // CreateShape receives the absolute value.
    return shapeScale_ != transform()->lossyScale();
}

btCollisionShape* Collider::shape() const {
    if (!shape_) {
        shapeScale_ = transform()->lossyScale();
        shape_ = CreateShape(glm::abs(shapeScale_));
    }
    return shape_.get();
}

Vector3 Collider::framePosition() const {
    return transform()->TransformPoint(center_);
}
Quaternion Collider::frameRotation() const {
    return transform()->rotation();
}

Bounds Collider::bounds() const {
    Bounds b;
    b.center = framePosition();
    btCollisionShape* s = shape();
    if (!s) return b;
    btVector3 lo, hi;
    s->getAabb(bt::Pose(framePosition(), frameRotation()), lo, hi);
    // Centre and half-size from the two corners: lo.x = 1 and hi.x = 5 give centre 3 and extent 2.
    b.center = bt::FromBt((lo + hi) * 0.5f);
    b.extents = bt::FromBt((hi - lo) * 0.5f);
    return b;
}

Vector3 Collider::ClosestPoint(const Vector3& p) const {
    const Quaternion q = frameRotation();
    // Only position and rotation are undone, not scale: the shape is already scaled, so local
    // distances stay in world units.
    const Vector3 local = glm::inverse(q) * (p - framePosition());
    return framePosition() + q * ClosestPointInFrame(local, glm::abs(transform()->lossyScale()));
}

Vector3 Collider::ClosestPointInFrame(const Vector3& p, const Vector3&) const {
    Log::Warning("ClosestPoint needs a convex collider (on '" + gameObject()->name() + "')");
    return p;
}

void Collider::OnEnable() {
    if (PhysicsWorld* w = PhysicsSystem::WorldFor(*gameObject())) w->AddCollider(*this);
}

void Collider::OnDisable() {
    if (world_) world_->RemoveCollider(*this);
}

}  // namespace titan
