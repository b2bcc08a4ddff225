/*
 * Opens a window and renderer, joins them to the engine and runs frames until PollEvents returns
 * false, the engine quits or the frame limit is reached. A startup failure is logged, shown to the
 * player and returned as 1 before the engine is touched. The window, renderer and render system
 * are locals of Run, so the engine must let go of the render system before Run returns.
 */
#include "app/WindowedRunner.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "app/WindowHooks.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/services/Application.h"
#include "engine/services/Clock.h"

namespace titan {

namespace {
void ExplainNoWindow(const std::string& reason) {
    Log::Error("Could not open the game window: " + reason);
    Window::ShowError(
        "Titan Streets",
        "Titan Streets could not open a window with OpenGL 3.3 graphics. Your graphics driver may "
        "be missing or too old, or no display is available.\n\n"
        "You can still run it without a window: titan --headless");
}
}  // namespace

int WindowedRunner::Run(Engine& engine, const AppOptions& options) {
    const bool screenshot = options.screenshot.has_value();
    WindowSettings settings;
    settings.width = options.width;
    settings.height = options.height;
    settings.fullscreen = options.fullscreen && !options.windowed;
    settings.vsync = !screenshot;  // a capture should not wait for the display

    Window window;
    std::string error;
    if (!window.Open(settings, error)) {
        ExplainNoWindow(error);
        return 1;
    }
    Renderer renderer;
    if (!renderer.Init(error)) {
        ExplainNoWindow(error);
        return 1;
    }
    RenderSystem renderSystem(renderer, [&window] {
        return std::pair{window.drawableWidth(), window.drawableHeight()};
    });
    engine.AddSystem(renderSystem);
    WindowHooks::Connect(window, renderer);
    window.focusHook = [](bool focused) { Application::OnFocusChanged(focused); };
    // The daily reward and reminders follow the player's wall clock in a real session.
    Clock::SetMode(ClockMode::Realtime);

    // A capture needs at least one frame, so 0 or a negative count becomes 1. Without a capture a
    // negative count means no limit, and 0 still runs one frame because the limit is tested after
    // it.
    const int frameLimit = screenshot ? std::max(options.frames, 1) : options.frames;
    int exitCode = 0;
    int frames = 0;
    Uint64 last = SDL_GetPerformanceCounter();
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    while (window.PollEvents() && !engine.quitRequested()) {
        const Uint64 now = SDL_GetPerformanceCounter();
        // Ticks are subtracted as integers first, so a large counter value costs the small
        // difference no precision.
        float delta = static_cast<float>(static_cast<double>(now - last) / ticksPerSecond);
        last = now;
        // Captures step like headless runs, so the same frames give the same picture.
        if (screenshot || frames == 0) delta = Engine::kHeadlessFrame;
        // A two-second stall reaches the engine as 0.25 s, so game time falls behind the clock
        // instead of jumping.
        engine.Frame(std::clamp(delta, 0.0f, kMaxFrameDelta));
        ++frames;
        if (frameLimit >= 0 && frames >= frameLimit) {
            // The picture is read before the swap, while the back buffer still holds this frame.
            if (screenshot && !renderer.WriteBackBufferPng(*options.screenshot)) exitCode = 1;
            window.SwapBuffers();
            break;
        }
        window.SwapBuffers();
    }
    // The engine outlives this function's locals and must not keep a pointer to one.
    engine.RemoveSystem(renderSystem);
    engine.SafePoint();
    return exitCode;
}

}  // namespace titan
