#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "app/DriverEvents.h"
#include "app/DriverScript.h"

namespace titan {

class Engine;
struct AppOptions;

// What the program around the driver offers it.
struct DriverHost {
    // Called for every engine the driver makes: at start and after each restart.
    std::function<void(Engine&)> setUpEngine;
    // Windowed runs: draws and presents the frame just stepped; false once the window is closed.
    std::function<bool(Engine&)> presentFrame;
    // Windowed runs: writes the last frame to a PNG; returns an error text, empty on success.
    std::function<std::string(Engine&, const std::string& file)> screenshot;
    std::optional<std::string> firstScene;  // --scene; otherwise the boot scene when registered
    uint64_t seed = 0;
    std::ostream* out = nullptr;  // print; std::cout when null
    std::ostream* err = nullptr;  // failures; std::cerr when null
};

// Plays an automation script against the running game: owns the frame loop (stepping the
// engine at 60 frames per second of game time), runs each command and stops at the first failure.
class Driver {
public:
    static constexpr const char* kBootScene = "Boot";

    // Makes and owns its engine, so that `restart` can replace it.
    explicit Driver(DriverHost host);
    // Drives an engine someone else owns (tests); `restart` is refused.
    Driver(DriverHost host, Engine& engine);
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // 0 when every line passed, 1 at the first failure (printed with its line number).
    int Run(const DriverScript& script);
    // Runs one command; the failure text (without the line prefix) or nullopt.
    std::optional<std::string> Execute(const DriverLine& line);

    Engine& engine() { return *engine_; }
    const DriverHost& host() const { return host_; }
    std::ostream& out();

    // Steps one frame; false (with the reason) when the game cannot go on.
    bool Step(std::string& error);
    bool StepFrames(int64_t count, std::string& error);
    // As if the app were closed and opened again: class-wide values reset, the store kept.
    bool Restart(std::string& error);

    // Lines the log had written when the script began.
    uint64_t logStart() const { return logStart_; }
    DriverEvents& events() { return events_; }

    // The `titan --drive FILE` entry point.
    static int Main(const AppOptions& options);

private:
    void StartEngine();

    DriverHost host_;
    std::unique_ptr<Engine> owned_;
    Engine* engine_ = nullptr;
    uint64_t logStart_ = 0;
    bool windowClosed_ = false;
    DriverEvents events_;
};

}  // namespace titan
