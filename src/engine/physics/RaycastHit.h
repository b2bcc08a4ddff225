#pragma once

#include "engine/core/VectorTypes.h"

namespace titan {

class Collider;
class Rigidbody;
class Transform;

// One hit of a ray cast. The pointers are valid for the current frame only.
struct RaycastHit {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's attached body, if any
    Transform* transform = nullptr;  // the body's transform, else the collider's
};

}  // namespace titan
