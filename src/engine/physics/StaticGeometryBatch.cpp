/*
 * Bakes box and concave mesh colliders into one world-space triangle mesh. Build appends each
 * triangle together with its collider's index, so a triangle number from a hit leads back to its
 * collider. Boxes are also returned as volumes, because triangles alone describe just their
 * surface.
 */
#include "engine/physics/StaticGeometryBatch.h"

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/TriangleMeshShape.h"

namespace titan {

bool StaticGeometryBatch::CanMerge(const Collider& collider) {
    if (dynamic_cast<const BoxCollider*>(&collider)) return true;
    auto* mesh = dynamic_cast<const MeshCollider*>(&collider);
    // Convex meshes are refused, since a triangle soup would lose their solid interior.
    return mesh && !mesh->convex() && !mesh->indices().empty();
}

std::unique_ptr<btCollisionShape> StaticGeometryBatch::Build(const std::vector<Collider*>& colliders,
                                                             std::vector<int>& triangleOwner,
                                                             std::vector<BoxVolume>& boxes) {
    auto mesh = std::make_unique<btTriangleMesh>(true, false);
    triangleOwner.clear();
    boxes.clear();
    // The mesh and triangleOwner must grow in step, so triangles are added through this lambda
    // alone.
    auto add = [&](const Vector3& a, const Vector3& b, const Vector3& c, int owner) {
        mesh->addTriangle(bt::ToBt(a), bt::ToBt(b), bt::ToBt(c), false);
        triangleOwner.push_back(owner);
    };
    for (size_t i = 0; i < colliders.size(); ++i) {
        const Collider& c = *colliders[i];
        const int owner = static_cast<int>(i);
        const Transform& t = *c.transform();
        if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
            Vector3 corner[8];
            const Vector3 h = box->size() * 0.5f;
            for (int k = 0; k < 8; ++k) {
                // Bits 0, 1 and 2 of k choose the x, y and z signs: corner 5 is (+x, -y, +z).
                const Vector3 local(k & 1 ? h.x : -h.x, k & 2 ? h.y : -h.y, k & 4 ? h.z : -h.z);
                corner[k] = t.TransformPoint(box->center() + local);
            }
            // Faces come in pairs, -x, +x, -y, +y, -z, +z, with corners in order round the edge
            // and the same winding throughout. The first becomes triangles 0, 2, 6 and 0, 6, 4.
            static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                                 {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
            for (const auto& f : kFaces) {
                add(corner[f[0]], corner[f[1]], corner[f[2]], owner);
                add(corner[f[0]], corner[f[2]], corner[f[3]], owner);
            }
            boxes.push_back(
                BoxVolume::Make(t.TransformPoint(box->center()), glm::mat3(t.localToWorldMatrix()), h));
            boxes.back().owner = owner;
        } else if (auto* m = dynamic_cast<const MeshCollider*>(&c)) {
            const auto& v = m->vertices();
            const auto& idx = m->indices();
            // The bound skips an incomplete last triple: seven indices give two triangles.
            for (size_t k = 0; k + 2 < idx.size(); k += 3)
                add(t.TransformPoint(v[idx[k]]), t.TransformPoint(v[idx[k + 1]]),
                    t.TransformPoint(v[idx[k + 2]]), owner);
        }
    }
    if (triangleOwner.empty()) return nullptr;
    return std::make_unique<TriangleMeshShape>(std::move(mesh));
}

}  // namespace titan
