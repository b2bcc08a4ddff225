#pragma once

// The physics world's record behind every Bullet collision object (its user pointer). Internal to
// the physics sources.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Types.h"
#include "engine/physics/BoxVolume.h"

namespace titan {

class Collider;
class Rigidbody;

enum class PhysicsBodyKind : uint8_t { Static, Rigid, Trigger, Controller, Batch };

struct PhysicsBody {
    using Kind = PhysicsBodyKind;

    Kind kind = Kind::Static;
    std::unique_ptr<btCollisionObject> object;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btMotionState> motion;
    std::unique_ptr<btCollisionShape> ownedShape;  // the merged mesh of a batch
    // Rigid: the body itself. Trigger: the body it rides on, if any (for routing and pair rules).
    Rigidbody* rigidbody = nullptr;
    // Rigid: one per compound child, in child order. Batch: the merged colliders (null once removed).
    std::vector<Collider*> colliders;
    std::vector<int> triangleOwner;      // Batch: triangle index -> colliders index
    std::vector<BoxVolume> mergedBoxes;  // Batch: the solid boxes among the colliders
    std::vector<bool> solidOwner;        // Batch: colliders index -> answered by mergedBoxes
    Matrix4 synced{0.0f};                // the transform matrix last given to Bullet
    size_t index = 0;                    // place in the world's list

    bool isTrigger() const { return kind == Kind::Trigger; }
    bool hasBody() const { return rigidbody != nullptr || kind == Kind::Controller; }
    bool dynamic() const;
    Collider* ColliderAt(int part) const;
    int layer() const;
};

}  // namespace titan
