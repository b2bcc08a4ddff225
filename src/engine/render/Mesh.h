#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/VectorTypes.h"
#include "engine/render/GpuResource.h"

namespace titan {

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad, Cone };

// An axis-aligned box in the mesh's own space.
struct MeshBounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};
};

// Triangles with per-vertex normals, texture coordinates and colours, split into submeshes (one per
// material slot of the renderer that draws it). A triangle's front is the side from which its
// corners run clockwise, as the left-handed world sees it: cross(b - a, c - a) points out.
class Mesh {
public:
    // Shared, read-only unit primitives: cube 1 m, sphere 1 m across, capsule and cylinder 2 m
    // tall and 1 m across, cone 1 m tall, plane 10 x 10 m facing up, quad 1 x 1 m facing -Z.
    static std::shared_ptr<Mesh> Builtin(PrimitiveType type);
    static std::shared_ptr<Mesh> Create(PrimitiveType type);  // a fresh, editable copy

    std::string name = "Mesh";

    void SetVertices(std::vector<Vector3> vertices);
    void SetNormals(std::vector<Vector3> normals);
    void SetUVs(std::vector<Vector2> uvs);
    void SetColors(std::vector<Color> colors);
    void SetSubMeshCount(int count);
    // Indices past the vertex list are dropped with a log line, so a bad mesh cannot read past
    // the buffers.
    void SetTriangles(std::vector<uint32_t> indices, int submesh = 0);
    void Clear();

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Vector2>& uvs() const { return uvs_; }
    const std::vector<Color>& colors() const { return colors_; }
    int subMeshCount() const { return static_cast<int>(submeshes_.size()); }
    const std::vector<uint32_t>& GetTriangles(int submesh) const;
    size_t triangleCount() const;  // over all submeshes
    int vertexCount() const { return static_cast<int>(vertices_.size()); }

    void RecalculateNormals();
    void RecalculateBounds();
    const MeshBounds& bounds() const { return bounds_; }

    uint64_t version() const { return version_; }
    mutable std::unique_ptr<GpuResource> gpu;

private:
    void Touch() { ++version_; }
    // Turns every triangle so that it faces the way its corners' normals do.
    void OrientToNormals();
    void AddBox();
    void AddLathe(const std::vector<Vector2>& profile, int segments, bool smooth);
    void AddDisc(float y, float radius, int segments, bool facingUp);
    void AddGrid(float size, int cells, const Vector3& normal);

    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uvs_;
    std::vector<Color> colors_;
    std::vector<std::vector<uint32_t>> submeshes_{1};
    MeshBounds bounds_;
    uint64_t version_ = 1;
};

}  // namespace titan
