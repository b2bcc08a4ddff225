#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/VectorTypes.h"

namespace titan {

class CharacterController;

// Walks the character with its CharacterController: "Horizontal" / "Vertical" relative to the
// camera, gravity, running, and turning toward the move direction (or the aim while aiming).
class ShooterMotor : public Component {
    TITAN_COMPONENT(ShooterMotor, Component)

public:
    static void Bind(ClassBinder<ShooterMotor>& b);

    float walkSpeed = 7.0f;
    float runSpeed = 14.0f;
    float turnSpeed = 540.0f;  // degrees a second
    float gravity = 25.0f;
    float maxFallSpeed = 60.0f;
    bool aiming = false;  // face the camera's forward instead of the move direction
    bool alwaysRun = false;
    std::string runButton = "Run";   // also Left Shift
    Ref<Transform> cameraTransform;  // input is relative to it; to the world when unset

    // The wanted direction on the ground (length 0..1) from the input axes.
    Vector3 MoveInput() const;
    bool running() const;
    float verticalSpeed() const { return verticalSpeed_; }
    const Vector3& lastMove() const { return lastMove_; }

    void Awake() override;
    void Update() override;

private:
    void TurnToward(const Vector3& direction, float dt);

    Ref<CharacterController> controller_;
    float verticalSpeed_ = 0.0f;
    Vector3 lastMove_{0.0f};
};

}  // namespace titan
