#pragma once

#include "actors/MovementMotor.h"

namespace titan {

// Flies the droid's body: no gravity, a gentle lift while the ground is within hoverHeight below,
// a shove up whenever it scrapes static geometry, and a turn that banks into sideways movement.
// The body still collides, so a drone goes round buildings, never through them.
class HoverMovementMotor : public MovementMotor {
    TITAN_COMPONENT(HoverMovementMotor, MovementMotor)

public:
    static void Bind(ClassBinder<HoverMovementMotor>& b);

    static constexpr float kScrapeLift = 50.0f;  // m/s per second while touching static geometry

    float hoverHeight = 1.2f;
    float flyingSpeed = 5.0f;
    float flyingSnappyness = 2.0f;
    bool turn = true;
    float turningSpeed = 3.0f;
    float turningSnappyness = 3.0f;
    float bankingAmount = 1.0f;

    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionStay(const Collision& collision) override;

    bool GroundWithinHoverHeight() const;
};

}  // namespace titan
