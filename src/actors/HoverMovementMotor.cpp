/*
 * Turns the directions set by the behaviours into accelerations on the rigid body, once per
 * physics step. Both the push and the turn work on the gap between the wanted and the present
 * velocity, so they fade as the body catches up. Contact with static geometry is handled apart, by
 * changing the velocity directly.
 */
#include "actors/HoverMovementMotor.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace titan {

TITAN_DEFINE_COMPONENT(HoverMovementMotor)

void HoverMovementMotor::Bind(ClassBinder<HoverMovementMotor>& b) {
    b.Field("hoverHeight", &HoverMovementMotor::hoverHeight)
        .Field("flyingSpeed", &HoverMovementMotor::flyingSpeed)
        .Field("flyingSnappyness", &HoverMovementMotor::flyingSnappyness)
        .Field("turn", &HoverMovementMotor::turn)
        .Field("turningSpeed", &HoverMovementMotor::turningSpeed)
        .Field("turningSnappyness", &HoverMovementMotor::turningSnappyness)
        .Field("bankingAmount", &HoverMovementMotor::bankingAmount);
}

void HoverMovementMotor::Awake() {
    MovementMotor::Awake();
    // The lift only nudges; under gravity the drone would sink below its hover height.
    if (Rigidbody* body = rigidbody.get()) body->SetUseGravity(false);
}

bool HoverMovementMotor::GroundWithinHoverHeight() const {
    const Rigidbody* body = rigidbody.get();
    // All hits are looked at, not just the nearest, because the ray starts inside the drone and
    // may meet its own colliders first.
    for (const RaycastHit& hit : Physics::RaycastAll(transform()->position(), -Vec3::up, hoverHeight))
        if (!hit.collider || !body || hit.collider->attachedRigidbody() != body) return true;
    return false;
}

void HoverMovementMotor::FixedUpdate() {
    Rigidbody* body = rigidbody.get();
    if (!body || body->isKinematic() || !BrainReady()) return;
    const float dt = Time::fixedDeltaTime();
    Vector3 wanted = movementDirection * flyingSpeed;
    // The lift is scaled by the step: at 0.02 s and speed 5 it asks for only 0.1 m/s upwards.
    if (GroundWithinHoverHeight()) wanted += Vec3::up * dt * flyingSpeed;
    body->AddForce((wanted - body->velocity()) * flyingSnappyness, ForceMode::Acceleration);

    if (!turn) return;
    const Vector3 facing = WantedFacing();
    // Without a direction there is no rotation to look along, so the turn is left alone this step.
    if (facing == Vector3(0.0f)) return;
    Transform* t = transform();
    const Quaternion delta = Mathf::LookRotation(facing) * glm::inverse(t->rotation());
    float angle = glm::degrees(glm::angle(delta));
    Vector3 axis = glm::axis(delta);
    // Takes the short way round: 350 degrees becomes -10.
    if (angle > 180.0f) angle -= 360.0f;
    // When already facing the right way the axis may be meaningless; angle 0 leaves just the
    // damping of the present spin.
    if (!std::isfinite(axis.x) || glm::dot(axis, axis) < 1e-8f) axis = Vec3::up, angle = 0.0f;
    // The clamped angle serves as the wanted spin, so with turningSpeed 3 an error of 90 degrees
    // turns no faster than one of 3.
    angle = Mathf::Clamp(angle, -turningSpeed, turningSpeed);
    // Acceleration rather than raw torque, so that a light drone does not wobble more than a
    // heavy one.
    const Vector3 left = -t->right();
    // The second term rolls the body about its forward axis: a unit direction straight left adds
    // bankingAmount, straight right subtracts it, straight ahead adds nothing.
    const Vector3 torque = (axis * angle - body->angularVelocity()) * turningSnappyness +
                           t->forward() * glm::dot(movementDirection, left) * bankingAmount;
    body->AddTorque(torque, ForceMode::Acceleration);
}

void HoverMovementMotor::OnCollisionStay(const Collision& collision) {
    Rigidbody* body = rigidbody.get();
    // A collision with another rigid body is ignored; for the rest, a 0.02 s step adds 1 m/s per
    // call.
    if (collision.rigidbody || !body || !BrainReady()) return;
    body->SetVelocity(body->velocity() + Vec3::up * Time::fixedDeltaTime() * kScrapeLift);
}

}  // namespace titan
