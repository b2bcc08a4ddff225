#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace titan {

// What the command line asked for.
struct AppOptions {
    bool headless = false;
    int frames = -1;  // -1: run until quit
    uint64_t seed = 0;
    bool seedGiven = false;
    std::optional<std::string> dataDir;
    std::optional<std::string> assetsDir;  // the game's own data, not the save folder
    std::optional<std::string> scene;      // start in this scene instead of the boot scene
    std::optional<std::string> drive;      // automation script
    std::optional<std::string> screenshot;
    bool fullscreen = false;
    bool windowed = false;
    bool listNotifications = false;
    int width = 1280;
    int height = 720;
    double soakMinutes = 0;  // above 0: play levels headless this long, printing memory
};

}  // namespace titan
