#pragma once

// A BVH triangle mesh that owns its triangles (Bullet's shape only points at them). Internal.
#include <btBulletCollisionCommon.h>

#include <memory>

namespace titan {

struct TriangleMeshStorage {
    std::unique_ptr<btTriangleMesh> mesh;
};

class TriangleMeshShape : private TriangleMeshStorage, public btBvhTriangleMeshShape {
public:
    explicit TriangleMeshShape(std::unique_ptr<btTriangleMesh> m)
        : TriangleMeshStorage{std::move(m)}, btBvhTriangleMeshShape(TriangleMeshStorage::mesh.get(), true) {}
};

}  // namespace titan
