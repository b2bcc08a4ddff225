#pragma once

#include <memory>
#include <vector>

#include "engine/core/SceneExtension.h"
#include "engine/core/VectorTypes.h"
#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavMeshPath.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtCrowd;

namespace titan {

class NavGeometry;
class NavMeshAgent;
class NavMeshObstacle;
class Scene;

// The navigation state of one scene (scene.Extension<NavMeshWorld>()): the loaded mesh, a query
// object and the crowd that moves the scene's agents. Content builds it in a scene-build step:
//     build.Step([&scene] { scene.Extension<NavMeshWorld>().BuildFromScene(scene); });
class NavMeshWorld : public SceneExtension {
public:
    static constexpr int kMaxAgents = 512;
    static constexpr float kMaxCrowdStep = 0.1f;  // a longer frame is split...
    static constexpr int kMaxCrowdSteps = 3;      // ...into at most this many steps, and the rest dropped
    static constexpr int kMaxPathPolys = 16384;   // global paths; the crowd's own corridor holds 256
    static constexpr int kWaypointPolys = 96;     // polygons between two waypoints of a long trip

    NavMeshWorld();
    ~NavMeshWorld() override;

    bool Build(const NavGeometry& geometry, const NavBuildSettings& settings = {});
    bool BuildFromScene(Scene& scene, const NavBuildSettings& settings = {});
    bool Load(std::shared_ptr<const NavMeshData> data);
    void Clear();
    bool hasNavMesh() const { return mesh_ != nullptr; }

    // Advances the crowd by one frame and moves the agents' objects.
    void Update(float deltaTime);

    bool SamplePosition(const Vector3& point, NavMeshHit& hit, float maxDistance, int areaMask) const;
    bool CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& path) const;
    // Walks the mesh surface from `from` toward `to`; true when an edge stops it (hit at the edge).
    bool Raycast(const Vector3& from, const Vector3& to, NavMeshHit& hit, int areaMask) const;

    // A long trip as points at most kWaypointPolys polygons apart, ending at the target (or the
    // reachable point nearest to it).
    bool PlanRoute(const Vector3& from, const Vector3& to, int areaMask, std::vector<Vector3>& waypoints,
                   NavMeshPathStatus& status) const;
    // The polygon nearest to the point within the agent-sized search box; 0 when off the mesh.
    unsigned FindNearest(const Vector3& point, int areaMask, Vector3* nearest, float scale = 1.0f) const;

    // Used by agents and obstacles.
    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    void RegisterObstacle(NavMeshObstacle& obstacle);
    void UnregisterObstacle(NavMeshObstacle& obstacle);
    dtCrowd* crowd() const { return crowd_; }
    dtNavMeshQuery* query() const { return query_; }
    int agentCount() const { return static_cast<int>(agents_.size()); }

private:
    bool PathPolys(const Vector3& from, const Vector3& to, int areaMask, std::vector<unsigned>& polys,
                   Vector3& start, Vector3& end, NavMeshPathStatus& status) const;

    std::shared_ptr<const NavMeshData> data_;
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtCrowd* crowd_ = nullptr;
    std::vector<NavMeshAgent*> agents_;  // enabled agents of this scene; each removes itself in OnDisable
    std::vector<NavMeshObstacle*> obstacles_;  // likewise
};

}  // namespace titan
