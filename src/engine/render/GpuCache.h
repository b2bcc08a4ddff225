#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace titan {

class Mesh;
class Texture2D;

// A mesh as the graphics card holds it: one vertex array, one index buffer, a range per submesh.
struct GpuMeshView {
    unsigned vao = 0;
    std::vector<std::pair<uint32_t, uint32_t>> submeshes;  // first index, index count
};

// Uploads meshes and textures on first use and again after they change. The copies live with
// the assets; a new context (a second window, a test) uploads afresh rather than use stale names.
class GpuCache {
public:
    static void ContextCreated();
    static void ContextDestroyed();
    static bool contextAlive() { return alive_; }
    static uint64_t generation() { return generation_; }

    static const GpuMeshView* Upload(const Mesh& mesh);
    static unsigned Upload(const Texture2D& texture);

private:
    static inline bool alive_ = false;
    static inline uint64_t generation_ = 0;
};

}  // namespace titan
