#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"

namespace titan {

// A triangle mesh (static geometry only: on a moving body use convex) or, with convex set, the
// convex hull of the vertices.
class MeshCollider : public Collider {
    TITAN_COMPONENT(MeshCollider, Collider)

public:
    MeshCollider();
    ~MeshCollider() override;
    static void Bind(ClassBinder<MeshCollider>& b);

    // Indices come in threes; an index out of range drops the mesh with an error.
    void SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> indices);
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    bool convex() const { return convex_; }
    void SetConvex(bool convex);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const override;
    Vector3 ClosestPointInFrame(const Vector3& p, const Vector3& scale) const override;

private:
    std::vector<Vector3> vertices_;
    std::vector<uint32_t> indices_;
    bool convex_ = false;
};

}  // namespace titan
