/*
 * Plays a parsed script against a running engine and turns the result into an exit code. Main
 * gathers the host callbacks and the seed and gives them to a Driver, whose Run passes each line
 * to the command table. Commands that need game time come back through Step, which refuses once
 * the window is closed or the game has quit. The engine is either owned, and then replaceable by
 * Restart, or borrowed from the caller. An owned engine with a first scene gets one frame before
 * the script's first line.
 */
#include "app/Driver.h"

#include <iostream>

#include "app/AppOptions.h"
#include "app/DriverCommands.h"
#include "app/DriverRecords.h"
#include "app/DriverServices.h"
#include "app/DriverWindow.h"
#include "app/GameSystems.h"
#include "engine/core/ClassWideReset.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"

namespace titan {

Driver::Driver(DriverHost host) : host_(std::move(host)) {
    StartEngine();
}

Driver::Driver(DriverHost host, Engine& engine) : host_(std::move(host)), engine_(&engine) {}

Driver::~Driver() = default;

std::ostream& Driver::out() {
    return host_.out ? *host_.out : std::cout;
}

void Driver::StartEngine() {
    owned_ = std::make_unique<Engine>();
    engine_ = owned_.get();
    if (host_.setUpEngine) host_.setUpEngine(*engine_);
    std::optional<std::string> scene = host_.firstScene;
    if (!scene && SceneManager::IsRegistered(kBootScene)) scene = kBootScene;
    if (scene) {
        engine_->scenes().Load(*scene);
        // The switch happens at the end of a frame; the script's first line sees the scene loaded.
        std::string ignored;
        Step(ignored);
    }
}

bool Driver::Step(std::string& error) {
    if (windowClosed_) {
        error = "the window was closed";
        return false;
    }
    if (engine_->quitRequested()) {
        error = "the game has quit";
        return false;
    }
    engine_->Frame(Engine::kHeadlessFrame);
    // The frame that finds the window closed still counts as run; the next Step reports it.
    if (host_.presentFrame && !host_.presentFrame(*engine_)) windowClosed_ = true;
    return true;
}

bool Driver::StepFrames(int64_t count, std::string& error) {
    for (int64_t i = 0; i < count; ++i)
        if (!Step(error)) return false;
    return true;
}

bool Driver::Restart(std::string& error) {
    if (!owned_) {
        error = "restart needs the driver to own the engine";
        return false;
    }
    // Marks the run's log, so a reader can tell the lines of the two app sessions apart.
    Log::Info("driver: restarting the app");
    // The old engine goes before the reset, so whatever its unloading leaves in class-wide values
    // is cleared too. Event watches and the random seed are renewed before StartEngine, whose
    // first frame may already raise events and draw numbers.
    engine_->SafePoint();
    engine_ = nullptr;
    owned_.reset();
    ClassWideReset::ResetAll();
    events_.Rearm();  // the reset dropped every event's subscribers, the driver's too
    Random::InitState(host_.seed);
    StartEngine();
    return true;
}

std::optional<std::string> Driver::Execute(const DriverLine& line) {
    return DriverCommands::Execute(*this, line);
}

int Driver::Run(const DriverScript& script) {
    std::ostream& err = host_.err ? *host_.err : std::cerr;
    if (script.error()) {
        err << *script.error() << "\n";
        return 1;
    }
    // Taken after the constructor's first frame, so that frame's log lines are outside what
    // expect-log searches. Restart leaves the mark alone, so lines from both sessions are
    // searched.
    logStart_ = Log::Written();
    DriverServices::OnScriptStart();
    DriverRecords::OnScriptStart();
    for (const DriverLine& line : script.lines()) {
        if (auto failure = Execute(line)) {
            err << script.name() << ":" << line.number << ": " << *failure << "\n";
            err.flush();
            return 1;
        }
    }
    return 0;
}

int Driver::Main(const AppOptions& options) {
    DriverHost host;
    host.seed = options.seedGiven ? options.seed : 0x5eed;
    if (options.scene && !SceneManager::IsRegistered(*options.scene)) {
        std::cerr << "titan: no scene named '" << *options.scene << "'\n";
        return 2;
    }
    host.firstScene = options.scene;
    // Systems outlive every engine the driver makes: an engine still calls them while unloading.
    GameSystems systems(!options.headless);
    host.setUpEngine = [&systems](Engine& engine) { systems.Attach(engine); };
    DriverScript script = DriverScript::Load(*options.drive);
    DriverWindow window;
    if (!options.headless) {
        std::string error;
        if (!window.Open(options, error)) {
            std::cerr << "titan: could not open the game window: " << error
                      << "\nScripts also run without a window: titan --headless --drive FILE\n";
            return 1;
        }
        window.Attach(host);
    }
    int code = 0;
    {
        // The block destroys the driver, and with it the engine, while the window and the systems
        // its callbacks refer to still exist.
        Driver driver(std::move(host));
        code = driver.Run(script);
        driver.engine().SafePoint();
    }
    return code;
}

}  // namespace titan
