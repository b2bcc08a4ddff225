/*
 * Turns the input axes into movement through the CharacterController and rotates the character
 * about the vertical axis. Each Update builds the horizontal move, integrates the vertical speed,
 * moves the controller with both and then turns. The vertical speed carries over from frame to
 * frame, while the horizontal move is computed afresh.
 */
#include "kits/shooter/ShooterMotor.h"

#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"

namespace titan {

TITAN_DEFINE_COMPONENT(ShooterMotor)

void ShooterMotor::Bind(ClassBinder<ShooterMotor>& b) {
    b.Field("walkSpeed", &ShooterMotor::walkSpeed)
        .Field("runSpeed", &ShooterMotor::runSpeed)
        .Field("turnSpeed", &ShooterMotor::turnSpeed)
        .Field("gravity", &ShooterMotor::gravity)
        .Field("aiming", &ShooterMotor::aiming)
        .Field("alwaysRun", &ShooterMotor::alwaysRun)
        .Field("cameraTransform", &ShooterMotor::cameraTransform);
}

void ShooterMotor::Awake() {
    controller_ = Ref<CharacterController>(GetComponent<CharacterController>());
    if (!controller_)
        Log::Warning("ShooterMotor on '" + gameObject()->name() +
                     "' has no CharacterController; it will not move");
}

bool ShooterMotor::running() const {
    return alwaysRun || Input::GetButton(runButton) || Input::GetKey("Left Shift");
}

Vector3 ShooterMotor::MoveInput() const {
    Vector3 forward = Vec3::forward;
    Vector3 right = Vec3::right;
    // Only the camera's heading matters, so its forward is flattened onto the ground and scaled
    // back to length 1; a pitched camera would otherwise slow the walk.
    if (const Transform* cam = cameraTransform.get()) {
        Vector3 f = cam->forward();
        forward = Mathf::Normalized(Vector3(f.x, 0.0f, f.z));
        // A camera looking straight down has no horizontal forward left, so its up vector, which
        // then points to the top of the view, gives the heading.
        if (glm::length(forward) < 1e-4f)
            forward = Mathf::Normalized(Vector3(cam->up().x, 0.0f, cam->up().z));
        right = Vector3(forward.z, 0.0f, -forward.x);  // left-handed: right of +Z is +X
    }
    Vector3 move = forward * Input::GetAxis("Vertical") + right * Input::GetAxis("Horizontal");
    // Two full axes would give a length of about 1.41; clamping to 1 keeps diagonal movement no
    // faster than straight, while a half-pushed stick keeps its smaller length.
    return Mathf::ClampMagnitude(move, 1.0f);
}

void ShooterMotor::TurnToward(const Vector3& direction, float dt) {
    Vector3 flat(direction.x, 0.0f, direction.z);
    // With no direction to face, the current rotation is kept.
    if (glm::length(flat) < 1e-4f) return;
    float current = transform()->eulerAngles().y;
    // The arguments are x, then z, so yaw 0 faces +Z and a direction along +X gives 90 degrees.
    float wanted = glm::degrees(std::atan2(flat.x, flat.z));
    float yaw = Mathf::MoveTowardsAngle(current, wanted, turnSpeed * dt);
    transform()->SetRotation(Mathf::Euler(0.0f, yaw, 0.0f));
}

void ShooterMotor::Update() {
    if (!controller_) return;
    const float dt = Time::deltaTime();
    // Nothing moves or turns while time stands still.
    if (dt <= 0.0f) return;
    Vector3 input = MoveInput();
    Vector3 move = input * (running() ? runSpeed : walkSpeed);
    // A small downward speed on the ground keeps the controller pressed onto slopes and steps.
    if (controller_->isGrounded() && verticalSpeed_ < 0.0f) verticalSpeed_ = -2.0f;
    // Gravity is applied after the grounded reset: with the default 25 and a step of 0.02 s, -2
    // becomes -2.5. The fall is capped at maxFallSpeed.
    verticalSpeed_ = std::max(verticalSpeed_ - gravity * dt, -maxFallSpeed);
    CollisionFlags flags = controller_->Move((move + Vec3::up * verticalSpeed_) * dt);
    if (HasFlag(flags, CollisionFlags::Above) && verticalSpeed_ > 0.0f) verticalSpeed_ = 0.0f;
    lastMove_ = move;
    if (aiming && cameraTransform.get())
        TurnToward(cameraTransform->forward(), dt);
    else
        TurnToward(input, dt);
}

}  // namespace titan
