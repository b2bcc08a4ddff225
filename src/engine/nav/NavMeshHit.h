#pragma once

#include "engine/core/VectorTypes.h"

namespace titan {

// The answer of a navigation mesh query: where it landed and how far that is from the question.
struct NavMeshHit {
    Vector3 position{0.0f};
    Vector3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;
    int mask = 0;  // area bit of the polygon found
    bool hit = false;
};

}  // namespace titan
