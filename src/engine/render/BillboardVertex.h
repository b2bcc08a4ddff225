#pragma once

#include "engine/core/VectorTypes.h"

namespace titan {

// One corner of a camera-facing quad (lines and particles), in world space.
struct BillboardVertex {
    Vector3 position;
    Vector2 uv;
    Color color;
};

}  // namespace titan
