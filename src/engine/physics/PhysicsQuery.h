#pragma once

#include <vector>

#include "engine/core/VectorTypes.h"
#include "engine/physics/RaycastHit.h"

namespace titan {

class Collider;
class PhysicsWorld;

// Ray casts and sphere overlaps over one world's Bullet objects, resolving every hit to the
// collider that owns the compound child or the merged triangle.
class PhysicsQuery {
public:
    static constexpr float kMaxRayLength = 10000.0f;  // float hit fractions stay millimetre-exact

    static bool Raycast(const PhysicsWorld& world, const Vector3& origin, const Vector3& direction,
                        RaycastHit& hit, float maxDistance, int layerMask, bool hitTriggers);
    static std::vector<RaycastHit> RaycastAll(const PhysicsWorld& world, const Vector3& origin,
                                              const Vector3& direction, float maxDistance, int layerMask,
                                              bool hitTriggers);
    static void OverlapSphere(const PhysicsWorld& world, const Vector3& center, float radius, int layerMask,
                              bool hitTriggers, std::vector<Collider*>& out);
};

}  // namespace titan
