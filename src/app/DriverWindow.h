#pragma once

#include <memory>
#include <string>

namespace titan {

class Renderer;
class RenderSystem;
class Window;
struct AppOptions;
struct DriverHost;

// The window of a windowed driver run. The driver keeps its own loop (so waits stay exact
// frames of game time); this draws each stepped frame, presents it and takes screenshots.
class DriverWindow {
public:
    DriverWindow();
    ~DriverWindow();
    DriverWindow(const DriverWindow&) = delete;
    DriverWindow& operator=(const DriverWindow&) = delete;

    bool Open(const AppOptions& options, std::string& error);
    // Hooks the window into the host: every engine the driver makes draws into it.
    void Attach(DriverHost& host);

private:
    std::unique_ptr<Window> window_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<RenderSystem> renderSystem_;
};

}  // namespace titan
