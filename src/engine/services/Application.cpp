/*
 * Holds the app-level state in one file-wide record that the static methods read and change. An
 * address is checked, added to a bounded list, and passed to xdg-open only while a window session
 * is set, so headless runs leave just the record. Quit requests and focus changes go to the
 * current engine and reach nobody when there is none. Reset is registered for the class-wide reset
 * and restores the defaults, except for the window flag and the opened addresses.
 */
#include "engine/services/Application.h"

#include <SDL.h>

#include <cctype>

#include "engine/core/ClassWideReset.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RecordList.h"
#include "engine/services/ProcessLauncher.h"

namespace titan {
namespace {
struct AppState {
    RuntimePlatform platform = RuntimePlatform::LinuxDesktop;
    bool keepAwake = false;
    bool focused = true;
    bool windowSession = false;
};
AppState gApp;
RecordList<std::string> gOpened(Application::kMaxOpenedUrls);

[[maybe_unused]] const bool kRegistered = (ClassWideReset::Register([] { Application::Reset(); }), true);

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}
}  // namespace

void Application::Quit() {
    if (Engine* engine = Engine::Current()) engine->RequestQuit();
}

bool Application::IsAcceptableUrl(std::string_view url) {
    size_t rest = 0;
    if (StartsWithNoCase(url, "https://"))
        rest = 8;
    else if (StartsWithNoCase(url, "http://"))
        rest = 7;
    else
        return false;
    if (url.size() <= rest || url[rest] == '/' || url.size() > 4096) return false;
    for (char c : url) {
        // Unsigned, so that UTF-8 bytes from 0x80 up cannot turn negative and be refused as
        // blanks.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    return true;
}

bool Application::OpenURL(std::string_view url) {
    if (!IsAcceptableUrl(url)) {
        Log::Warning("Application: refused to open \"" + std::string(url.substr(0, 200)) +
                     "\" (only http and https addresses are opened)");
        return false;
    }
    gOpened.Add(std::string(url));
    // The launch result is dropped: true tells the caller the address was accepted, not that a
    // browser came up.
    if (gApp.windowSession) ProcessLauncher::Spawn({"xdg-open", std::string(url)});
    return true;
}

const std::vector<std::string>& Application::OpenedUrls() {
    return gOpened.entries();
}
uint64_t Application::UrlsOpened() {
    return gOpened.written();
}

size_t Application::FirstOpenedSince(uint64_t opened) {
    return gOpened.FirstSince(opened);
}

void Application::ClearOpenedUrls() {
    gOpened.Clear();
}

RuntimePlatform Application::platform() {
    return gApp.platform;
}
void Application::SetPlatform(RuntimePlatform platform) {
    gApp.platform = platform;
}
bool Application::isMobilePlatform() {
    return gApp.platform != RuntimePlatform::LinuxDesktop;
}

void Application::SetKeepScreenAwake(bool awake) {
    // Stored before the early return, so keepScreenAwake() reports the wish even when there is no
    // window or SDL video to apply it to.
    gApp.keepAwake = awake;
    if (!gApp.windowSession || !SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (awake)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

bool Application::keepScreenAwake() {
    return gApp.keepAwake;
}

void Application::OnFocusChanged(bool focused) {
    if (focused == gApp.focused) return;
    gApp.focused = focused;
    if (Engine* engine = Engine::Current()) engine->SetApplicationPaused(!focused);
}

void Application::SetWindowSession(bool windowed) {
    gApp.windowSession = windowed;
}
bool Application::windowSession() {
    return gApp.windowSession;
}

void Application::Reset() {
    const bool windowed = gApp.windowSession;
    gApp = AppState{};
    gApp.windowSession = windowed;  // a restart keeps its window
}

}  // namespace titan
