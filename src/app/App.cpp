#include "app/App.h"

#include <CLI/CLI.hpp>
#include <cstdio>

#include "app/Driver.h"
#include "app/GameSystems.h"
#include "app/HeadlessRunner.h"
#include "app/SoakRunner.h"
#include "app/WindowedRunner.h"
#include "content/ContentRegistry.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SettingsStore.h"
#include "engine/services/LocalNotifications.h"
#include "frontend/SceneNames.h"

#ifndef TITAN_VERSION
#define TITAN_VERSION "0.0.0"
#endif

namespace titan {

int App::Main(int argc, char** argv) {
    AppOptions options;
    CLI::App cli{"Titan Streets: command a giant combat robot in an open city."};
    cli.set_version_flag("--version", std::string("Titan Streets ") + TITAN_VERSION);
    cli.add_flag("--headless", options.headless, "Run without a window or sound, at 60 frames per second of game time");
    cli.add_option("--frames", options.frames, "Run this many frames, then exit")->check(CLI::NonNegativeNumber);
    cli.add_option("--seed", options.seed, "Seed of the random generator, for repeatable runs");
    cli.add_option("--data-dir", options.dataDir, "Folder for saved progress (default: $XDG_DATA_HOME/titan-streets)");
    cli.add_option("--scene", options.scene, "Start in this scene instead of the boot scene");
    cli.add_option("--drive", options.drive, "Play an automation script, then exit (1 at the first failing line)");
    cli.add_option("--screenshot", options.screenshot, "Write the last frame to this PNG file and exit (with --frames)");
    cli.add_flag("--fullscreen", options.fullscreen, "Open the window full screen");
    cli.add_flag("--windowed", options.windowed, "Open a normal window");
    cli.add_option("--width", options.width, "Window width")->check(CLI::Range(320, 7680));
    cli.add_option("--height", options.height, "Window height")->check(CLI::Range(240, 4320));
    cli.add_option("--soak", options.soakMinutes, "Play levels of all modes for MINUTES, printing memory use")
        ->check(CLI::Range(0.01, 10080.0))
        ->needs("--headless");
    cli.add_flag("--notifications", options.listNotifications, "List the scheduled reminders and exit");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "titan: %s\nTry 'titan --help'.\n", e.what());
        return 2;
    }
    options.seedGiven = cli.count("--seed") > 0;
    ContentRegistry::RegisterAll();
    return Run(options);
}

int App::Run(const AppOptions& options) {
    Random::InitState(options.seedGiven ? options.seed : 0x5eed);
    DataFolder::Set(DataFolder::Resolve(options.dataDir));
    std::string storeNotice;
    Prefs::Install(SettingsStore::Open(DataFolder::Get(), &storeNotice));
    if (!storeNotice.empty()) {
        Log::Warning(storeNotice);
        startupNotice = storeNotice;
    }
    if (options.listNotifications) {
        LocalNotifications::PrintSchedule(stdout);
        return 0;
    }
    if (options.drive) return Driver::Main(options);
    if (options.scene && !SceneManager::IsRegistered(*options.scene)) {
        std::fprintf(stderr, "titan: no scene named '%s'\n", options.scene->c_str());
        return 2;
    }
    // Systems outlive the engine: it still calls them while unloading its scenes.
    GameSystems systems(!options.headless);
    Engine engine;
    systems.Attach(engine);
    std::string first = options.scene ? *options.scene : std::string(SceneNames::kBoot);
    if (SceneManager::IsRegistered(first)) SceneManager::LoadScene(first);
    if (options.soakMinutes > 0) return SoakRunner::Run(engine, options.soakMinutes, stdout);
    if (options.headless) return HeadlessRunner::Run(engine, options);
    return WindowedRunner::Run(engine, options);
}

}  // namespace titan
