#pragma once

#include "engine/core/Component.h"
#include "engine/core/Types.h"

namespace titan {

class AI;
class Rigidbody;

// Base of the droid motors: the behaviours set where to go and where to look, the motor moves the
// character's rigid body there, and only while the brain is ready (a sleeping droid stands still).
class MovementMotor : public Component {
    TITAN_COMPONENT(MovementMotor, Component)

public:
    static void Bind(ClassBinder<MovementMotor>& b);

    Vector3 movementDirection{0.0f};
    Vector3 movementTarget{0.0f};
    Vector3 facingDirection{0.0f};
    Ref<Rigidbody> rigidbody;  // own or a parent's

    void Awake() override;

protected:
    // True while the droid's brain is ready; a motor with no brain below it answers to its
    // directions alone.
    bool BrainReady();
    AI* Brain();
    // The facing to turn to: facingDirection, or movementDirection when that is zero.
    Vector3 WantedFacing() const;

private:
    Ref<AI> brain_;
    bool searched_ = false;
};

}  // namespace titan
