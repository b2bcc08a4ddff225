/*
 * Owns a scene's loaded navigation mesh with its query object and crowd, and answers questions
 * about it. Build passes geometry to NavMeshBuilder, and Load turns the resulting bytes into live
 * Detour objects and lets the registered agents and obstacles join the crowd. Update steps that
 * crowd between the agents' before and after calls. The queries look up a polygon near the given
 * point through a filter made from the area mask, and PathPolys does the search that CalculatePath
 * and PlanRoute share. Registrations outlast the mesh, so components may register before or after
 * a load.
 */
#include "engine/nav/NavMeshWorld.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshObstacle.h"

namespace titan {

// Vectors of unsigned are handed to Detour as polygon reference arrays, which a build with 64-bit
// references would break.
static_assert(sizeof(dtPolyRef) == sizeof(unsigned), "the nav layer passes polygon references as unsigned");

namespace {

constexpr int kQueryNodes = 65535;  // Detour's node pool limit; enough for the long global paths

// Matches the mask against the 1 << area flags set by the builder. A mask of 5 admits areas 0 and
// 2, and -1 admits all sixteen.
dtQueryFilter MakeFilter(int areaMask) {
    dtQueryFilter filter;
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    filter.setExcludeFlags(0);
    return filter;
}

int AreaBit(const dtNavMesh& mesh, dtPolyRef ref) {
    unsigned char area = 0;
    mesh.getPolyArea(ref, &area);
    return 1 << area;
}

}  // namespace

NavMeshWorld::NavMeshWorld() = default;

NavMeshWorld::~NavMeshWorld() {
    Clear();
}

bool NavMeshWorld::Build(const NavGeometry& geometry, const NavBuildSettings& settings) {
    auto data = NavMeshBuilder::Build(geometry, settings);
    return data && Load(std::move(data));
}

bool NavMeshWorld::BuildFromScene(Scene& scene, const NavBuildSettings& settings) {
    return Build(NavGeometry::FromScene(scene), settings);
}

// Replaces the current mesh. On false, including for null data, the world is left without one, but
// the registrations stay for a later load.
bool NavMeshWorld::Load(std::shared_ptr<const NavMeshData> data) {
    // Copies of the lists are put back after Clear, so the same components join the new crowd
    // below.
    std::vector<NavMeshAgent*> agents = agents_;
    std::vector<NavMeshObstacle*> obstacles = obstacles_;
    Clear();
    agents_ = agents;
    obstacles_ = obstacles;
    if (!data) return false;

    dtNavMeshParams params{};
    std::memcpy(params.orig, data->origin, sizeof params.orig);
    params.tileWidth = data->tileWidth;
    params.tileHeight = data->tileHeight;
    params.maxTiles = data->maxTiles;
    params.maxPolys = data->maxPolys;
    mesh_ = dtAllocNavMesh();
    if (!mesh_ || dtStatusFailed(mesh_->init(&params))) {
        Log::Error("Navigation mesh: cannot set up a mesh of " + std::to_string(data->maxTiles) + " tiles");
        Clear();
        return false;
    }
    for (const auto& tile : data->tiles) {
        // The mesh owns and frees what it is given; the cached bytes stay untouched for the next load.
        auto* copy = static_cast<unsigned char*>(dtAlloc(tile.size(), DT_ALLOC_PERM));
        std::memcpy(copy, tile.data(), tile.size());
        if (dtStatusFailed(
                mesh_->addTile(copy, static_cast<int>(tile.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
            // Detour takes ownership only when addTile succeeds, so a refused copy is freed here.
            // The remaining tiles still load.
            dtFree(copy);
            Log::Error(
                "Navigation mesh: a tile could not be loaded; that part of the city has no navigation");
        }
    }
    query_ = dtAllocNavMeshQuery();
    crowd_ = dtAllocCrowd();
    // The largest radius the crowd is set up for: an agent radius of 0.5 gives 2, one of 1.5 gives
    // 3.
    const float maxRadius = std::max(2.0f, data->agentRadius * 2.0f);
    if (!query_ || dtStatusFailed(query_->init(mesh_, kQueryNodes)) || !crowd_ ||
        !crowd_->init(kMaxAgents, maxRadius, mesh_)) {
        Log::Error("Navigation mesh: cannot set up queries and the crowd");
        Clear();
        return false;
    }
    // The cheap avoidance preset: a city crowd of a hundred agents must update well under a millisecond.
    dtObstacleAvoidanceParams avoid = *crowd_->getObstacleAvoidanceParams(0);
    avoid.velBias = 0.5f;
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 1;
    crowd_->setObstacleAvoidanceParams(0, &avoid);
    // Must come before the joins, because FindNearest takes its search size from data_.
    data_ = std::move(data);
    for (NavMeshAgent* a : agents_)
        a->JoinCrowd();
    for (NavMeshObstacle* o : obstacles_)
        o->JoinCrowd();
    return true;
}

// Agents leave first, while the crowd they are removed from still exists. The crowd and query
// point into the mesh, so it is freed last. Detour's free functions accept null, which makes a
// second call harmless.
void NavMeshWorld::Clear() {
    for (NavMeshAgent* a : agents_)
        a->LeaveCrowd();
    for (NavMeshObstacle* o : obstacles_)
        o->LeaveCrowd();
    dtFreeCrowd(crowd_);
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
    crowd_ = nullptr;
    query_ = nullptr;
    mesh_ = nullptr;
    data_.reset();
}

// A second registration is ignored. Without a crowd the agent is only listed, and Load joins it
// later.
void NavMeshWorld::Register(NavMeshAgent& agent) {
    if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
    if (crowd_) agent.JoinCrowd();
}

// Gives up the crowd slot before the agent is dropped from the list.
void NavMeshWorld::Unregister(NavMeshAgent& agent) {
    agent.LeaveCrowd();
    std::erase(agents_, &agent);
}

void NavMeshWorld::RegisterObstacle(NavMeshObstacle& obstacle) {
    if (std::find(obstacles_.begin(), obstacles_.end(), &obstacle) == obstacles_.end())
        obstacles_.push_back(&obstacle);
    if (crowd_) obstacle.JoinCrowd();
}

void NavMeshWorld::UnregisterObstacle(NavMeshObstacle& obstacle) {
    obstacle.LeaveCrowd();
    std::erase(obstacles_, &obstacle);
}

// Agents and obstacles pass their input in before the crowd moves, and agents read the result once
// after the last step. Without a mesh or with no time passed nothing happens, so the step count
// below is at least 1.
void NavMeshWorld::Update(float deltaTime) {
    if (!crowd_ || deltaTime <= 0.0f) return;
    for (NavMeshAgent* a : agents_)
        a->BeforeCrowdStep();
    for (NavMeshObstacle* o : obstacles_)
        o->HoldInCrowd(deltaTime);
    // A long frame (a hitch, a loading pause) would otherwise integrate one huge step and throw
    // agents through walls and off the mesh: split it, and drop what is beyond three steps.
    const int steps = std::min(kMaxCrowdSteps, static_cast<int>(std::ceil(deltaTime / kMaxCrowdStep)));
    // A frame of 2.5 times kMaxCrowdStep becomes three steps of about 0.83 of it. A frame of ten
    // times that length runs three full steps and the rest is lost.
    const float step = std::min(kMaxCrowdStep, deltaTime / static_cast<float>(steps));
    for (int i = 0; i < steps; ++i) {
        crowd_->update(step, nullptr);
        // Done inside the loop, so the next step starts from the obstacle's true place and not
        // from where it was pushed.
        for (NavMeshObstacle* o : obstacles_)
            o->Pin();
    }
    // Walks a copy, so a change to agents_ during these calls cannot invalidate the loop.
    std::vector<NavMeshAgent*> agents = agents_;
    for (NavMeshAgent* a : agents)
        a->AfterCrowdStep(step * static_cast<float>(steps));
}

// [SECTION] Queries

unsigned NavMeshWorld::FindNearest(const Vector3& point, int areaMask, Vector3* nearest, float scale) const {
    if (!query_) return 0;
    const float radius = data_ ? data_->agentRadius : 0.5f;
    const float height = data_ ? data_->agentHeight : 2.0f;
    const float extents[3] = {std::max(1.0f, radius * 2.0f) * scale, height * scale,
                              std::max(1.0f, radius * 2.0f) * scale};
    const dtQueryFilter filter = MakeFilter(areaMask);
    dtPolyRef ref = 0;
    float out[3];
    if (dtStatusFailed(query_->findNearestPoly(&point.x, extents, &filter, &ref, out)) || !ref) return 0;
    if (nearest) *nearest = Vector3(out[0], out[1], out[2]);
    return ref;
}

bool NavMeshWorld::SamplePosition(const Vector3& point, NavMeshHit& hit, float maxDistance,
                                  int areaMask) const {
    hit = NavMeshHit{};
    // Written as a negated comparison so that NaN is refused as well.
    if (!query_ || !(maxDistance > 0.0f)) return false;
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    const dtQueryFilter filter = MakeFilter(areaMask);
    dtPolyRef ref = 0;
    float out[3];
    if (dtStatusFailed(query_->findNearestPoly(&point.x, extents, &filter, &ref, out)) || !ref) return false;
    const Vector3 found(out[0], out[1], out[2]);
    const float distance = glm::length(found - point);
    // The search uses a box, whose corners lie farther away than maxDistance. With a limit of 1, a
    // point 0.9 off in both x and z is about 1.27 away and is rejected.
    if (distance > maxDistance) return false;
    hit.position = found;
    hit.distance = distance;
    hit.mask = AreaBit(*mesh_, ref);
    hit.hit = true;
    return true;
}

// Finds the chain of polygons between two points. The points are snapped to the mesh, and for a
// partial path the end is moved to where the chain stops. False leaves the status at PathInvalid.
bool NavMeshWorld::PathPolys(const Vector3& from, const Vector3& to, int areaMask,
                             std::vector<unsigned>& polys, Vector3& start, Vector3& end,
                             NavMeshPathStatus& status) const {
    status = NavMeshPathStatus::PathInvalid;
    polys.clear();
    const dtPolyRef startRef = FindNearest(from, areaMask, &start);
    if (!startRef) return false;
    // A target beside the mesh still gives a partial path to the nearest ground, within reason.
    dtPolyRef endRef = FindNearest(to, areaMask, &end);
    if (!endRef) endRef = FindNearest(to, areaMask, &end, 8.0f);
    if (!endRef) return false;
    const dtQueryFilter filter = MakeFilter(areaMask);
    // Sized for the longest path allowed, then cut to the number found.
    polys.resize(kMaxPathPolys);
    int count = 0;
    const dtStatus st =
        query_->findPath(startRef, endRef, &start.x, &end.x, &filter, polys.data(), &count, kMaxPathPolys);
    polys.resize(static_cast<size_t>(std::max(0, count)));
    if (dtStatusFailed(st) || count == 0) return false;
    // Both tests are needed: a path cut off at kMaxPathPolys need not carry the partial flag, but
    // its last polygon is not the target's.
    const bool reached = polys.back() == endRef && !(st & DT_PARTIAL_RESULT);
    if (!reached) {
        float closest[3];
        query_->closestPointOnPoly(polys.back(), &end.x, closest, nullptr);
        end = Vector3(closest[0], closest[1], closest[2]);
    }
    status = reached ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
    return true;
}

// Pulls the polygon chain tight into corners, start and end included. On failure the path stays
// empty and invalid.
bool NavMeshWorld::CalculatePath(const Vector3& from, const Vector3& to, int areaMask,
                                 NavMeshPath& path) const {
    path.ClearCorners();
    std::vector<unsigned> polys;
    Vector3 start, end;
    NavMeshPathStatus status;
    if (!PathPolys(from, to, areaMask, polys, start, end, status)) return false;
    // At most one corner for each crossing between polygons, plus the two ends.
    const int max = static_cast<int>(polys.size()) + 2;
    std::vector<float> corners(static_cast<size_t>(max) * 3);
    int count = 0;
    if (dtStatusFailed(query_->findStraightPath(&start.x, &end.x, polys.data(),
                                                static_cast<int>(polys.size()), corners.data(), nullptr,
                                                nullptr, &count, max, 0)))
        return false;
    for (int i = 0; i < count; ++i)
        path.corners.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
    path.status = status;
    return true;
}

// Cuts a long trip into waypoints no closer than kWaypointPolys polygons along the chain. The
// start is not listed and the last entry is the reachable end; a short trip has that entry alone.
bool NavMeshWorld::PlanRoute(const Vector3& from, const Vector3& to, int areaMask,
                             std::vector<Vector3>& waypoints, NavMeshPathStatus& status) const {
    waypoints.clear();
    std::vector<unsigned> polys;
    Vector3 start, end;
    if (!PathPolys(from, to, areaMask, polys, start, end, status)) return false;
    if (static_cast<int>(polys.size()) <= kWaypointPolys) {
        waypoints.push_back(end);
        return true;
    }
    // With every crossing listed, each vertex lies on the shortest path and names the polygon it
    // enters, so waypoints can be cut at an exact polygon spacing.
    const int max = static_cast<int>(polys.size()) * 2 + 4;
    std::vector<float> verts(static_cast<size_t>(max) * 3);
    std::vector<dtPolyRef> refs(static_cast<size_t>(max));
    int count = 0;
    if (dtStatusFailed(query_->findStraightPath(&start.x, &end.x, polys.data(),
                                                static_cast<int>(polys.size()), verts.data(), nullptr,
                                                refs.data(), &count, max, DT_STRAIGHTPATH_ALL_CROSSINGS)))
        return false;
    // Maps a polygon to its position in the chain, to measure how far a vertex is from the last
    // cut.
    std::unordered_map<dtPolyRef, int> order;
    for (size_t i = 0; i < polys.size(); ++i)
        order.emplace(polys[i], static_cast<int>(i));
    int last = 0;
    // Stops before the final vertex, because the end is added afterwards. If kWaypointPolys were
    // 100 and the first vertex at or past 100 entered polygon 103, the cut would fall there and
    // the next one at 203 or later.
    for (int i = 0; i + 1 < count; ++i) {
        auto it = order.find(refs[static_cast<size_t>(i)]);
        if (it == order.end() || it->second - last < kWaypointPolys) continue;
        last = it->second;
        waypoints.emplace_back(verts[i * 3], verts[i * 3 + 1], verts[i * 3 + 2]);
    }
    waypoints.push_back(end);
    return true;
}

// Walks the mesh surface in a straight line and returns true when an edge stops it before the
// target.
bool NavMeshWorld::Raycast(const Vector3& from, const Vector3& to, NavMeshHit& hit, int areaMask) const {
    hit = NavMeshHit{};
    Vector3 start;
    const dtPolyRef startRef = FindNearest(from, areaMask, &start);
    if (!startRef) {
        hit.position = from;
        hit.hit = true;  // starting off the mesh counts as blocked at once
        return true;
    }
    const dtQueryFilter filter = MakeFilter(areaMask);
    float t = 0.0f, normal[3] = {0, 0, 0};
    dtPolyRef path[256];
    int count = 0;
    if (dtStatusFailed(query_->raycast(startRef, &start.x, &to.x, &filter, &t, normal, path, &count, 256)))
        return false;
    // Detour gives the hit as a fraction of the ray and a huge value when nothing was hit. A t of
    // 0.25 on an 8-unit ray stops 2 units from the start.
    const bool blocked = t <= 1.0f;
    const Vector3 end = blocked ? start + (to - start) * t : to;
    hit.position = Vector3(end.x, start.y, end.z);
    if (count > 0) {
        float h = 0.0f;
        // The ray is followed in the ground plane only, so the height is read from the last
        // polygon crossed; if that fails, the start's height stays.
        if (dtStatusSucceed(query_->getPolyHeight(path[count - 1], &hit.position.x, &h))) hit.position.y = h;
        hit.mask = AreaBit(*mesh_, path[count - 1]);
    }
    // Measured from the snapped start, not from the point passed in.
    hit.distance = glm::length(hit.position - start);
    hit.normal = Vector3(normal[0], normal[1], normal[2]);
    hit.hit = blocked;
    return blocked;
}

}  // namespace titan
