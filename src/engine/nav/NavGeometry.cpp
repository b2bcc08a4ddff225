/*
 * Collects triangles for a navigation mesh build in three flat arrays: coordinates, indices and
 * one area per triangle. Both AddBox forms and FromScene end in AddTriangle, so the arrays always
 * grow in step. Hash and Bounds then read the arrays without changing them.
 */
#include "engine/nav/NavGeometry.h"

#include <algorithm>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshSource.h"

namespace titan {

// Each triangle brings its own three vertices, even where corners coincide; with 9 floats stored,
// the next one gets indices 3, 4, 5. An area outside 0..15 is stored as kNotWalkable.
void NavGeometry::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, int area) {
    const int base = static_cast<int>(vertices_.size() / 3);
    for (const Vector3& v : {a, b, c})
        vertices_.insert(vertices_.end(), {v.x, v.y, v.z});
    indices_.insert(indices_.end(), {base, base + 1, base + 2});
    areas_.push_back(area < 0 || area >= kMaxAreas ? kNotWalkable : area);
}

void NavGeometry::AddBox(const Vector3& center, const Vector3& size, const Quaternion& rotation, int area) {
    // The box is rotated about its own centre first and then moved; the other order would swing it
    // around the world origin.
    Matrix4 m = glm::translate(Matrix4(1.0f), center) * glm::mat4_cast(rotation);
    AddBox(m, Vec3::zero, size, area);
}

void NavGeometry::AddBox(const Matrix4& localToWorld, const Vector3& center, const Vector3& size, int area) {
    const Vector3 h = size * 0.5f;
    Vector3 c[8];
    // Bits 0, 1 and 2 of the corner number choose +x, +y and +z: corner 5 (binary 101) is +x, -y,
    // +z. The face table below relies on this numbering.
    for (int i = 0; i < 8; ++i) {
        Vector3 local = center + Vector3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        c[i] = Vector3(localToWorld * Vector4(local, 1.0f));
    }
    // Wound so that (b - a) x (c - a) points out of the box.
    const int faces[6][4] = {
        {2, 6, 7, 3},  // top (+y)
        {0, 1, 5, 4},  // bottom
        {0, 4, 6, 2},  // -x
        {1, 3, 7, 5},  // +x
        {0, 2, 3, 1},  // -z
        {4, 5, 7, 6},  // +z
    };
    for (int f = 0; f < 6; ++f) {
        // Only the top may be ground; the sides always block.
        const int faceArea = f == 0 ? area : kNotWalkable;
        // Each quad is split along the diagonal from its first to its third corner, which keeps
        // the winding of the table in both halves.
        const int* q = faces[f];
        AddTriangle(c[q[0]], c[q[1]], c[q[2]], faceArea);
        AddTriangle(c[q[0]], c[q[2]], c[q[3]], faceArea);
    }
}

NavGeometry NavGeometry::FromScene(Scene& scene) {
    NavGeometry geometry;
    for (GameObject* root : scene.GetRootGameObjects()) {
        std::vector<GameObject*> objects;
        root->CollectSubtree(objects, false);
        for (GameObject* o : objects)
            for (NavMeshSource* s : o->GetComponents<NavMeshSource>())
                if (s->enabled())
                    geometry.AddBox(o->transform()->localToWorldMatrix(), s->center, s->size, s->area);
    }
    return geometry;
}

bool NavGeometry::Bounds(Vector3& min, Vector3& max) const {
    if (vertices_.empty()) return false;
    // Starting from a real vertex and not from zero keeps the origin out of the bounds of geometry
    // that lies far from it.
    min = max = Vector3(vertices_[0], vertices_[1], vertices_[2]);
    for (size_t i = 0; i < vertices_.size(); i += 3) {
        Vector3 v(vertices_[i], vertices_[i + 1], vertices_[i + 2]);
        min = glm::min(min, v);
        max = glm::max(max, v);
    }
    return true;
}

uint64_t NavGeometry::Hash() const {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    auto mix = [&h](const void* data, size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < bytes; ++i) {
            h ^= p[i];
            h *= 1099511628211ull;
        }
    };
    // The lengths go in first, so the same bytes divided differently among the arrays give a
    // different hash. Order counts as well: the same triangles added in another sequence hash
    // differently.
    const uint64_t counts[3] = {vertices_.size(), indices_.size(), areas_.size()};
    mix(counts, sizeof counts);
    mix(vertices_.data(), vertices_.size() * sizeof(float));
    mix(indices_.data(), indices_.size() * sizeof(int));
    mix(areas_.data(), areas_.size() * sizeof(int));
    return h;
}

}  // namespace titan
