#pragma once

#include "engine/core/VectorTypes.h"
#include "engine/physics/RaycastHit.h"

namespace titan {

class Component;

// What the player's bullets and missiles share: the launch push, the look-ahead along one physics
// step of travel, and removal on the spot.
class ProjectileSweep {
public:
    // One impulse of `speed` along the object's forward, on its rigid body (none: nothing moves).
    static void Launch(Component& mover, float speed);
    // The nearest collider (other than the projectile's own) that the coming physics step's travel
    // crosses, with a margin of the projectile's own size.
    static bool Ahead(Component& mover, RaycastHit& hit, bool hitTriggers);
    // The nearest collider crossed on the way from `from` to where the projectile is now: catches
    // a step that carried it clean through something thin.
    static bool Behind(Component& mover, const Vector3& from, RaycastHit& hit, bool hitTriggers);
    static Vector3 Position(Component& mover);
    // Leaves the physics world now and is destroyed at the end of the frame.
    static void Remove(Component& mover);
};

}  // namespace titan
