#pragma once

#include "actors/FreeMovementMotor.h"

namespace titan {

// A rolling droid: moves as a FreeMovementMotor and turns its wheels by how far it rolled and how
// much it turned (differential steering), feeding the animator its turn rate and speed.
class WheelerMovementMotor : public FreeMovementMotor {
    TITAN_COMPONENT(WheelerMovementMotor, FreeMovementMotor)

public:
    static void Bind(ClassBinder<WheelerMovementMotor>& b);

    Ref<Transform> leftWheel;
    Ref<Transform> rightWheel;
    float wheelMoveSpeed = 1.0f;  // degrees per metre rolled
    float wheelTurnSpeed = 1.0f;  // degrees per degree of yaw
    float horizontalAxisScale = 0.15f;
    float verticalAxisScale = 0.33f;

    void Start() override;
    void Update() override;

private:
    Vector3 lastPosition_{0.0f};
    float lastYaw_ = 0.0f;
};

}  // namespace titan
