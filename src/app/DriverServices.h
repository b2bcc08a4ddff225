#pragma once

#include <optional>
#include <string>
#include <vector>

namespace titan {

class Driver;

// The commands that reach input, audio and the platform services. Each subsystem is compiled in
// when its header is part of the build; until then its commands fail saying so.
class DriverServices {
public:
    using Args = std::vector<std::string>;
    using Result = std::optional<std::string>;

    static Result Button(Driver& driver, const Args& args);
    static Result Axis(Driver& driver, const Args& args);
    static Result Key(Driver& driver, const Args& args);
    static Result ClockAdvance(Driver& driver, const Args& args);
    static Result AdsAvailable(Driver& driver, const Args& args);
    static Result ExpectAd(Driver& driver, const Args& args);
    static Result ExpectAnalytics(Driver& driver, const Args& args);
    static Result ExpectPlayed(Driver& driver, const Args& args);
    static Result ExpectNotifications(Driver& driver, const Args& args);

    // Marks where the advert record stood when the script began.
    static void OnScriptStart();
};

}  // namespace titan
