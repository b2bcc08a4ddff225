#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Types.h"

namespace titan {

class Scene;

// The input of a navigation mesh build: triangles with an area each. Walkable triangles carry an
// area index 0-15 (what an area mask selects); obstacles carry kNotWalkable and only block.
// Content either adds boxes directly or puts a NavMeshSource on walkable and blocking static
// objects and calls FromScene.
class NavGeometry {
public:
    static constexpr int kNotWalkable = -1;
    static constexpr int kWalkable = 0;
    static constexpr int kMaxAreas = 16;

    void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, int area = kWalkable);
    // A box; only its top face can be walked on, so pass kNotWalkable for buildings.
    void AddBox(const Vector3& center, const Vector3& size, const Quaternion& rotation = kIdentityRotation,
                int area = kWalkable);
    // A box whose corners go through a world matrix (for scaled and parented objects).
    void AddBox(const Matrix4& localToWorld, const Vector3& center, const Vector3& size, int area);

    // Every active, enabled NavMeshSource of the scene.
    static NavGeometry FromScene(Scene& scene);

    const std::vector<float>& vertices() const { return vertices_; }  // x, y, z per vertex
    const std::vector<int>& indices() const { return indices_; }      // three per triangle
    const std::vector<int>& areas() const { return areas_; }          // one per triangle
    size_t triangleCount() const { return areas_.size(); }
    bool empty() const { return areas_.empty(); }
    bool Bounds(Vector3& min, Vector3& max) const;  // false when empty

    // Stable over runs and machines: used as the cache key together with the settings.
    uint64_t Hash() const;

private:
    std::vector<float> vertices_;
    std::vector<int> indices_;
    std::vector<int> areas_;
};

}  // namespace titan
