#pragma once

#include "engine/core/VectorTypes.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavMeshPath.h"

namespace titan {

// Queries against the active scene's navigation mesh. With no mesh loaded, every query fails.
// Area masks select walkable areas by bit (area 0 is bit 0); kAllAreas takes every one.
class NavMesh {
public:
    static constexpr int kAllAreas = -1;

    // The nearest mesh point within maxDistance of the point.
    static bool SamplePosition(const Vector3& point, NavMeshHit& hit, float maxDistance, int areaMask);
    // True with a complete or partial path; false (status PathInvalid) when no path starts.
    static bool CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& path);
    // True when the straight walk along the mesh from `from` to `to` is blocked (hit at the edge).
    static bool Raycast(const Vector3& from, const Vector3& to, NavMeshHit& hit, int areaMask);
};

}  // namespace titan
