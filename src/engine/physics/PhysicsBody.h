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
    uint64_t syncedVersion = 0;          // the transform's version when `synced` was taken
    Vector3 preStepVelocity{0.0f};       // Rigid: linear velocity before the latest step
    bool preStepKnown = false;           // set once a step has recorded preStepVelocity
    size_t index = 0;                    // place in the world's list
    bool inTree = false;                 // Static, Batch: part of the built static tree

    bool isTrigger() const { return kind == Kind::Trigger; }
    bool isStatic() const { return kind == Kind::Static || kind == Kind::Batch; }
    // Neither moving nor able to move until woken: a static body or a sleeping dynamic one.
    bool resting() const;
    // A trigger's own rules on what it meets (its collider's trigger reach); true for others.
    bool TriggerMeets(const PhysicsBody& other) const;
    bool hasBody() const { return rigidbody != nullptr || kind == Kind::Controller; }
    bool dynamic() const;
    Collider* ColliderAt(int part) const;
    int layer() const;
};

}  // namespace titan
