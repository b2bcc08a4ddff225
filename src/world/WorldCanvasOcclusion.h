#pragma once

#include "engine/core/Component.h"

namespace titan {

// Hides a world-space canvas (a soldier's health bar) while a building, prop or the ground stands
// between it and the main camera: the interface is drawn over the 3D view, so without this a bar
// would show through walls. Checked every few frames, staggered between canvases.
class WorldCanvasOcclusion : public Component {
    TITAN_COMPONENT(WorldCanvasOcclusion, Component)

public:
    static void Bind(ClassBinder<WorldCanvasOcclusion>& b);

    static constexpr int kStride = 4;  // frames between checks

    int blockingMask = 0;  // the layers that hide it; the city's solid layers when 0
    bool hidden = false;

    void LateUpdate() override;
};

}  // namespace titan
