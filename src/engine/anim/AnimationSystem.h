#pragma once

#include "engine/core/EngineSystem.h"

namespace titan {

class Engine;

// Advances every enabled animator once a frame in the animation phase (after Update and the
// sequences, before LateUpdate). The first animator to wake installs it in the current engine.
class AnimationSystem : public EngineSystem {
public:
    void OnAnimate() override;

    static void Install(Engine& engine);
    static void EnsureInstalled();
};

}  // namespace titan
