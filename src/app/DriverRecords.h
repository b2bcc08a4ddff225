#pragma once

#include <optional>
#include <string>
#include <vector>

namespace titan {

class Driver;

// The commands that check what the game asked of the platform, as the services recorded it:
// adverts, sounds, opened addresses, scheduled reminders and the quit request. Counts start
// when the script begins, so a script sees only what it caused.
class DriverRecords {
public:
    using Args = std::vector<std::string>;
    using Result = std::optional<std::string>;

    static Result ExpectAdCount(Driver& driver, const Args& args);
    static Result ExpectNoAd(Driver& driver, const Args& args);
    static Result ExpectPlayedCount(Driver& driver, const Args& args);
    static Result ExpectOpened(Driver& driver, const Args& args);
    static Result ExpectQuit(Driver& driver, const Args& args);
    static Result ExpectNotification(Driver& driver, const Args& args);

    static void OnScriptStart();
};

}  // namespace titan
