#pragma once

#include <vector>

#include "engine/core/VectorTypes.h"

namespace titan {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};     // points from the other collider towards this one
    float separation = 0.0f;  // negative while penetrating
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What OnCollisionEnter / Stay / Exit receive, seen from the receiving side: every field names the
// other party. The pointers are valid only during the call.
struct Collision {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;    // the other collider's object
    Transform* transform = nullptr;      // the other body's transform, else the other collider's
    std::vector<ContactPoint> contacts;  // empty on exit
    // The other side's velocity minus the receiver's; on enter, the velocities before the step
    // that made the contact, so an impact reads at full speed.
    Vector3 relativeVelocity{0.0f};
};

}  // namespace titan
