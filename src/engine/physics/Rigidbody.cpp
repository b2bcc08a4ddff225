/*
 * Keeps a body's settings and velocities in plain fields and mirrors them into a Bullet body while
 * one is linked. Enabling asks the physics world to add the component, and the link itself arrives
 * through SetWorld, after which handle() can reach Bullet. Changed settings go through the world's
 * refresh, while forces and velocities are written straight to the Bullet body. Move targets and
 * angular accelerations wait in fields until they are collected for a step.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"

namespace titan {
using bt::FromBt;
using bt::ToBt;

TITAN_DEFINE_COMPONENT(Rigidbody)

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

void Rigidbody::Bind(ClassBinder<Rigidbody>& b) {
    b.Property("mass", &Rigidbody::mass, &Rigidbody::SetMass);
    b.Property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetIsKinematic);
    b.Property("useGravity", &Rigidbody::useGravity, &Rigidbody::SetUseGravity);
    b.Property("drag", &Rigidbody::drag, &Rigidbody::SetDrag);
    b.Property("angularDrag", &Rigidbody::angularDrag, &Rigidbody::SetAngularDrag);
    b.Property("constraints", &Rigidbody::constraints, &Rigidbody::SetConstraints);
    b.Property("interpolation", &Rigidbody::interpolation, &Rigidbody::SetInterpolation);
    b.Property("velocity", &Rigidbody::velocity, &Rigidbody::SetVelocity);
    b.Property("angularVelocity", &Rigidbody::angularVelocity, &Rigidbody::SetAngularVelocity);
    b.ReadOnly("position", &Rigidbody::position);
    b.ReadOnly("rotation", &Rigidbody::rotation);
    b.Op("WakeUp", &Rigidbody::WakeUp);
    b.Op("IsSleeping", &Rigidbody::IsSleeping);
}

// Null when unlinked, when the link has no collision object yet, or when upcast finds that the
// object is not a rigid body. Callers test the result each time instead of caching it.
btRigidBody* Rigidbody::handle() const {
    return body_ && body_->object ? btRigidBody::upcast(body_->object.get()) : nullptr;
}

void Rigidbody::SetWorld(PhysicsWorldKey, PhysicsWorld* world, PhysicsBody* body) {
    world_ = world;
    body_ = body;
}

void Rigidbody::KeepVelocity(PhysicsWorldKey, const Vector3& linear, const Vector3& angular) {
    velocity_ = linear;
    angularVelocity_ = angular;
}

// Clearing the flag hands each target out once. When there is none, the output arguments are left
// untouched.
bool Rigidbody::TakeMoveTarget(PhysicsWorldKey, Vector3& position, Quaternion& rotation) {
    if (!hasMoveTarget_) return false;
    hasMoveTarget_ = false;
    position = movePosition_;
    rotation = moveRotation_;
    return true;
}

// Without a world just the field changes.
void Rigidbody::ApplySettings() {
    if (world_) world_->RefreshRigidbody(*this);
}

// The floor matters because Bullet takes a mass of zero to mean a static body: SetMass(0) stores
// 1e-7.
void Rigidbody::SetMass(float m) {
    mass_ = std::max(m, 1e-7f);
    ApplySettings();
}

// Going kinematic with a live body drops the kept velocities; without one they survive. Going back
// to dynamic starts the body at rest, and this must follow ApplySettings, so that the zero
// velocities land on the refreshed body. The handle is fetched again there, not carried across the
// refresh.
void Rigidbody::SetIsKinematic(bool k) {
    if (k == isKinematic_) return;
    if (k && handle()) {
        velocity_ = Vector3(0.0f);
        angularVelocity_ = Vector3(0.0f);
    }
    isKinematic_ = k;
    ApplySettings();
    if (!k)
        if (auto* h = handle()) {
            h->setLinearVelocity(btVector3(0, 0, 0));
            h->setAngularVelocity(btVector3(0, 0, 0));
        }
}

void Rigidbody::SetUseGravity(bool g) {
    if (g == useGravity_) return;
    useGravity_ = g;
    ApplySettings();
}

void Rigidbody::SetDrag(float d) {
    drag_ = std::max(d, 0.0f);
    ApplySettings();
}

void Rigidbody::SetAngularDrag(float d) {
    angularDrag_ = std::max(d, 0.0f);
    ApplySettings();
}

void Rigidbody::SetConstraints(int flags) {
    constraints_ = flags;
    ApplySettings();
}

// The live Bullet body is the authority, since simulation changes its velocity without updating
// velocity_. The field answers just when there is no body.
Vector3 Rigidbody::velocity() const {
    if (auto* h = handle()) return FromBt(h->getLinearVelocity());
    return velocity_;
}

// The field is written even with no body or a kinematic one. A dynamic body is also woken, because
// Bullet does not integrate sleeping bodies and the new velocity would otherwise have no effect.
void Rigidbody::SetVelocity(const Vector3& v) {
    velocity_ = v;
    if (auto* h = handle(); h && !isKinematic_) {
        h->setLinearVelocity(ToBt(v));
        h->activate(true);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    if (auto* h = handle()) return FromBt(h->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    angularVelocity_ = w;
    if (auto* h = handle(); h && !isKinematic_) {
        h->setAngularVelocity(ToBt(w));
        h->activate(true);
    }
}

Vector3 Rigidbody::position() const {
    if (auto* h = handle()) return FromBt(h->getWorldTransform().getOrigin());
    return transform()->position();
}

Quaternion Rigidbody::rotation() const {
    if (auto* h = handle()) return FromBt(h->getWorldTransform().getRotation());
    return transform()->rotation();
}

// Dropped, not queued, when there is no body or it is kinematic.
void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    auto* h = handle();
    if (!h || isKinematic_) return;
    h->activate(true);
    switch (mode) {
        case ForceMode::Force:
            h->applyCentralForce(ToBt(force));
            break;
        case ForceMode::Acceleration:
            // Bullet divides force by mass, so multiplying first cancels it: acceleration 3 on
            // mass 2 becomes force 6 and still gives 3.
            h->applyCentralForce(ToBt(force * mass_));
            break;
        case ForceMode::Impulse:
            h->applyCentralImpulse(ToBt(force));
            break;
        case ForceMode::VelocityChange:
            // Setting a velocity bypasses the linear factor that Bullet applies to forces and
            // impulses, so it is applied by hand; otherwise a locked axis would start moving.
            h->setLinearVelocity(h->getLinearVelocity() + ToBt(force) * h->getLinearFactor());
            break;
    }
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    AddForce(transform()->rotation() * force, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    auto* h = handle();
    if (!h || isKinematic_) return;
    h->activate(true);
    switch (mode) {
        case ForceMode::Force:
            h->applyTorque(ToBt(torque));
            break;
        case ForceMode::Impulse:
            h->applyTorqueImpulse(ToBt(torque));
            break;
        case ForceMode::Acceleration:
            // Bullet would pass a torque through the inertia tensor, so a pure angular
            // acceleration is summed here and turned into velocity by ApplyPendingBeforeStep, when
            // the step length is known.
            pendingAngularAcceleration_ += torque;
            break;
        case ForceMode::VelocityChange:
            h->setAngularVelocity(h->getAngularVelocity() + ToBt(torque) * h->getAngularFactor());
            break;
    }
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
    AddTorque(transform()->rotation() * torque, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
    auto* h = handle();
    if (!h || isKinematic_) return;
    h->activate(true);
    // Bullet wants the lever arm from the centre of mass in world axes, not the world point
    // itself.
    const btVector3 rel = ToBt(position) - h->getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force:
            h->applyForce(ToBt(force), rel);
            break;
        case ForceMode::Acceleration:
            h->applyForce(ToBt(force * mass_), rel);
            break;
        case ForceMode::Impulse:
            h->applyImpulse(ToBt(force), rel);
            break;
        case ForceMode::VelocityChange:
            // An impulse of mass times velocity gives the requested linear change whatever the
            // mass: 3 on mass 2 is impulse 6, which adds 3. The spin it causes still depends on
            // the inertia.
            h->applyImpulse(ToBt(force * mass_), rel);
            break;
    }
}

// Turns the summed acceleration into a velocity change for this step: 10 rad/s² over 0.02 s adds
// 0.2 rad/s. The sum is cleared even without a body, so it cannot carry over to a later one.
void Rigidbody::ApplyPendingBeforeStep(float dt) {
    if (pendingAngularAcceleration_ == Vector3(0.0f)) return;
    if (auto* h = handle())
        h->setAngularVelocity(h->getAngularVelocity() +
                              ToBt(pendingAngularAcceleration_ * dt) * h->getAngularFactor());
    pendingAngularAcceleration_ = Vector3(0.0f);
}

void Rigidbody::MovePosition(const Vector3& p) {
    // The first request since the last take fills the other half of the pose from the current one.
    // A later MoveRotation finds the flag set and keeps this position, so the two calls combine in
    // either order.
    if (!hasMoveTarget_) moveRotation_ = rotation();
    movePosition_ = p;
    hasMoveTarget_ = true;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    if (!hasMoveTarget_) movePosition_ = position();
    moveRotation_ = glm::normalize(q);
    hasMoveTarget_ = true;
}

// False without a body and for a kinematic one, whatever Bullet's activation state says.
bool Rigidbody::IsSleeping() const {
    auto* h = handle();
    return h && !isKinematic_ && !h->isActive();
}

void Rigidbody::WakeUp() {
    if (auto* h = handle()) h->activate(true);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* w = PhysicsSystem::WorldFor(*gameObject())) w->AddRigidbody(*this);
}

// Uses the world stored at link time instead of looking it up again, so removal goes to the world
// that holds the body.
void Rigidbody::OnDisable() {
    if (world_) world_->RemoveRigidbody(*this);
}

}  // namespace titan
