#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/SceneExtension.h"
#include "engine/core/VectorTypes.h"
#include "engine/physics/RaycastHit.h"

class btDiscreteDynamicsWorld;
class btCollisionObject;

namespace titan {

class Collider;
class ContactTracker;
class Rigidbody;
struct PhysicsBody;
enum class PhysicsBodyKind : uint8_t;
class StaticTree;

// The Bullet world of one scene (scene.Extension<PhysicsWorld>()). Colliders and rigid bodies
// join and leave it from their OnEnable / OnDisable. One Step:
//   1. transforms moved by hand are pushed into Bullet (static, trigger, kinematic: teleport;
//      dynamic: teleport keeping velocity), then pending MovePosition / MoveRotation
//   2. one Bullet step of dt
//   3. dynamic bodies write their pose back to their transforms
//   4. contact and trigger enter / stay / exit callbacks
class PhysicsWorld : public SceneExtension {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    void Step(float dt);

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void RefreshCollider(Collider& collider);  // shape or trigger flag changed; contacts are kept
    void AddRigidbody(Rigidbody& body);
    void RemoveRigidbody(Rigidbody& body);
    void RefreshRigidbody(Rigidbody& body);  // mass, kinematic or constraints changed

    // Merges static, non-trigger colliders (box, sphere, capsule, mesh) into one triangle-mesh BVH
    // for cheaper ray casts and contacts. Merged geometry is frozen: later transform changes are not
    // followed; disabling a merged collider only stops it being reported. Returns how many merged.
    int MergeStatic(const std::vector<Collider*>& colliders);

    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                 int layerMask, bool hitTriggers) const;
    // Nearest hit per collider, nearest first.
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                       int layerMask, bool hitTriggers) const;
    void OverlapSphere(const Vector3& center, float radius, int layerMask, bool hitTriggers,
                       std::vector<Collider*>& out) const;

    void SetGravity(const Vector3& g);
    btDiscreteDynamicsWorld& dynamics() const;
    static PhysicsBody* BodyOf(const btCollisionObject* object);
    int bodyCount() const { return static_cast<int>(bodies_.size()); }
    // For queries: the tree over the static bodies and the list of the others (rebuilt when stale).
    const StaticTree& staticTree() const;
    const std::vector<PhysicsBody*>& movingBodies() const;
    // How often the static tree was built: only static geometry coming, going or moving rebuilds it.
    int staticTreeBuilds() const { return staticTreeBuilds_; }

private:
    struct Impl;

    PhysicsBody& NewBody();
    void DeleteBody(PhysicsBody& body);
    void AttachCollider(Collider& collider, bool rebuildShape = false);
    void DetachCollider(Collider& collider);
    void CreateSingle(Collider& collider, PhysicsBodyKind kind);
    void BuildRigid(PhysicsBody& body);
    Rigidbody* FindBody(const Collider& collider) const;
    void SyncFromTransforms();
    void WriteBack();

    std::unique_ptr<Impl> impl_;
    std::unique_ptr<ContactTracker> contacts_;
    std::vector<std::unique_ptr<PhysicsBody>> bodies_;
    mutable std::unique_ptr<StaticTree> staticTree_;
    mutable std::vector<PhysicsBody*> moving_;
    // The tree is stale once a body in it changed or went, or static bodies wait to join it.
    mutable bool treeChanged_ = false;
    mutable int staticPending_ = 0;
    mutable bool movingStale_ = true;
    mutable int staticTreeBuilds_ = 0;
    void RebuildStaticTree() const;
    float dt_ = 0.02f;
};

}  // namespace titan
