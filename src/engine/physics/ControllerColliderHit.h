#pragma once

#include "engine/core/VectorTypes.h"

namespace titan {

class CharacterController;
class Collider;
class GameObject;
class Rigidbody;
class Transform;

// What OnControllerColliderHit receives for each surface a CharacterController::Move touched.
// The pointers are valid only during the call.
struct ControllerColliderHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    Vector3 moveDirection{0.0f};
    float moveLength = 0.0f;
};

}  // namespace titan
