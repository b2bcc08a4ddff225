#pragma once

namespace titan {

class Renderer;
class Window;

// Joins a game window to the running systems: its events reach the interface and the input,
// the interface is drawn over the 3D frame, and world-space interface follows the main camera.
class WindowHooks {
public:
    static void Connect(Window& window, Renderer& renderer);
};

}  // namespace titan
