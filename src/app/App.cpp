/*
 * Turns the command line into options and starts the game in the mode they ask for. Main parses
 * and checks the arguments, registers the content and calls Run. Run sets up the random generator,
 * the data folder and the saved settings in that order, since the store is opened from the folder.
 * It then lists reminders, hands over to the script driver, or builds the engine and passes it to
 * the soak, headless or windowed runner. Bad usage and an unknown scene name return 2.
 */
#include "app/App.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

#include "app/Driver.h"
#include "app/DriverScript.h"
#include "app/GameSystems.h"
#include "app/HeadlessRunner.h"
#include "app/SoakRunner.h"
#include "app/WindowedRunner.h"
#include "content/ContentRegistry.h"
#include "engine/core/DataFile.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerNotices.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SettingsStore.h"
#include "engine/services/LocalNotifications.h"
#include "frontend/SceneNames.h"
#include "play/LevelData.h"

#ifndef TITAN_VERSION
// Used only when the build supplies no version of its own.
#define TITAN_VERSION "0.0.0"
#endif

namespace titan {
namespace {

// Decimal digits only (a minus sign for signed types), the whole text, within the type's range.
template <class T>
std::optional<T> WholeNumber(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    // Parsing stops at the first character that does not fit, and the end test below then rejects
    // the text: "0x10" stops at the x. A minus sign fails for an unsigned type, and a number too
    // large for the type sets ec.
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// The message goes to stderr, which leaves stdout free for real output, and the result is meant to
// be returned as the exit code.
int UsageError(const std::string& message) {
    std::fprintf(stderr, "titan: %s\nTry 'titan --help'.\n", message.c_str());
    return 2;
}

}  // namespace

int App::Main(int argc, char** argv) {
    AppOptions options;
    CLI::App cli{"Titan Streets: command a giant combat robot in an open city."};
    cli.set_version_flag("--version", std::string("Titan Streets ") + TITAN_VERSION);
    cli.add_flag("--headless", options.headless,
                 "Run without a window or sound, at 60 frames per second of game time");
    // Numbers are taken as text and read strictly below: CLI11 would also take "0x10", " 5" and
    // a seed of -1 (wrapped round).
    std::string framesText, seedText;
    cli.add_option("--frames", framesText, "Run this many frames, then exit")->type_name("N");
    cli.add_option("--seed", seedText, "Seed of the random generator, for repeatable runs")->type_name("N");
    cli.add_option("--data-dir", options.dataDir,
                   "Folder for saved progress (default: $XDG_DATA_HOME/titan-streets)");
    cli.add_option("--assets-dir", options.assetsDir,
                   "Folder of the game's own data: levels and tables (default: the installed data)");
    cli.add_option("--scene", options.scene, "Start in this scene instead of the boot scene");
    cli.add_option("--drive", options.drive,
                   "Play an automation script, then exit (1 at the first failing line); a script line `help` "
                   "lists the commands");
    cli.add_option("--screenshot", options.screenshot,
                   "Write the last frame to this PNG file and exit (with --frames)");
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
        // Help and version requests are also ParseErrors in CLI11, so they must be caught before
        // the general handler, which would report them as mistakes. Here exit prints the text and
        // gives 0.
        return cli.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        return UsageError(e.what());
    }
    // Tests whether the option was given, not whether its text is empty, so an empty value is
    // reported and not ignored.
    if (cli.count("--frames")) {
        auto frames = WholeNumber<int>(framesText);
        if (!frames || *frames < 0)
            return UsageError("--frames needs a whole number of frames from 0 to " +
                              std::to_string(std::numeric_limits<int>::max()) + ", got '" + framesText + "'");
        options.frames = *frames;
    }
    // Kept apart from the number because 0 is a valid seed.
    options.seedGiven = cli.count("--seed") > 0;
    if (options.seedGiven) {
        auto seed = WholeNumber<uint64_t>(seedText);
        if (!seed)
            return UsageError("--seed needs a whole number from 0 to " +
                              std::to_string(std::numeric_limits<uint64_t>::max()) + ", got '" + seedText +
                              "'");
        options.seed = *seed;
    }
    // The script file is checked here, so a bad path ends as a usage error before any setup
    // starts.
    if (options.drive) {
        if (std::string error = DataFile::Check(*options.drive, DriverScript::kMaxFileBytes); !error.empty())
            return UsageError("--drive: " + error);
    }
    if (options.assetsDir) {
        std::error_code error;
        // The overload with an error code does not throw; a path that is missing or cannot be read
        // simply counts as no folder.
        if (!std::filesystem::is_directory(*options.assetsDir, error))
            return UsageError("--assets-dir: " + *options.assetsDir + " is not a folder");
        // Set before content is registered and before any scene loads.
        LevelData::SetAssetsDir(*options.assetsDir);
    }
    if (options.screenshot && options.headless)
        return UsageError("--screenshot needs the game window; it cannot be used with --headless");
    ContentRegistry::RegisterAll();
    return Run(options);
}

int App::Run(const AppOptions& options) {
    // Without --seed the generator still starts from a fixed value, so such runs begin in the same
    // state each time.
    Random::InitState(options.seedGiven ? options.seed : 0x5eed);
    DataFolder::Set(DataFolder::Resolve(options.dataDir));
    std::string storeNotice;
    std::unique_ptr<SettingsStore> store = SettingsStore::Open(DataFolder::Get(), &storeNotice);
    if (!storeNotice.empty()) {
        Log::Warning(storeNotice);
        // A store in memory keeps nothing past this run: the worst news there is.
        PlayerNotices::Post(storeNotice,
                            store->InMemory() ? PlayerNotices::Kind::Error : PlayerNotices::Kind::Warning);
    }
    // The store is given away here, so anything asked of it, such as InMemory above, has to come
    // earlier.
    Prefs::Install(std::move(store));
    if (options.listNotifications) {
        LocalNotifications::PrintSchedule(stdout);
        return 0;
    }
    // Scripted runs leave before the scene check and before an engine is built here; the driver
    // receives the full options.
    if (options.drive) return Driver::Main(options);
    // Checked before the engine exists, so a mistyped scene name ends the program early with a
    // message.
    if (options.scene && !SceneManager::IsRegistered(*options.scene)) {
        std::fprintf(stderr, "titan: no scene named '%s'\n", options.scene->c_str());
        return 2;
    }
    // Systems outlive the engine: it still calls them while unloading its scenes.
    GameSystems systems(!options.headless);
    Engine engine;
    systems.Attach(engine);
    std::string first = options.scene ? *options.scene : std::string(SceneNames::kBoot);
    // A name from --scene has already passed the check above, so this test matters for the boot
    // scene: if it is not registered, the engine starts with no scene loaded.
    if (SceneManager::IsRegistered(first)) SceneManager::LoadScene(first);
    // Must come before the headless test: --soak requires --headless, so in the other order a soak
    // run would never be reached.
    if (options.soakMinutes > 0) return SoakRunner::Run(engine, options.soakMinutes, stdout);
    if (options.headless) return HeadlessRunner::Run(engine, options);
    return WindowedRunner::Run(engine, options);
}

}  // namespace titan
