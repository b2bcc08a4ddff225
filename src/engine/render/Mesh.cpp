/*
 * Builds triangle meshes in memory and keeps their lists consistent as they are edited. Vertex
 * data sits in parallel lists, and each submesh is a list of indices into them, three to a
 * triangle. Edits through the public setters raise version_, so a reader can notice new content by
 * comparing numbers. Primitives take another path: Create has the Add helpers append vertices,
 * normals and triangles to submesh 0, then settles the winding and fits the bounds. Vertices must
 * be set before triangles, because indices are checked against the vertex list as it stands at
 * that moment.
 */
#include "engine/render/Mesh.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Types.h"

namespace titan {

namespace {
constexpr float kPi = 3.14159265359f;
// The wall and the caps of a cylinder or cone share this count and the same angle formula, so
// their rim vertices land on the same points and no gap shows.
constexpr int kRoundSegments = 24;
}  // namespace

// Fills a slot on the first request and hands out the same mesh afterwards, so a change made
// through one holder shows for all. The enum value is the index, so the array needs one slot per
// PrimitiveType.
std::shared_ptr<Mesh> Mesh::Builtin(PrimitiveType type) {
    static std::array<std::shared_ptr<Mesh>, 7> cache;
    auto& slot = cache[static_cast<size_t>(type)];
    if (!slot) slot = Create(type);
    return slot;
}

std::shared_ptr<Mesh> Mesh::Create(PrimitiveType type) {
    auto m = std::make_shared<Mesh>();
    switch (type) {
        case PrimitiveType::Cube:
            m->name = "Cube";
            m->AddBox();
            break;
        case PrimitiveType::Sphere: {
            m->name = "Sphere";
            std::vector<Vector2> profile;
            for (int i = 0; i <= 12; ++i) {
                // The angle climbs from -90 to 90 degrees in steps of 15, giving 13 rings; i = 6
                // gives angle 0 and the widest ring, at (0.5, 0).
                const float a = -kPi / 2 + kPi * i / 12;
                profile.emplace_back(0.5f * std::cos(a), 0.5f * std::sin(a));
            }
            m->AddLathe(profile, kRoundSegments, true);
            break;
        }
        case PrimitiveType::Capsule: {
            m->name = "Capsule";
            std::vector<Vector2> profile;
            // Two quarter arcs centred at heights -0.5 and 0.5. The first ends at (0.5, -0.5) and
            // the second starts at (0.5, 0.5), so the band between those two rings becomes the
            // straight wall.
            for (int i = 0; i <= 6; ++i) {
                const float a = -kPi / 2 + (kPi / 2) * i / 6;
                profile.emplace_back(0.5f * std::cos(a), -0.5f + 0.5f * std::sin(a));
            }
            for (int i = 0; i <= 6; ++i) {
                const float a = (kPi / 2) * i / 6;
                profile.emplace_back(0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a));
            }
            m->AddLathe(profile, kRoundSegments, true);
            break;
        }
        case PrimitiveType::Cylinder:
            m->name = "Cylinder";
            m->AddLathe({{0.5f, -1.0f}, {0.5f, 1.0f}}, kRoundSegments, true);
            // Caps bring their own rim vertices: at the edge the wall needs a sideways normal and
            // the cap a vertical one, and a vertex holds just one.
            m->AddDisc(1.0f, 0.5f, kRoundSegments, true);
            m->AddDisc(-1.0f, 0.5f, kRoundSegments, false);
            break;
        case PrimitiveType::Cone:
            m->name = "Cone";
            m->AddLathe({{0.5f, -0.5f}, {0.0f, 0.5f}}, kRoundSegments, false);
            m->AddDisc(-0.5f, 0.5f, kRoundSegments, false);
            break;
        case PrimitiveType::Plane:
            m->name = "Plane";
            m->AddGrid(10.0f, 10, Vec3::up);
            break;
        case PrimitiveType::Quad:
            m->name = "Quad";
            m->AddGrid(1.0f, 1, Vec3::back);
            break;
    }
    // Has to come after the Add helpers, which set the normals but leave the winding to this step.
    m->OrientToNormals();
    m->RecalculateBounds();
    return m;
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    RecalculateBounds();
    Touch();
}
void Mesh::SetNormals(std::vector<Vector3> normals) {
    normals_ = std::move(normals);
    Touch();
}
void Mesh::SetUVs(std::vector<Vector2> uvs) {
    uvs_ = std::move(uvs);
    Touch();
}
void Mesh::SetColors(std::vector<Color> colors) {
    colors_ = std::move(colors);
    Touch();
}
// Never goes below one submesh. Shrinking discards the index lists at the end; growing adds empty
// ones.
void Mesh::SetSubMeshCount(int count) {
    submeshes_.resize(static_cast<size_t>(std::max(1, count)));
    Touch();
}

// Replaces one submesh's triangles, growing the submesh list when the number lies past its end. A
// bad index costs its whole triangle, since dropping the single index would shift the corners of
// those that follow.
void Mesh::SetTriangles(std::vector<uint32_t> indices, int submesh) {
    if (submesh < 0) {
        Log::Error("Mesh '" + name + "': submesh " + std::to_string(submesh) + " does not exist");
        return;
    }
    if (submesh >= subMeshCount()) SetSubMeshCount(submesh + 1);
    // Cuts off an incomplete last triangle, so 8 indices become 8 / 3 * 3 = 6 and the loop can
    // read i + 1 and i + 2.
    indices.resize(indices.size() / 3 * 3);
    std::vector<uint32_t> kept;
    kept.reserve(indices.size());
    size_t dropped = 0;
    for (size_t i = 0; i < indices.size(); i += 3) {
        if (indices[i] >= vertices_.size() || indices[i + 1] >= vertices_.size() ||
            indices[i + 2] >= vertices_.size()) {
            ++dropped;
            continue;
        }
        kept.insert(kept.end(), {indices[i], indices[i + 1], indices[i + 2]});
    }
    if (dropped)
        Log::Error("Mesh '" + name + "': dropped " + std::to_string(dropped) +
                   " triangles whose indices are past its " + std::to_string(vertices_.size()) + " vertices");
    submeshes_[static_cast<size_t>(submesh)] = std::move(kept);
    Touch();
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uvs_.clear();
    colors_.clear();
    submeshes_.assign(1, {});
    bounds_ = {};
    Touch();
}

// A submesh out of range gives a shared empty list, so callers can loop over the result without a
// check. Otherwise the reference points into the mesh and should not be held across edits.
const std::vector<uint32_t>& Mesh::GetTriangles(int submesh) const {
    static const std::vector<uint32_t> none;
    if (submesh < 0 || submesh >= subMeshCount()) return none;
    return submeshes_[static_cast<size_t>(submesh)];
}

size_t Mesh::triangleCount() const {
    size_t n = 0;
    for (const auto& s : submeshes_)
        n += s.size() / 3;
    return n;
}

// Sums the unnormalised cross products of the triangles around each vertex. Their length is twice
// the triangle's area, so large faces weigh more than slivers. Vertices that share an index are
// smoothed together; a hard edge needs duplicated vertices.
void Mesh::RecalculateNormals() {
    normals_.assign(vertices_.size(), Vector3(0.0f));
    for (const auto& s : submeshes_) {
        for (size_t i = 0; i + 2 < s.size(); i += 3) {
            const Vector3& a = vertices_[s[i]];
            const Vector3 n = glm::cross(vertices_[s[i + 1]] - a, vertices_[s[i + 2]] - a);
            for (int k = 0; k < 3; ++k)
                normals_[s[i + k]] += n;
        }
    }
    // A vertex used by no triangle, or whose faces cancel out, has no direction to normalise and
    // gets up instead.
    for (auto& n : normals_)
        n = glm::length(n) > 1e-12f ? glm::normalize(n) : Vec3::up;
    Touch();
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    // Starting from a real vertex rather than zero keeps the origin out of the box of a mesh that
    // lies away from it. Corners (0,0,0) and (2,4,2) give centre (1,2,1) and extents (1,2,1),
    // which are half sizes.
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const auto& v : vertices_) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds_.center = (lo + hi) * 0.5f;
    bounds_.extents = (hi - lo) * 0.5f;
}

// Compares each face's cross product with the sum of its corner normals and swaps two corners when
// they disagree, which reverses the winding. Needs a normal for every vertex in use.
void Mesh::OrientToNormals() {
    for (auto& s : submeshes_) {
        for (size_t i = 0; i + 2 < s.size(); i += 3) {
            const Vector3& a = vertices_[s[i]];
            const Vector3 face = glm::cross(vertices_[s[i + 1]] - a, vertices_[s[i + 2]] - a);
            const Vector3 n = normals_[s[i]] + normals_[s[i + 1]] + normals_[s[i + 2]];
            if (glm::dot(face, n) < 0.0f) std::swap(s[i + 1], s[i + 2]);
        }
    }
}

// Each side gets four vertices of its own, 24 in all, because the sides meeting at a corner differ
// in normal and texture coordinates.
void Mesh::AddBox() {
    const Vector3 axes[6] = {Vec3::right, Vec3::left, Vec3::up, Vec3::down, Vec3::forward, Vec3::back};
    for (const Vector3& n : axes) {
        // u runs to the right and v up for someone facing the side, so textures read unmirrored.
        const Vector3 u = std::abs(n.y) > 0.5f ? Vec3::right : glm::cross(n, Vec3::up);
        const Vector3 v = glm::cross(u, n);
        const uint32_t base = static_cast<uint32_t>(vertices_.size());
        const Vector2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (const Vector2& c : corners) {
            vertices_.push_back(n * 0.5f + u * (c.x - 0.5f) + v * (c.y - 0.5f));
            normals_.push_back(n);
            uvs_.push_back(c);
        }
        // In this order the triangles face inward, since cross(u, v) is -n; OrientToNormals flips
        // them.
        submeshes_[0].insert(submeshes_[0].end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
}

void Mesh::AddLathe(const std::vector<Vector2>& profile, int segments, bool smooth) {
    // The profile is (radius, height) from bottom to top, swept around the Y axis.
    const uint32_t base = static_cast<uint32_t>(vertices_.size());
    const int rings = static_cast<int>(profile.size());
    const float height = profile.back().y - profile.front().y;
    for (int r = 0; r < rings; ++r) {
        // The slope at a ring runs from the ring below to the ring above, or to the ring itself at
        // either end, which rounds the shading. Those two points must differ, or normalize gets a
        // zero vector.
        Vector2 tangent = profile[static_cast<size_t>(std::min(r + 1, rings - 1))] -
                          profile[static_cast<size_t>(std::max(r - 1, 0))];
        if (!smooth) tangent = profile.back() - profile.front();
        // Turns the slope a quarter turn away from the axis. The cone's (-0.5, 1) becomes (1,
        // 0.5), about (0.89, 0.45) once normalised: outward and slightly up.
        const Vector2 outward = glm::normalize(Vector2(tangent.y, -tangent.x));
        // The last column repeats the first position with u = 0 instead of 1; without it the final
        // strip would squeeze the whole texture in backwards.
        for (int s = 0; s <= segments; ++s) {
            const float a = 2.0f * kPi * s / segments;
            const Vector3 dir(std::sin(a), 0.0f, std::cos(a));
            vertices_.push_back(dir * profile[static_cast<size_t>(r)].x +
                                Vec3::up * profile[static_cast<size_t>(r)].y);
            normals_.push_back(glm::normalize(dir * outward.x + Vec3::up * outward.y));
            uvs_.emplace_back(
                1.0f - static_cast<float>(s) / segments,
                height > 0 ? (profile[static_cast<size_t>(r)].y - profile.front().y) / height : 0.0f);
        }
    }
    const uint32_t stride = static_cast<uint32_t>(segments + 1);
    for (int r = 0; r + 1 < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            // With 24 segments a ring holds 25 vertices, so for base 0, r = 1, s = 2 the lower
            // corner is 27 and the one above it 52.
            const uint32_t i0 = base + r * stride + s;
            const uint32_t i1 = i0 + stride;
            submeshes_[0].insert(submeshes_[0].end(), {i0, i1, i0 + 1, i0 + 1, i1, i1 + 1});
        }
    }
    // Degenerate triangles at the poles (radius 0) are harmless; drop them to keep counts honest.
    auto& tri = submeshes_[0];
    std::vector<uint32_t> kept;
    kept.reserve(tri.size());
    // Goes through all of submesh 0, not just the new part. The cone enters with 48 wall triangles
    // and keeps 24. A threshold is used because the cosine at a sphere's pole comes out tiny
    // rather than exactly zero.
    for (size_t i = 0; i + 2 < tri.size(); i += 3) {
        const Vector3& a = vertices_[tri[i]];
        if (glm::length(glm::cross(vertices_[tri[i + 1]] - a, vertices_[tri[i + 2]] - a)) < 1e-9f) continue;
        kept.insert(kept.end(), {tri[i], tri[i + 1], tri[i + 2]});
    }
    tri = std::move(kept);
}

// A fan around a centre vertex, with the texture's inscribed circle mapped onto it whatever the
// radius. Both facings use one corner order, so the downward disc relies on OrientToNormals.
void Mesh::AddDisc(float y, float radius, int segments, bool facingUp) {
    const uint32_t centre = static_cast<uint32_t>(vertices_.size());
    const Vector3 n = facingUp ? Vec3::up : Vec3::down;
    vertices_.emplace_back(0.0f, y, 0.0f);
    normals_.push_back(n);
    uvs_.emplace_back(0.5f, 0.5f);
    for (int s = 0; s <= segments; ++s) {
        const float a = 2.0f * kPi * s / segments;
        vertices_.emplace_back(std::sin(a) * radius, y, std::cos(a) * radius);
        normals_.push_back(n);
        uvs_.emplace_back(0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a));
    }
    for (int s = 0; s < segments; ++s)
        submeshes_[0].insert(submeshes_[0].end(), {centre, centre + 1 + s, centre + 2 + s});
}

// Lays a flat square centred on the origin, its cells sharing vertices because normal and texture
// coordinates agree there. Size 10 with 10 cells gives 121 vertices 1 apart, and the texture spans
// the whole square once. cells must be at least 1.
void Mesh::AddGrid(float size, int cells, const Vector3& normal) {
    const Vector3 u = std::abs(normal.y) > 0.5f ? Vec3::right : glm::cross(normal, Vec3::up);
    const Vector3 v = glm::cross(u, normal);
    const uint32_t base = static_cast<uint32_t>(vertices_.size());
    for (int j = 0; j <= cells; ++j) {
        for (int i = 0; i <= cells; ++i) {
            const float fu = static_cast<float>(i) / cells;
            const float fv = static_cast<float>(j) / cells;
            vertices_.push_back(u * (fu - 0.5f) * size + v * (fv - 0.5f) * size);
            normals_.push_back(normal);
            uvs_.emplace_back(fu, fv);
        }
    }
    const uint32_t stride = static_cast<uint32_t>(cells + 1);
    for (int j = 0; j < cells; ++j) {
        for (int i = 0; i < cells; ++i) {
            const uint32_t i0 = base + j * stride + i;
            submeshes_[0].insert(submeshes_[0].end(),
                                 {i0, i0 + 1, i0 + stride + 1, i0, i0 + stride + 1, i0 + stride});
        }
    }
}

}  // namespace titan
