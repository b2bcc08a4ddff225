#pragma once

#include <vector>

#include "engine/core/VectorTypes.h"

namespace titan {

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

// A path over the navigation mesh as the corners an agent would walk through. A partial path ends
// at the reachable point nearest to the target.
struct NavMeshPath {
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    std::vector<Vector3> corners;

    void ClearCorners() {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }
};

}  // namespace titan
