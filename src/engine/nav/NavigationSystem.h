#pragma once

#include "engine/core/EngineSystem.h"

namespace titan {

class Engine;

// Moves every scene's navigation agents once a frame, in the animation phase: after Update and
// the sequences (so destinations set there take effect the same frame) and before LateUpdate
// (so cameras and followers see where the agents ended up).
// The first enabled agent installs the system in the current engine; Install does it by hand.
class NavigationSystem : public EngineSystem {
public:
    void OnAnimate() override;

    static void Install(Engine& engine);
    static void EnsureInstalled();
};

}  // namespace titan
