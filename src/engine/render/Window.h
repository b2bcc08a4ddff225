#pragma once

#include <functional>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace titan {

struct WindowSettings {
    std::string title = "Titan Streets";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;  // desktop full screen: no mode switch
    bool vsync = true;
};

// The game's SDL window with its OpenGL 3.3 core context.
class Window {
public:
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False with a plain reason in `error` (and nothing left open) when no window or no 3.3
    // context can be had.
    bool Open(const WindowSettings& settings, std::string& error);
    void Close();
    bool isOpen() const { return window_ != nullptr; }

    // Handles the pending events: each goes to `eventHook`, focus changes to `focusHook`.
    // False once the player has asked to close the window.
    bool PollEvents();
    void SwapBuffers();
    void SetFullscreen(bool fullscreen);

    int drawableWidth() const;
    int drawableHeight() const;
    SDL_Window* handle() const { return window_; }
    void* glContext() const { return context_; }

    std::function<void(const SDL_Event&)> eventHook;
    std::function<void(bool focused)> focusHook;

    // A blocking message box (falls back to stderr when no box can be shown).
    static void ShowError(const std::string& title, const std::string& message);

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool sdlStarted_ = false;
};

}  // namespace titan
