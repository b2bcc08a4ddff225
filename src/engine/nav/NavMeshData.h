#pragma once

#include <cstdint>
#include <vector>

namespace titan {

// A built navigation mesh as plain bytes: the tiling and one Detour tile blob per tile.
// Shared by the cache and every world that loads it; each load copies the blobs.
struct NavMeshData {
    float origin[3] = {0.0f, 0.0f, 0.0f};
    float tileWidth = 0.0f;
    float tileHeight = 0.0f;
    int maxTiles = 0;
    int maxPolys = 0;
    uint64_t key = 0;
    float agentRadius = 0.5f;  // of the build, for the crowd's placement and query extents
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;
    std::vector<std::vector<unsigned char>> tiles;
};

}  // namespace titan
