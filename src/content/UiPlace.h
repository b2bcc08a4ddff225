#pragma once

#include "engine/core/VectorTypes.h"

namespace titan {

// Where an interface rect sits in its parent, in 1920x1080 reference units (y up).
struct UiPlace {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 position{0.0f, 0.0f};
    Vector2 size{100.0f, 100.0f};
    Vector2 pivot{0.5f, 0.5f};

    // A fixed-size rect whose centre is `position` from the parent's centre.
    static UiPlace Center(Vector2 position, Vector2 size) {
        return {{0.5f, 0.5f}, {0.5f, 0.5f}, position, size};
    }
    // A fixed-size rect pinned to one point of the parent (0,0 bottom left .. 1,1 top right).
    static UiPlace At(Vector2 anchor, Vector2 position, Vector2 size) {
        return {anchor, anchor, position, size, anchor};
    }
    // Fills the parent, less a margin on every side.
    static UiPlace Fill(float margin = 0.0f) {
        return {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {-2.0f * margin, -2.0f * margin}};
    }
    // A band across the parent's width at the top or bottom.
    static UiPlace Top(float height) {
        return {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, height}, {0.5f, 1.0f}};
    }
    static UiPlace Bottom(float height) {
        return {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, height}, {0.5f, 0.0f}};
    }
};

}  // namespace titan
