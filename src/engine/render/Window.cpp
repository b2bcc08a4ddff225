/*
 * Opens an SDL window with an OpenGL context, pumps its events and presents finished frames. Open
 * works in a fixed order: SDL's video system, the context attributes, the window, the context,
 * GLEW, the version check, the swap interval. A failure after SDL has started goes through Close,
 * which undoes just the steps that were reached. Without a window the size queries return 0, and
 * SwapBuffers and SetFullscreen do nothing.
 */
#include "engine/render/Window.h"

#include <GL/glew.h>
#include <SDL.h>

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/render/DriverLeakGuard.h"

namespace titan {

Window::Window() = default;
Window::~Window() {
    Close();
}

bool Window::Open(const WindowSettings& settings, std::string& error) {
    DriverLeakGuard ignoreDriverLeaks;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("SDL could not start its video system: ") + SDL_GetError();
        return false;
    }
    sdlStarted_ = true;
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               settings.width, settings.height, flags);
    if (!window_) {
        error = std::string("SDL could not create the window: ") + SDL_GetError();
        Close();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // Makes GLEW load every entry point it can find, even where it does not see the extension
    // listed, as can happen in a core context.
    glewExperimental = GL_TRUE;
    const GLenum glew = glewInit();
    // GLEW probes with a call a core context rejects; that error is expected and harmless.
    while (glGetError() != GL_NO_ERROR) {
    }
    // Without GLX (a Wayland session) GLEW reports an error yet may have loaded everything.
    if (glew != GLEW_OK &&
        !(glew == GLEW_ERROR_NO_GLX_DISPLAY && glGenVertexArrays && glDrawElementsInstanced)) {
        error = std::string("GLEW could not load OpenGL: ") +
                reinterpret_cast<const char*>(glewGetErrorString(glew));
        Close();
        return false;
    }
    // A context older than 3.0 does not know these two queries and leaves the zeros, which the
    // test below rejects. 3.2 fails on the minor number, 4.0 passes on the major.
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    if (major < 3 || (major == 3 && minor < 3)) {
        error = "the graphics driver offers OpenGL " + std::to_string(major) + "." + std::to_string(minor) +
                ", 3.3 is needed";
        Close();
        return false;
    }
    if (settings.vsync) {
        // Adaptive sync lets a late frame tear instead of waiting a whole refresh.
        if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    Log::Info(std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return true;
}

// Runs in the reverse order of Open, as the context depends on the window and both need the video
// system. Clearing each member makes a second call harmless, such as the destructor's after an
// explicit Close.
void Window::Close() {
    DriverLeakGuard ignoreDriverLeaks;
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    sdlStarted_ = false;
}

// Empties the queue even after a quit event, so later events in the same batch still reach the
// hooks.
bool Window::PollEvents() {
    bool keepGoing = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) keepGoing = false;
        // Losing focus and being minimised can both arrive for one action, so focusHook may hear
        // the same value twice in a row.
        if (e.type == SDL_WINDOWEVENT && focusHook) {
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    focusHook(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    focusHook(true);
                    break;
                default:
                    break;
            }
        }
        if (eventHook) eventHook(e);
    }
    return keepGoing;
}

void Window::SwapBuffers() {
    if (window_) SDL_GL_SwapWindow(window_);
}

void Window::SetFullscreen(bool fullscreen) {
    if (window_) SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

// Counts pixels, which on a high-DPI display can exceed the window's own units: a window 1280 wide
// at double scale gives 2560.
int Window::drawableWidth() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

void Window::ShowError(const std::string& title, const std::string& message) {
    // No parent window is passed, so the box can also be shown when Open has failed.
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) != 0)
        std::fprintf(stderr, "%s: %s\n", title.c_str(), message.c_str());
}

}  // namespace titan
