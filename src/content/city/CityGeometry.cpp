/*
 * Collects quads into a grid of chunks over the x-z plane and turns every non-empty chunk into one
 * mesh with a submesh per surface. The shape methods all end in AddQuad, which picks the chunk and
 * fixes the winding. Vertices stay in city coordinates until Finish makes them relative to their
 * chunk's centre, so the caller has to place each mesh there. All quads must be added before
 * Finish, which empties the buffers.
 */
#include "content/city/CityGeometry.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/Mesh.h"

namespace titan {

// Partial chunks round up: 400 m at a chunk size of 160 gives 3 columns. Each buffer gets one
// triangle list per surface, so a surface number must lie between 0 and surfaceCount - 1.
CityGeometry::CityGeometry(const CityRect& bounds, float chunkSize, int surfaceCount)
    : bounds_(bounds),
      chunkSize_(chunkSize),
      columns_(std::max(1, static_cast<int>(std::ceil(bounds.size().x / chunkSize)))),
      rows_(std::max(1, static_cast<int>(std::ceil(bounds.size().y / chunkSize)))),
      surfaces_(surfaceCount),
      chunks_(static_cast<size_t>(columns_ * rows_)) {
    for (Buffer& b : chunks_)
        b.triangles.resize(static_cast<size_t>(surfaces_));
}

// The bounds are two-dimensional, so their y is the world's z. Clamping sends points outside the
// bounds to the nearest edge chunk instead of past the array.
CityGeometry::Buffer& CityGeometry::ChunkAt(const Vector3& p) {
    const int cx = std::clamp(static_cast<int>((p.x - bounds_.min.x) / chunkSize_), 0, columns_ - 1);
    const int cz = std::clamp(static_cast<int>((p.z - bounds_.min.y) / chunkSize_), 0, rows_ - 1);
    return chunks_[static_cast<size_t>(cz * columns_ + cx)];
}

// The chunk comes from chunkPoint, not from the corners, so a quad is never split and may reach
// beyond its chunk. Corners must go round the quad in order, in either direction.
void CityGeometry::AddQuad(int surface, const Vector3& a, const Vector3& b, const Vector3& c,
                           const Vector3& d, const Vector3& normal, const Vector2& ua, const Vector2& ub,
                           const Vector2& uc, const Vector2& ud, const Color& color,
                           const Vector3& chunkPoint) {
    Buffer& buf = ChunkAt(chunkPoint);
    const auto base = static_cast<uint32_t>(buf.vertices.size());
    for (const Vector3& v : {a, b, c, d}) {
        buf.vertices.push_back(v);
        buf.normals.push_back(normal);
        buf.colors.push_back(color);
    }
    for (const Vector2& uv : {ua, ub, uc, ud})
        buf.uvs.push_back(uv);
    // The front is where cross(b - a, c - a) points: turn the corners to face the normal.
    const bool facing = glm::dot(glm::cross(b - a, c - a), normal) >= 0.0f;
    std::vector<uint32_t>& tris = buf.triangles[static_cast<size_t>(surface)];
    // For a = (0,0,0), b = (0,0,1), c = (1,0,1) the cross product is (0,1,0), so with an upward
    // normal the order is kept. Otherwise the last two corners of each triangle swap.
    if (facing)
        tris.insert(tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    else
        tris.insert(tris.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
}

void CityGeometry::AddTop(int surface, const CityRect& r, float y, float uvMetres, const Color& color) {
    const Vector3 a(r.min.x, y, r.min.y), b(r.min.x, y, r.max.y), c(r.max.x, y, r.max.y),
        d(r.max.x, y, r.min.y);
    // Texture coordinates come from city position, so neighbouring patches with the same scale
    // join without a seam.
    auto uv = [uvMetres](const Vector3& p) { return Vector2(p.x, p.z) / uvMetres; };
    const Vector2 mid = r.center();
    AddQuad(surface, a, b, c, d, Vec3::up, uv(a), uv(b), uv(c), uv(d), color, {mid.x, y, mid.y});
}

void CityGeometry::AddStrip(int surface, const CityRect& r, float y, bool alongZ, float vMetres) {
    const Vector3 a(r.min.x, y, r.min.y), b(r.min.x, y, r.max.y), c(r.max.x, y, r.max.y),
        d(r.max.x, y, r.min.y);
    const Vector2 mid = r.center();
    // The texture's u spans the strip's width once and v runs along its length. With vMetres 12, a
    // stretch from z = 24 to 60 has v from 2 to 5, so the pattern repeats three times.
    if (alongZ) {
        const float v0 = r.min.y / vMetres, v1 = r.max.y / vMetres;
        AddQuad(surface, a, b, c, d, Vec3::up, {0, v0}, {0, v1}, {1, v1}, {1, v0}, Color(1.0f),
                {mid.x, y, mid.y});
    } else {
        const float v0 = r.min.x / vMetres, v1 = r.max.x / vMetres;
        AddQuad(surface, a, b, c, d, Vec3::up, {0, v0}, {1, v0}, {1, v1}, {0, v1}, Color(1.0f),
                {mid.x, y, mid.y});
    }
}

void CityGeometry::AddBox(int wallSurface, int topSurface, const Vector3& center, const Vector3& size,
                          const Color& color, const Vector2& tileMetres, float topUvMetres, float vOffset) {
    const Vector3 h = size * 0.5f;
    const Vector3 lo = center - h, hi = center + h;
    // A box 14 m high with offset 21 and a 3.5 m tile gets v from 6 to 10, continuing a box below
    // that ended at 6.
    const float v0 = vOffset / tileMetres.y, v1 = (vOffset + size.y) / tileMetres.y;
    // Walls: corners bottom-left, top-left, top-right, bottom-right seen from outside.
    struct Wall {
        Vector3 from, to, normal;
    };
    // The corners go round the box and their y is a placeholder: real heights come from lo and hi
    // below. No bottom face is made.
    const Wall walls[] = {
        {{lo.x, 0, lo.z}, {hi.x, 0, lo.z}, Vec3::back},
        {{hi.x, 0, lo.z}, {hi.x, 0, hi.z}, Vec3::right},
        {{hi.x, 0, hi.z}, {lo.x, 0, hi.z}, Vec3::forward},
        {{lo.x, 0, hi.z}, {lo.x, 0, lo.z}, Vec3::left},
    };
    for (const Wall& w : walls) {
        const float u1 = glm::length(w.to - w.from) / tileMetres.x;
        const Vector3 a(w.from.x, lo.y, w.from.z), b(w.from.x, hi.y, w.from.z), c(w.to.x, hi.y, w.to.z),
            d(w.to.x, lo.y, w.to.z);
        // Passing the box centre as the chunk point keeps all faces of a box in the same chunk.
        AddQuad(wallSurface, a, b, c, d, w.normal, {0, v0}, {0, v1}, {u1, v1}, {u1, v0}, color, center);
    }
    // A negative top surface leaves the box open above.
    if (topSurface >= 0) {
        const Vector3 a(lo.x, hi.y, lo.z), b(lo.x, hi.y, hi.z), c(hi.x, hi.y, hi.z), d(hi.x, hi.y, lo.z);
        auto uv = [topUvMetres](const Vector3& p) { return Vector2(p.x, p.z) / topUvMetres; };
        AddQuad(topSurface, a, b, c, d, Vec3::up, uv(a), uv(b), uv(c), uv(d), color, center);
    }
}

std::vector<CityGeometry::Chunk> CityGeometry::Finish() {
    std::vector<Chunk> out;
    for (size_t i = 0; i < chunks_.size(); ++i) {
        Buffer& b = chunks_[i];
        if (b.vertices.empty()) continue;
        const int cx = static_cast<int>(i) % columns_, cz = static_cast<int>(i) / columns_;
        // The centre comes from the grid cell, not from the contents: with a minimum of -200 and
        // chunks of 160, column 1 is centred at -200 + 240 = 40.
        const Vector3 origin(bounds_.min.x + (static_cast<float>(cx) + 0.5f) * chunkSize_, 0.0f,
                             bounds_.min.y + (static_cast<float>(cz) + 0.5f) * chunkSize_);
        for (Vector3& v : b.vertices)
            v -= origin;
        auto mesh = std::make_shared<Mesh>();
        mesh->name = "City Chunk " + std::to_string(cx) + "," + std::to_string(cz);
        mesh->SetVertices(std::move(b.vertices));
        mesh->SetNormals(std::move(b.normals));
        mesh->SetUVs(std::move(b.uvs));
        mesh->SetColors(std::move(b.colors));
        mesh->SetSubMeshCount(surfaces_);
        // Empty lists are set as well, so that submesh numbers still match surface numbers in
        // every chunk.
        for (int s = 0; s < surfaces_; ++s)
            mesh->SetTriangles(std::move(b.triangles[static_cast<size_t>(s)]), s);
        mesh->RecalculateBounds();
        out.push_back({origin, std::move(mesh)});
        // Leaves the moved-from buffer in a defined empty state, so a second Finish skips this
        // chunk.
        b = Buffer{};
    }
    return out;
}

}  // namespace titan
