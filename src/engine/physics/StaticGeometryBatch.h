#pragma once

#include <memory>
#include <vector>

#include "engine/physics/BoxVolume.h"

class btCollisionShape;

namespace titan {

class Collider;

// Bakes static box and triangle-mesh colliders, in world space, into one BVH triangle mesh, with
// the owner of every triangle so hits still name the right collider.
class StaticGeometryBatch {
public:
    static bool CanMerge(const Collider& collider);
    // triangleOwner[i] is the index in `colliders` of triangle i's collider; every box collider is
    // also returned as a solid volume. Null when nothing to bake.
    static std::unique_ptr<btCollisionShape> Build(const std::vector<Collider*>& colliders,
                                                   std::vector<int>& triangleOwner,
                                                   std::vector<BoxVolume>& boxes);
};

}  // namespace titan
