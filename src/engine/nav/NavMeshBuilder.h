#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshData.h"

namespace titan {

// Builds a tiled Detour navigation mesh from geometry. Tiles are built in parallel on a pool of
// worker threads. Results are cached by a hash of geometry and settings, in memory for the run
// and, when a cache folder is set, on disk so that the next start skips the build too.
class NavMeshBuilder {
public:
    // Null (with a log line) when nothing walkable came out or the world is too large to tile.
    static std::shared_ptr<const NavMeshData> Build(const NavGeometry& geometry,
                                                    const NavBuildSettings& settings);

    static uint64_t Key(const NavGeometry& geometry, const NavBuildSettings& settings);
    // An empty path switches the file cache off (the default).
    static void SetCacheFolder(std::filesystem::path folder);
    static void ClearMemoryCache();
    // Full builds done so far (cache hits do not count).
    static int buildCount();

private:
    static std::shared_ptr<NavMeshData> BuildUncached(const NavGeometry& geometry,
                                                      const NavBuildSettings& settings, uint64_t key);
    static std::shared_ptr<NavMeshData> ReadFile(uint64_t key);
    static void WriteFile(const NavMeshData& data);
};

}  // namespace titan
