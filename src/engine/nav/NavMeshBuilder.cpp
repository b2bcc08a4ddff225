/*
 * Turns triangle geometry into Detour tile blobs, one square of the world at a time, and remembers
 * the results. Build derives a key from the geometry and settings and tries the memory cache, then
 * the cache file, and only then a full build. A full build marks the walkable triangles, sorts
 * them into tiles and has worker threads run Recast on the tiles; the blobs come back as one
 * NavMeshData, which is written to the file and kept in memory. One mutex guards the memory cache
 * and the folder, and it is not held while reading, building or writing.
 */
#include "engine/nav/NavMeshBuilder.h"
#include "engine/core/DataFile.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <fstream>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "engine/core/Log.h"

namespace titan {
namespace {

constexpr uint32_t kFileMagic = 0x5641'4E54;  // "TNAV"
// Goes into the key as well as the file header, so raising it after a change to the layout or the
// build steps makes older results stop matching.
constexpr uint32_t kFileVersion = 1;
// Detour's own limit for a polygon is also 6, and dtCreateNavMeshData refuses more.
constexpr int kMaxVertsPerPoly = 6;

// Guards gMemoryCache and gCacheFolder; gBuildCount is atomic and needs no lock.
std::mutex gCacheMutex;
// Shares ownership, so a mesh stays in memory until ClearMemoryCache even when no world uses it.
std::unordered_map<uint64_t, std::shared_ptr<const NavMeshData>> gMemoryCache;
std::filesystem::path gCacheFolder;
std::atomic<int> gBuildCount{0};

// Takes the running hash and returns the new one, so calls can be chained over several values; an
// empty range leaves it unchanged.
uint64_t Fnv(uint64_t h, const void* data, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

// Recast wants a rcContext; ours stays silent because a failed tile is reported once by the caller.
struct Quiet : rcContext {
    Quiet() : rcContext(false) {}
};

// Owns one Recast object and frees it with the matching rcFree function, which lets BuildTile
// return early at any stage. Copying is off because two owners would free the same object twice.
template <class T, void (*Free)(T*)>
struct RcPtr {
    T* p;
    explicit RcPtr(T* t) : p(t) {}
    ~RcPtr() { Free(p); }
    RcPtr(const RcPtr&) = delete;
    RcPtr& operator=(const RcPtr&) = delete;
    T* operator->() const { return p; }
    T& operator*() const { return *p; }
};

// Input shared by the workers, which only read it. The pointers refer to locals and arguments of
// BuildUncached, which joins its threads before those go away.
struct TileJob {
    const NavGeometry* geometry;
    const std::vector<unsigned char>* areas;  // Recast ids: 0 blocks, 1 + area is ground
    rcConfig base;
    float tileWorld;
    const float* worldMin;
};

// Runs the Recast stages for one tile and returns its Detour blob. The result is empty when no
// triangle reaches the tile, no ground is left or a stage fails; the caller leaves such tiles out.
std::vector<unsigned char> BuildTile(const TileJob& job, const std::vector<int>& triangles, int tx, int ty) {
    if (triangles.empty()) return {};
    Quiet ctx;
    rcConfig cfg = job.base;
    // The tile is built with a margin on each side, so that erosion and regions near its edge see
    // the neighbour's geometry and the two tiles meet. The y bounds are already set in the base
    // config.
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmin[0] = job.worldMin[0] + static_cast<float>(tx) * job.tileWorld - border;
    cfg.bmin[2] = job.worldMin[2] + static_cast<float>(ty) * job.tileWorld - border;
    cfg.bmax[0] = job.worldMin[0] + static_cast<float>(tx + 1) * job.tileWorld + border;
    cfg.bmax[2] = job.worldMin[2] + static_cast<float>(ty + 1) * job.tileWorld + border;

    RcPtr<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
    if (!rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return {};

    const auto& verts = job.geometry->vertices();
    const auto& indices = job.geometry->indices();
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    tris.reserve(triangles.size() * 3);
    areas.reserve(triangles.size());
    // The copied indices still point into the full vertex array, which is why all vertices are
    // passed below. Areas are gathered in the same order, one per triangle.
    for (int t : triangles) {
        tris.insert(tris.end(), indices.begin() + t * 3, indices.begin() + t * 3 + 3);
        areas.push_back((*job.areas)[t]);
    }
    if (!rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(verts.size() / 3), tris.data(),
                              areas.data(), static_cast<int>(areas.size()), *solid, cfg.walkableClimb))
        return {};
    // This filter goes first because it can make low spans above ground walkable again, which
    // would undo the two that follow. Those remove ledges and places without headroom.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RcPtr<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return {};
    // Pulls the ground back from walls and edges by the agent's radius, so the agent can be
    // treated as a point on the finished mesh.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return {};
    // The region step grows its regions from this distance field, so it has to be filled first.
    if (!rcBuildDistanceField(&ctx, *chf)) return {};
    // Passing the border size keeps the margin cells out of the regions, so polygons end at the
    // tile's real edge.
    if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return {};

    RcPtr<rcContourSet, rcFreeContourSet> cset(rcAllocContourSet());
    if (!rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) return {};
    if (cset->nconts == 0) return {};
    RcPtr<rcPolyMesh, rcFreePolyMesh> pmesh(rcAllocPolyMesh());
    if (!rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return {};
    RcPtr<rcPolyMeshDetail, rcFreePolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    if (!rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return {};
    if (pmesh->npolys == 0) return {};

    // Takes back the +1 that kept area 0 apart from blocked ground, and gives the polygon the flag
    // that area masks test. Id 4 becomes area 3 with flag 8; flags have 16 bits, so areas run from
    // 0 to 15.
    for (int i = 0; i < pmesh->npolys; ++i) {
        const int area = std::max(0, static_cast<int>(pmesh->areas[i]) - 1);
        pmesh->areas[i] = static_cast<unsigned char>(area);
        pmesh->flags[i] = static_cast<unsigned short>(1u << area);
    }

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // Converted back from whole cells, so these are the rounded sizes: a radius of 0.5 with cells
    // of 0.2 is 3 cells and is stored as 0.6.
    params.walkableHeight = static_cast<float>(cfg.walkableHeight) * cfg.ch;
    params.walkableRadius = static_cast<float>(cfg.walkableRadius) * cfg.cs;
    params.walkableClimb = static_cast<float>(cfg.walkableClimb) * cfg.ch;
    params.tileX = tx;
    params.tileY = ty;
    params.tileLayer = 0;
    // Taken from the polygon mesh, whose bounds no longer include the margin; those in cfg still
    // do.
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return {};
    // Detour allocated the buffer, so it is copied out and released with dtFree rather than delete
    // or free.
    std::vector<unsigned char> blob(data, data + size);
    dtFree(data);
    return blob;
}

}  // namespace

// A setting that changes the mesh must be hashed here; one left out would let a cached mesh built
// with another value be returned.
uint64_t NavMeshBuilder::Key(const NavGeometry& geometry, const NavBuildSettings& s) {
    uint64_t h = geometry.Hash();
    const float fields[] = {s.agentRadius, s.agentHeight, s.agentClimb,   s.agentMaxSlope,
                            s.cellSize,    s.cellHeight,  s.minRegionArea};
    h = Fnv(h, fields, sizeof fields);
    h = Fnv(h, &s.tileCells, sizeof s.tileCells);
    return Fnv(h, &kFileVersion, sizeof kFileVersion);
}

// Files and builds are handled outside the lock, so a slow build does not hold up other callers.
// Two callers that miss on the same key at once may both do the work, and the later one replaces
// the map entry; each still holds a valid mesh.
std::shared_ptr<const NavMeshData> NavMeshBuilder::Build(const NavGeometry& geometry,
                                                         const NavBuildSettings& settings) {
    const uint64_t key = Key(geometry, settings);
    {
        std::lock_guard lock(gCacheMutex);
        if (auto it = gMemoryCache.find(key); it != gMemoryCache.end()) return it->second;
    }
    std::shared_ptr<NavMeshData> data = ReadFile(key);
    if (!data) {
        data = BuildUncached(geometry, settings, key);
        if (!data) return nullptr;
        // A failed write is only logged; the mesh is still cached in memory and returned.
        WriteFile(*data);
    }
    std::lock_guard lock(gCacheMutex);
    gMemoryCache[key] = data;
    return data;
}

// Works in three stages: settings become whole cells and a tile grid, triangles are classified and
// put in tile buckets, then threads build the tiles. Returns null after logging the reason.
std::shared_ptr<NavMeshData> NavMeshBuilder::BuildUncached(const NavGeometry& geometry,
                                                           const NavBuildSettings& s, uint64_t key) {
    Vector3 min, max;
    if (!geometry.Bounds(min, max)) {
        Log::Warning("Navigation mesh build: no geometry was given");
        return nullptr;
    }
    // The divisions by cell size, cell height and tile width below rely on these checks.
    if (s.cellSize <= 0.0f || s.cellHeight <= 0.0f || s.tileCells < 8 || s.agentHeight <= 0.0f ||
        s.agentRadius < 0.0f) {
        Log::Error(
            "Navigation mesh build: cell size, cell height and agent height must be positive and tiles at "
            "least 8 cells wide");
        return nullptr;
    }
    ++gBuildCount;

    // Adds vertical room, so that even a flat floor gives the grid some height: ground at y 0 and
    // an agent 2 high give a range from -1 to 3.
    const float worldMin[3] = {min.x, min.y - 1.0f, min.z};
    const float worldMax[3] = {max.x, max.y + s.agentHeight + 1.0f, max.z};

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so rounding does not let the agent into
    // tighter gaps or up higher steps than asked. With cells 0.15 high, a height of 2 gives 14
    // cells and a climb of 0.4 gives 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // World area becomes a cell count. With cells of 0.25, a minimum of 2 square units is 32 cells
    // and the merge size of 20 is 320.
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = static_cast<int>(20.0f / (cfg.cs * cfg.cs));
    cfg.maxVertsPerPoly = kMaxVertsPerPoly;
    cfg.tileSize = s.tileCells;
    // The erosion radius plus three spare cells. With 64-cell tiles, 0.25 cells and a radius of
    // 0.5, the border is 2 + 3 = 5 cells and the grid is 64 + 10 = 74 cells wide.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.width;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    cfg.bmin[1] = worldMin[1];
    cfg.bmax[1] = worldMax[1];

    const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
    // At least one tile, even for geometry without width. Ground 100 units wide in tiles of 16
    // gives 6.25, so 7 tiles.
    const int tilesX = std::max(1, static_cast<int>(std::ceil((worldMax[0] - worldMin[0]) / tileWorld)));
    const int tilesZ = std::max(1, static_cast<int>(std::ceil((worldMax[2] - worldMin[2]) / tileWorld)));
    const int tileCount = tilesX * tilesZ;
    // Detour packs tile, polygon and salt into 32-bit references; the salt needs at least 10 bits.
    const int tileBits = static_cast<int>(dtIlog2(dtNextPow2(static_cast<unsigned>(tileCount))));
    // Tile and polygon bits share 22, which leaves 10 for the salt. 49 tiles round up to 64, so 6
    // bits and 16 for polygons; 4096 tiles take 12 and leave 10, or 1024 polygons per tile. Beyond
    // 16384 tiles fewer than 8 would be left and the build is refused.
    const int polyBits = std::min(16, 22 - tileBits);
    if (polyBits < 8) {
        Log::Error("Navigation mesh build: " + std::to_string(tileCount) +
                   " tiles are too many for one mesh; use larger tiles (tileCells)");
        return nullptr;
    }

    // Ground slope is decided here so the build does not depend on which way content wound its triangles.
    const float minUp = std::cos(s.agentMaxSlope * 3.14159265f / 180.0f);
    const auto& v = geometry.vertices();
    const auto& idx = geometry.indices();
    std::vector<unsigned char> areas(geometry.triangleCount());
    std::vector<std::vector<int>> buckets(static_cast<size_t>(tileCount));
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    for (size_t t = 0; t < areas.size(); ++t) {
        const float* a = &v[static_cast<size_t>(idx[t * 3]) * 3];
        const float* b = &v[static_cast<size_t>(idx[t * 3 + 1]) * 3];
        const float* c = &v[static_cast<size_t>(idx[t * 3 + 2]) * 3];
        const Vector3 pa(a[0], a[1], a[2]), pb(b[0], b[1], b[2]), pc(c[0], c[1], c[2]);
        const Vector3 n = glm::cross(pb - pa, pc - pa);
        const float len = glm::length(n);
        const int area = geometry.areas()[t];
        // The absolute value accepts either winding, and the length test keeps a zero-area
        // triangle out of the division. Area 2 on flat ground is stored as 3; a steep or blocking
        // triangle gets 0 but is still rasterized, so it stands in the way.
        areas[t] = area >= 0 && len > 0.0f && std::abs(n.y) / len >= minUp
                       ? static_cast<unsigned char>(area + 1)
                       : 0;

        // Widened by the border, because a tile also needs triangles that only reach its margin.
        // With tiles of 16 and a border of 1.25, a triangle from x 15 to 15.5 covers 13.75 to
        // 16.75 and goes into tiles 0 and 1. The clamps keep the outermost ones inside the grid.
        const float minX = std::min({pa.x, pb.x, pc.x}) - border,
                    maxX = std::max({pa.x, pb.x, pc.x}) + border;
        const float minZ = std::min({pa.z, pb.z, pc.z}) - border,
                    maxZ = std::max({pa.z, pb.z, pc.z}) + border;
        const int x0 =
            std::clamp(static_cast<int>(std::floor((minX - worldMin[0]) / tileWorld)), 0, tilesX - 1);
        const int x1 =
            std::clamp(static_cast<int>(std::floor((maxX - worldMin[0]) / tileWorld)), 0, tilesX - 1);
        const int z0 =
            std::clamp(static_cast<int>(std::floor((minZ - worldMin[2]) / tileWorld)), 0, tilesZ - 1);
        const int z1 =
            std::clamp(static_cast<int>(std::floor((maxZ - worldMin[2]) / tileWorld)), 0, tilesZ - 1);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x)
                buckets[static_cast<size_t>(z * tilesX + x)].push_back(static_cast<int>(t));
    }

    TileJob job{&geometry, &areas, cfg, tileWorld, worldMin};
    std::vector<std::vector<unsigned char>> results(static_cast<size_t>(tileCount));
    std::atomic<int> next{0};
    // The atomic counter gives each tile index to one worker, which writes only that slot of the
    // presized results, so no lock is needed. The index is split back into x and y the way the
    // buckets were numbered, and the tile order does not depend on timing.
    auto work = [&] {
        for (int i = next++; i < tileCount; i = next++)
            results[static_cast<size_t>(i)] =
                BuildTile(job, buckets[static_cast<size_t>(i)], i % tilesX, i / tilesX);
    };
    // hardware_concurrency may return 0, hence the lower bound; more threads than tiles would have
    // nothing to do.
    const int workers =
        std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, std::max(1, tileCount));
    std::vector<std::thread> pool;
    for (int i = 1; i < workers; ++i)
        pool.emplace_back(work);
    // The calling thread works too, which is why the pool starts one thread fewer.
    work();
    // The threads use locals by reference, and the results are complete only after the last join.
    for (auto& t : pool)
        t.join();

    auto data = std::make_shared<NavMeshData>();
    std::copy(worldMin, worldMin + 3, data->origin);
    data->tileWidth = tileWorld;
    data->tileHeight = tileWorld;
    // Capacities rounded up to powers of two, not counts: 49 tiles are stored as 64. Detour works
    // out its reference bits from them.
    data->maxTiles = 1 << tileBits;
    data->maxPolys = 1 << polyBits;
    data->key = key;
    data->agentRadius = s.agentRadius;
    data->agentHeight = s.agentHeight;
    data->agentClimb = s.agentClimb;
    // Dropping empty tiles loses no positions, since each blob carries its own tile coordinates.
    for (auto& blob : results)
        if (!blob.empty()) data->tiles.push_back(std::move(blob));
    if (data->tiles.empty()) {
        Log::Warning("Navigation mesh build: the geometry has no walkable ground for the agent's size");
        return nullptr;
    }
    return data;
}

// [SECTION] File cache
//
// Layout: magic, version, key, tiling, agent size, tile count, then size + bytes per tile, and an
// FNV-1a checksum of everything before it. Anything that does not add up is ignored and rebuilt.

namespace {
// Writes the raw bytes of a plain value or array in the machine's own byte order; the type must be
// trivially copyable.
template <class T>
void Put(std::string& out, const T& v) {
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}
// Reads what Put wrote and moves the position on only when enough bytes remain. The position must
// not be past the end, or the subtraction would wrap.
template <class T>
bool Take(const std::string& in, size_t& at, T& v) {
    if (in.size() - at < sizeof v) return false;
    std::memcpy(&v, in.data() + at, sizeof v);
    at += sizeof v;
    return true;
}
// Reads gCacheFolder, so the caller must hold gCacheMutex.
std::filesystem::path CachePath(uint64_t key) {
    char name[40];
    std::snprintf(name, sizeof name, "navmesh-%016llx.bin", static_cast<unsigned long long>(key));
    return gCacheFolder / name;
}
}  // namespace

// Returns null for a missing, oversized or invalid file, and Build then makes the mesh anew. The
// header and checksum are tested before any size or count is used.
std::shared_ptr<NavMeshData> NavMeshBuilder::ReadFile(uint64_t key) {
    std::filesystem::path path;
    {
        std::lock_guard lock(gCacheMutex);
        if (gCacheFolder.empty()) return nullptr;
        path = CachePath(key);
    }
    // The cache sits in the player's folder: anything but a plain file of sane size is rebuilt.
    constexpr size_t kMaxCacheBytes = 64u << 20;
    DataFile::Result read = DataFile::Read(path, kMaxCacheBytes);
    if (!read) return nullptr;
    const std::string& bytes = read.text;
    auto data = std::make_shared<NavMeshData>();
    size_t at = 0;
    uint32_t magic = 0, version = 0, count = 0;
    uint64_t storedKey = 0, sum = 0;
    // The size test comes first, so that subtracting the checksum's 8 bytes cannot wrap. The chain
    // stops at the first field that does not match.
    bool ok = bytes.size() > sizeof sum && Take(bytes, at, magic) && magic == kFileMagic &&
              Take(bytes, at, version) && version == kFileVersion && Take(bytes, at, storedKey) &&
              storedKey == key;
    if (ok) {
        std::memcpy(&sum, bytes.data() + bytes.size() - sizeof sum, sizeof sum);
        ok = sum == Fnv(1469598103934665603ull, bytes.data(), bytes.size() - sizeof sum);
    }
    // The order must match WriteFile, since the values carry no names or tags.
    ok = ok && Take(bytes, at, data->origin) && Take(bytes, at, data->tileWidth) &&
         Take(bytes, at, data->tileHeight) && Take(bytes, at, data->maxTiles) &&
         Take(bytes, at, data->maxPolys) && Take(bytes, at, data->agentRadius) &&
         Take(bytes, at, data->agentHeight) && Take(bytes, at, data->agentClimb) && Take(bytes, at, count) &&
         count <= static_cast<uint32_t>(data->maxTiles);
    for (uint32_t i = 0; ok && i < count; ++i) {
        uint32_t size = 0;
        // Compared with the bytes that remain, so the iterators below stay inside the buffer.
        ok = Take(bytes, at, size) && size <= bytes.size() - at;
        if (ok) {
            data->tiles.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                     bytes.begin() + static_cast<std::ptrdiff_t>(at + size));
            at += size;
        }
    }
    if (!ok) {
        Log::Warning("Navigation cache file " + path.string() + " is damaged or out of date; rebuilding it");
        return nullptr;
    }
    data->key = key;
    return data;
}

// Does nothing without a cache folder, and reports failures only in the log.
void NavMeshBuilder::WriteFile(const NavMeshData& data) {
    std::filesystem::path path;
    {
        std::lock_guard lock(gCacheMutex);
        if (gCacheFolder.empty()) return;
        path = CachePath(data.key);
    }
    std::string out;
    Put(out, kFileMagic);
    Put(out, kFileVersion);
    Put(out, data.key);
    Put(out, data.origin);
    Put(out, data.tileWidth);
    Put(out, data.tileHeight);
    Put(out, data.maxTiles);
    Put(out, data.maxPolys);
    Put(out, data.agentRadius);
    Put(out, data.agentHeight);
    Put(out, data.agentClimb);
    Put(out, static_cast<uint32_t>(data.tiles.size()));
    for (const auto& tile : data.tiles) {
        Put(out, static_cast<uint32_t>(tile.size()));
        out.append(reinterpret_cast<const char*>(tile.data()), tile.size());
    }
    // The checksum is worked out over the bytes so far before Put appends it, so it does not cover
    // itself.
    Put(out, Fnv(1469598103934665603ull, out.data(), out.size()));

    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    // Written aside and renamed, so a killed game never leaves half a file under the real name.
    std::filesystem::path temp = path;
    temp += ".tmp";
    {
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        file.write(out.data(), static_cast<std::streamsize>(out.size()));
        if (!file) {
            Log::Warning("Navigation cache: cannot write " + temp.string());
            return;
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) Log::Warning("Navigation cache: cannot write " + path.string() + ": " + ec.message());
}

// Affects later lookups only; meshes already in memory are still found there first.
void NavMeshBuilder::SetCacheFolder(std::filesystem::path folder) {
    std::lock_guard lock(gCacheMutex);
    gCacheFolder = std::move(folder);
}

// Worlds that share a mesh keep it alive, and cache files stay, so the next Build may read one
// instead of building.
void NavMeshBuilder::ClearMemoryCache() {
    std::lock_guard lock(gCacheMutex);
    gMemoryCache.clear();
}

int NavMeshBuilder::buildCount() {
    return gBuildCount.load();
}

}  // namespace titan
