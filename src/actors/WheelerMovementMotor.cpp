/*
 * Turns a droid's wheels from the movement that really happened, not from the movement asked for.
 * Start records position and heading, and each Update compares the present pose with the last one
 * to get distance rolled and yaw turned. Those drive the two wheels, after which the rigidbody's
 * velocities are scaled for the animator.
 */
#include "actors/WheelerMovementMotor.h"

#include <cmath>

#include "actors/AI.h"
#include "engine/anim/Animator.h"
#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace titan {

TITAN_DEFINE_COMPONENT(WheelerMovementMotor)

void WheelerMovementMotor::Bind(ClassBinder<WheelerMovementMotor>& b) {
    b.Field("leftWheel", &WheelerMovementMotor::leftWheel)
        .Field("rightWheel", &WheelerMovementMotor::rightWheel)
        .Field("wheelMoveSpeed", &WheelerMovementMotor::wheelMoveSpeed)
        .Field("wheelTurnSpeed", &WheelerMovementMotor::wheelTurnSpeed)
        .Field("horizontalAxisScale", &WheelerMovementMotor::horizontalAxisScale)
        .Field("verticalAxisScale", &WheelerMovementMotor::verticalAxisScale);
}

namespace {
// Heading in degrees about the vertical axis: forward along +Z gives 0, along +X gives 90.
float Yaw(const Transform& t) {
    const Vector3 f = t.forward();
    return std::atan2(f.x, f.z) * Mathf::kRad2Deg;
}
}  // namespace

void WheelerMovementMotor::Start() {
    lastPosition_ = transform()->position();
    lastYaw_ = Yaw(*transform());
}

void WheelerMovementMotor::Update() {
    Transform* t = transform();
    const Vector3 moved = t->position() - lastPosition_;
    // DeltaAngle takes the short way round, so going from 179 to -179 counts as 2 degrees, not
    // -358.
    const float yawChange = Mathf::DeltaAngle(lastYaw_, Yaw(*t));
    // Stored before the ready check, so movement made while the brain is not ready does not spin
    // the wheels in one jump later.
    lastPosition_ = t->position();
    lastYaw_ = Yaw(*t);
    if (!BrainReady()) return;

    // Only the part of the movement along the droid's forward axis counts; sliding sideways does
    // not roll the wheels.
    const float rolled = glm::dot(moved, t->forward());  // negative when reversing
    // Turning shifts the wheels in opposite senses. At the default speeds, 2 m forward with 10
    // degrees of yaw gives the right wheel -8 and the left 12.
    if (Transform* wheel = rightWheel.get())
        wheel->Rotate(Vec3::right, rolled * wheelMoveSpeed - yawChange * wheelTurnSpeed);
    if (Transform* wheel = leftWheel.get())
        wheel->Rotate(Vec3::right, rolled * wheelMoveSpeed + yawChange * wheelTurnSpeed);

    AI* brain = Brain();
    Animator* anim = brain ? brain->animator.get() : nullptr;
    const Rigidbody* body = rigidbody.get();
    if (!anim || !body) return;
    anim->SetFloat("horizontal", body->angularVelocity().y * horizontalAxisScale);
    anim->SetFloat("vertical", glm::length(body->velocity()) * verticalAxisScale);
}

}  // namespace titan
