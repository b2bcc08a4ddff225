#pragma once

// Sweeps and overlap tests for the character controller. Internal to the physics sources.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/core/VectorTypes.h"

namespace titan {

class PhysicsWorld;

// Bullet's convex-convex tests (GJK) lose centimetres against very large boxes, such as a
// kilometre-long wall or ground slab: they work with the box's corners, a kilometre away. So every
// box near the query is first cut down to the part the query can reach, and all of it is done
// relative to the query's own start, which also keeps far-from-origin positions precise.
class ControllerQuery {
public:
    struct Hit {
        float fraction = 1.0f;
        Vector3 normal{0.0f};
        Vector3 point{0.0f};
        const btCollisionObject* object = nullptr;
        int part = -1;  // triangle of a mesh, else -1
    };

    ControllerQuery(const PhysicsWorld& world, const btCollisionObject* self, int layer);

    // Closest hit of `shape` moved without turning from `from` to `to`, against what blocks the
    // controller. Surfaces the motion does not close in on (left or grazed) are skipped.
    bool Sweep(const btConvexShape& shape, const Vector3& from, const Vector3& to, Hit& hit) const;
    // How far `shape` at `pos` has to move to leave everything blocking it (the sum over contacts).
    Vector3 Penetration(const btConvexShape& shape, const Vector3& pos) const;

private:
    // A blocking object near the query, as its shape and pose relative to the query's origin.
    struct Nearby {
        btCollisionObject* object = nullptr;
        const btCollisionShape* shape = nullptr;
        btTransform pose;
        std::unique_ptr<btBoxShape> clipped;
    };

    std::vector<Nearby> Gather(const btVector3& lo, const btVector3& hi, const btVector3& origin) const;

    const PhysicsWorld& world_;
    const btCollisionObject* self_;
    int layer_;
};

}  // namespace titan
