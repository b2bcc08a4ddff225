#pragma once

#include "engine/core/EngineSystem.h"

namespace titan {

// Advances the tweens once per frame, after Update, so a tween started in Update moves from the
// next frame on.
class TweenSystem : public EngineSystem {
public:
    void OnAnimate() override;
};

}  // namespace titan
