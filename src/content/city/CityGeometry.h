#pragma once

#include <memory>
#include <vector>

#include "content/city/CityPlan.h"

namespace titan {

class Mesh;

// The city's static look as a few large meshes: the ground is cut into chunks, and everything in a
// chunk goes into one mesh with a submesh per surface, so a chunk costs one draw call per surface it
// uses and far chunks fall to the renderer's culling. Vertex colours carry per-building tints.
class CityGeometry {
public:
    CityGeometry(const CityRect& bounds, float chunkSize, int surfaceCount);

    // A flat rectangle facing up at height y; texture coordinates are world metres / uvMetres.
    void AddTop(int surface, const CityRect& r, float y, float uvMetres, const Color& color = Color(1.0f));
    // A rectangle with its texture's u across and v along (roads): `along` is true for a rectangle
    // whose length runs along Z.
    void AddStrip(int surface, const CityRect& r, float y, bool alongZ, float vMetres);
    // Four walls of a box on `wallSurface` (texture in metres per tile) and its top on `topSurface`
    // (-1: none). Walls start their v at the box's bottom + vOffset, so facades line up with storeys.
    void AddBox(int wallSurface, int topSurface, const Vector3& center, const Vector3& size,
                const Color& color, const Vector2& tileMetres, float topUvMetres, float vOffset = 0.0f);
    void AddQuad(int surface, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                 const Vector3& normal, const Vector2& ua, const Vector2& ub, const Vector2& uc,
                 const Vector2& ud, const Color& color, const Vector3& chunkPoint);

    struct Chunk {
        Vector3 center{0.0f};
        std::shared_ptr<Mesh> mesh;
    };
    // The finished chunk meshes (empty chunks left out), centred on their own origin.
    std::vector<Chunk> Finish();

private:
    struct Buffer {
        std::vector<Vector3> vertices, normals;
        std::vector<Vector2> uvs;
        std::vector<Color> colors;
        std::vector<std::vector<uint32_t>> triangles;
    };
    Buffer& ChunkAt(const Vector3& p);

    CityRect bounds_;
    float chunkSize_;
    int columns_, rows_, surfaces_;
    std::vector<Buffer> chunks_;
};

}  // namespace titan
