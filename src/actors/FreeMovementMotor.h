#pragma once

#include "actors/MovementMotor.h"

namespace titan {

// Walks or rolls the droid's body: a snappy velocity change towards movementDirection x speed and
// a turn towards its facing. On a navigation mesh the droid slides along the mesh's edges instead
// of rolling off them into walls or off kerbs.
class FreeMovementMotor : public MovementMotor {
    TITAN_COMPONENT(FreeMovementMotor, MovementMotor)

public:
    static void Bind(ClassBinder<FreeMovementMotor>& b);

    static constexpr float kSpinLimitSq = 9.0f;  // squared rad/s beyond which stopOnTurning holds
    static constexpr float kEdgeMargin = 0.1f;   // metres kept from the mesh edge

    float walkingSpeed = 5.0f;
    float walkingSnappyness = 50.0f;
    float turningSmoothing = 0.3f;
    bool stopOnTurning = false;
    bool stayOnNavMesh = true;

    void FixedUpdate() override;

    // The velocity kept inside the navigation mesh from `from` over physics steps of `step`
    // seconds: unchanged off the mesh or without one, slid along an edge it would cross, zero in
    // a corner.
    static Vector3 KeepOnNavMesh(const Vector3& from, Vector3 velocity, float step);
};

}  // namespace titan
