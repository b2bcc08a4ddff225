#pragma once

#include <functional>
#include <utility>

#include "engine/core/EngineSystem.h"

namespace titan {

class Renderer;

// Joins the engine's frame: at the render phase, draws the scenes and the overlay into the
// window's back buffer. The runner swaps.
class RenderSystem : public EngineSystem {
public:
    // `drawableSize` reports the framebuffer size in pixels, which changes as the window resizes.
    RenderSystem(Renderer& renderer, std::function<std::pair<int, int>()> drawableSize);
    void OnRender() override;

private:
    Renderer& renderer_;
    std::function<std::pair<int, int>()> drawableSize_;
};

}  // namespace titan
