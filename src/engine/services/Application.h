#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace titan {

enum class RuntimePlatform { LinuxDesktop, Android, IPhone };

// The app as the game sees it: quitting, opening addresses, what it runs on, the screen saver and
// focus. Addresses are opened only in a window session; headless runs and tests record them.
class Application {
public:
    static void Quit();

    // Only http:// and https:// addresses with a host and no blanks or control characters; anything
    // else is refused with a log line. Returns whether the address was accepted.
    static bool OpenURL(std::string_view url);
    static constexpr size_t kMaxOpenedUrls = 100;
    static const std::vector<std::string>& OpenedUrls();  // the newest kMaxOpenedUrls
    static uint64_t UrlsOpened();                         // ever
    static size_t FirstOpenedSince(uint64_t opened);  // index in OpenedUrls() of the first after that count
    static void ClearOpenedUrls();
    static bool IsAcceptableUrl(std::string_view url);

    static std::string_view productName() { return "Titan Streets"; }
    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform platform);  // tests and the driver try the phone rules
    static bool isMobilePlatform();

    static void SetKeepScreenAwake(bool awake);
    static bool keepScreenAwake();

    // The window forwards focus lost / minimised (false) and regained / restored (true); components
    // get OnApplicationPause. Repeats of the same state are ignored.
    static void OnFocusChanged(bool focused);

    // Set by the windowed app. Without a window session nothing is spawned (xdg-open, notify-send).
    static void SetWindowSession(bool windowed);
    static bool windowSession();

    static void Reset();  // platform, screen and focus state; the record of opened addresses stays
};

}  // namespace titan
