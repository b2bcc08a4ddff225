#pragma once

#include <vector>

#include "engine/core/VectorTypes.h"

namespace titan {

// One thing the map draws, in world metres on the ground plane (x, z). Roads are polylines of a
// width; water and areas are convex outlines, filled.
struct MinimapShape {
    enum class Kind { Road, Water, Area };
    Kind kind = Kind::Road;
    std::vector<Vector2> points;
    float width = 8.0f;  // roads only
    Color color{0.6f, 0.6f, 0.6f, 1.0f};
};

}  // namespace titan
