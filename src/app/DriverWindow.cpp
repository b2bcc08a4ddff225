/*
 * Builds the window, renderer and render system for a driver run and lends them to the host as
 * callbacks. Open must succeed before Attach's callbacks run, because they dereference the members
 * Open fills. The callbacks capture this, so the DriverWindow must outlive their use by the host.
 */
#include "app/DriverWindow.h"

#include "app/AppOptions.h"
#include "app/Driver.h"
#include "app/WindowHooks.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/services/Application.h"

namespace titan {

DriverWindow::DriverWindow() = default;

// Defined where the headers complete the member types, which unique_ptr needs to delete them.
// Members are destroyed in reverse: render system, renderer, then window.
DriverWindow::~DriverWindow() = default;

bool DriverWindow::Open(const AppOptions& options, std::string& error) {
    WindowSettings settings;
    settings.width = options.width;
    settings.height = options.height;
    // A windowed request wins when both options are set.
    settings.fullscreen = options.fullscreen && !options.windowed;
    // The driver steps fixed frames; waiting for the display would only slow the script down.
    settings.vsync = false;
    window_ = std::make_unique<Window>();
    if (!window_->Open(settings, error)) return false;
    renderer_ = std::make_unique<Renderer>();
    if (!renderer_->Init(error)) return false;
    Window* window = window_.get();
    renderSystem_ = std::make_unique<RenderSystem>(*renderer_, [window] {
        return std::pair{window->drawableWidth(), window->drawableHeight()};
    });
    window_->focusHook = [](bool focused) { Application::OnFocusChanged(focused); };
    WindowHooks::Connect(*window_, *renderer_);
    return true;
}

void DriverWindow::Attach(DriverHost& host) {
    // An earlier hook is kept and run first, so the systems it adds come before the render system.
    auto previous = host.setUpEngine;
    host.setUpEngine = [this, previous](Engine& engine) {
        if (previous) previous(engine);
        engine.AddSystem(*renderSystem_);
    };
    host.presentFrame = [this](Engine&) {
        window_->SwapBuffers();
        return window_->PollEvents();
    };
    host.screenshot = [this](Engine&, const std::string& file) -> std::string {
        // Draws the current state again rather than stepping a frame the script did not ask for.
        renderSystem_->OnRender();
        // Read before the swap, since the back buffer's contents are undefined after it.
        bool written = renderer_->WriteBackBufferPng(file);
        window_->SwapBuffers();
        return written ? std::string() : "could not write " + file;
    };
}

}  // namespace titan
