#pragma once

#include <algorithm>

#include "engine/core/VectorTypes.h"

namespace titan {

// An axis-aligned rectangle. Screen rects are in pixels, origin top left, y down; layout rects
// (inside RectTransform) are in canvas units with y up.
struct UiRect {
    Vector2 min{0.0f};
    Vector2 max{0.0f};

    static UiRect FromMinSize(Vector2 min, Vector2 size) { return {min, min + size}; }
    Vector2 size() const { return max - min; }
    Vector2 center() const { return (min + max) * 0.5f; }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    bool Contains(Vector2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool Empty() const { return !(max.x > min.x && max.y > min.y); }
    UiRect Intersect(const UiRect& o) const {
        return {{std::max(min.x, o.min.x), std::max(min.y, o.min.y)},
                {std::min(max.x, o.max.x), std::min(max.y, o.max.y)}};
    }
};

}  // namespace titan
