/*
 * Holds the directions that behaviours write and derived motors read, and finds the rigid body and
 * brain they depend on. The body is looked up on this object and its parents, the brain on this
 * object and its children.
 */
#include "actors/MovementMotor.h"

#include "actors/AI.h"
#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace titan {

TITAN_DEFINE_COMPONENT(MovementMotor)

void MovementMotor::Bind(ClassBinder<MovementMotor>& b) {
    b.Field("movementDirection", &MovementMotor::movementDirection)
        .Field("movementTarget", &MovementMotor::movementTarget)
        .Field("facingDirection", &MovementMotor::facingDirection)
        .Field("rigidbody", &MovementMotor::rigidbody);
}

void MovementMotor::Awake() {
    if (!rigidbody) rigidbody = Ref<Rigidbody>(gameObject()->GetComponentInParent<Rigidbody>());
}

AI* MovementMotor::Brain() {
    // The flag is set even when nothing is found, so the search runs once and a brain added later
    // goes unnoticed.
    if (!searched_) {
        searched_ = true;
        brain_ = Ref<AI>(gameObject()->GetComponentInChildren<AI>(true));
    }
    return brain_.get();
}

bool MovementMotor::BrainReady() {
    AI* brain = Brain();
    return !brain || brain->IsReady();
}

Vector3 MovementMotor::WantedFacing() const {
    const bool none = facingDirection == Vector3(0.0f);
    return none ? movementDirection : facingDirection;
}

}  // namespace titan
