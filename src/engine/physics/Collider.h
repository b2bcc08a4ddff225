#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/VectorTypes.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/PhysicsWorldKey.h"

class btCollisionShape;

namespace titan {

class PhysicsWorld;
class Rigidbody;
class Transform;
struct PhysicsBody;

// Base of every collider. An enabled collider on an active object joins its scene's physics world:
// as part of the nearest enabled Rigidbody up its hierarchy (the body's compound shape), as a
// trigger of its own, or as static geometry. The transform's scale applies to the shape.
//
// Contact and trigger callbacks go to the components of the collider's object and, when different,
// of its rigid body's object. When one side of a touching pair is disabled, deactivated or destroyed,
// the other side (the survivor) gets its Exit at once; the side being removed gets nothing more.
// A contact between two resting bodies (static or asleep) stays without Stay calls until one wakes.
class Collider : public Component {
    TITAN_COMPONENT(Collider, Component)

public:
    Collider();
    ~Collider() override;
    static void Bind(ClassBinder<Collider>& b);

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // What a trigger meets: the layers in triggerLayers, and static geometry or other triggers
    // only while it asks for them (a pair of triggers needs both to ask). A sensor that watches
    // for one kind of body leaves out the rest, so crowds of sensors cost no pairs.
    int triggerLayers() const { return triggerLayers_; }
    void SetTriggerLayers(int layerMask);
    bool triggerMeetsStatic() const { return triggerMeetsStatic_; }
    void SetTriggerMeetsStatic(bool meets);
    bool triggerMeetsTriggers() const { return triggerMeetsTriggers_; }
    void SetTriggerMeetsTriggers(bool meets);
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& c);

    Rigidbody* attachedRigidbody() const;
    // World-space box around the shape; empty (at the object's position) before the shape exists.
    Bounds bounds() const;
    // The point of the shape nearest to p (p itself when inside). Only for convex shapes; a concave
    // mesh logs a warning and returns p.
    Vector3 ClosestPoint(const Vector3& p) const;

    // World pose of the shape's own frame: the object's pose moved by the scaled center.
    Vector3 framePosition() const;
    Quaternion frameRotation() const;

    // For the physics world.
    btCollisionShape* shape() const;
    PhysicsWorld* world() const { return world_; }
    bool merged() const { return merged_; }
    PhysicsBody* body() const { return body_; }
    void SetWorld(PhysicsWorldKey, PhysicsWorld* world) { world_ = world; }
    // The world's body that holds this shape now (null: none); merged into a static batch or not.
    void SetBody(PhysicsWorldKey, PhysicsBody* body, bool merged = false);
    // Rebuilds the shape on next use and remembers the parent it was attached under.
    void PrepareAttach(PhysicsWorldKey, bool rebuildShape);
    bool ParentChanged() const;  // a new parent may bring a new rigid body
    bool ScaleChanged() const;   // the shape was built for another scale

protected:
    void OnEnable() override;
    void OnDisable() override;

    virtual std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const = 0;
    // In the shape frame, with the shape already scaled; nullopt-like fallback: return p.
    virtual Vector3 ClosestPointInFrame(const Vector3& p, const Vector3& scale) const;
    // Size, radius or mesh changed: rebuild the shape and its place in the world.
    void ShapeChanged();

private:
    bool isTrigger_ = false;
    bool triggerMeetsStatic_ = true;
    bool triggerMeetsTriggers_ = true;
    int triggerLayers_ = -1;
    Vector3 center_{0.0f};
    PhysicsWorld* world_ = nullptr;
    PhysicsBody* body_ = nullptr;
    bool merged_ = false;
    Transform* parentWhenAttached_ = nullptr;
    mutable std::unique_ptr<btCollisionShape> shape_;
    mutable Vector3 shapeScale_{0.0f};
};

}  // namespace titan
