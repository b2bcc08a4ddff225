/*
 * Asks the size callback afresh on each render call and passes the result straight to the
 * renderer's frame drawing.
 */
#include "engine/render/RenderSystem.h"

#include "engine/render/Renderer.h"

namespace titan {

RenderSystem::RenderSystem(Renderer& renderer, std::function<std::pair<int, int>()> drawableSize)
    : renderer_(renderer), drawableSize_(std::move(drawableSize)) {}

void RenderSystem::OnRender() {
    const auto [w, h] = drawableSize_();
    renderer_.RenderFrame(w, h);
}

}  // namespace titan
