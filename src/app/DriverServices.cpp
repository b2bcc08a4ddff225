/*
 * Drives the input, clock and advert services from script commands and checks what the advert,
 * analytics, sound and reminder services report. Each command goes through a helper that finds out
 * at compile time whether the subsystem offers the function. Availability has two layers: a macro
 * set when the header exists, then a requires test for the function itself; failing either one
 * ends in Missing. Success is nullopt, anything else a message. OnScriptStart must run before the
 * commands so that ExpectAd can leave out earlier requests.
 */
#include "app/DriverServices.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/DriverValue.h"

#if __has_include("engine/input/Input.h")
#include "engine/input/Input.h"
// Defined only when the header is found. The helpers that name the class and the calls to them sit
// behind the same macro, so both vanish together when it is not.
#define TITAN_DRIVER_INPUT 1
#endif
#if __has_include("engine/audio/AudioSystem.h")
#include "engine/audio/AudioSystem.h"
#define TITAN_DRIVER_AUDIO 1
#endif
#if __has_include("engine/services/Clock.h")
#include "engine/services/Clock.h"
#define TITAN_DRIVER_CLOCK 1
#endif
#if __has_include("engine/services/Advertising.h")
#include "engine/services/Advertising.h"
#define TITAN_DRIVER_ADS 1
#endif
#if __has_include("engine/services/Analytics.h")
#include "engine/services/Analytics.h"
#define TITAN_DRIVER_ANALYTICS 1
#endif
#if __has_include("engine/services/LocalNotifications.h")
#include "engine/services/LocalNotifications.h"
#define TITAN_DRIVER_NOTIFICATIONS 1
#endif

namespace titan {
namespace {

using Result = DriverServices::Result;

Result Fail(const DriverServices::Args& a, const std::string& detail) {
    return a[0] + (a.size() > 1 ? " " + a[1] : std::string()) + ": " + detail;
}

Result Missing(const DriverServices::Args& a, const char* what) {
    return Fail(a, std::string(what) + " is not part of this build");
}

// Only the advert code uses this, hence maybe_unused for a build without that header.
[[maybe_unused]] uint64_t gAdStart = 0;  // requests made when the script began

// The subsystems' entry points are reached through templates so that a missing or renamed
// function reads as "not available" here instead of breaking the build.
#ifdef TITAN_DRIVER_INPUT
template <class I = Input>
bool SetButton(const std::string& name, bool down) {
    // The condition depends on the template parameter, so an absent function makes it false and
    // the call is discarded. Outside a template, the same missing name would be a compile error.
    // Returning false then tells the command to answer with Missing.
    if constexpr (requires { I::SetButton(name, down); }) {
        I::SetButton(name, down);
        return true;
    }
    return false;
}
template <class I = Input>
bool SetAxis(const std::string& name, float value) {
    if constexpr (requires { I::SetAxis(name, value); }) {
        I::SetAxis(name, value);
        return true;
    }
    return false;
}
template <class I = Input>
bool SetKey(const std::string& name, bool down) {
    if constexpr (requires { I::SetKey(name, down); }) {
        I::SetKey(name, down);
        return true;
    }
    return false;
}
#endif

#ifdef TITAN_DRIVER_CLOCK
template <class C = Clock>
bool AdvanceClock(double seconds) {
    if constexpr (requires { C::Advance(seconds); }) {
        C::Advance(seconds);
        return true;
    }
    return false;
}
#endif

#ifdef TITAN_DRIVER_ADS
template <class A = Advertising>
bool SetAdsAvailable(bool available) {
    if constexpr (requires { A::SetAvailable(available); }) {
        A::SetAvailable(available);
        return true;
    }
    return false;
}
template <class A = Advertising>
std::optional<uint64_t> AdRequestCount() {
    // The optional keeps "no counter" apart from a counter that stands at 0.
    if constexpr (requires { A::RequestsMade(); }) {
        return A::RequestsMade();
    }
    return std::nullopt;
}
template <class K>
bool KindIs(const K& kind, std::string_view name) {
    // The kind may be text or an enum. Text is compared directly, an enum through its AdKindName,
    // and a type that offers neither matches nothing.
    if constexpr (requires { std::string_view(kind) == name; }) {
        return std::string_view(kind) == name;
    } else if constexpr (requires { AdKindName(kind); }) {
        return std::string_view(AdKindName(kind)) == name;
    } else {
        return false;
    }
}
// nullopt when the service offers no record of requests.
template <class A = Advertising>
std::optional<bool> AdRequested(std::string_view kind, int placement) {
    // Prefers the request list, which can be searched from the script's start, and turns to
    // WasRequested only when the list or its fields do not exist.
    if constexpr (requires {
                      A::Requests()[0].kind;
                      A::Requests()[0].placement;
                  }) {
        const auto& requests = A::Requests();
        // gAdStart is a running total, not an index; FirstRequestSince converts it into a position
        // in the current list.
        for (size_t i = A::FirstRequestSince(gAdStart); i < requests.size(); ++i)
            if (requests[i].placement == placement && KindIs(requests[i].kind, kind)) return true;
        return false;
    } else if constexpr (requires { A::WasRequested(kind, placement); }) {
        return A::WasRequested(kind, placement);
    }
    return std::nullopt;
}
#endif

#ifdef TITAN_DRIVER_ANALYTICS
template <class A = Analytics>
std::optional<bool> AnalyticsContains(const std::string& text) {
    if constexpr (requires { A::Contains(text); }) {
        return A::Contains(text);
    }
    return std::nullopt;
}
#endif

#ifdef TITAN_DRIVER_AUDIO
template <class A = AudioSystem>
std::optional<bool> WasPlayed(const std::string& clip) {
    if constexpr (requires { A::WasPlayed(clip); }) {
        return A::WasPlayed(clip);
    }
    return std::nullopt;
}
#endif

#ifdef TITAN_DRIVER_NOTIFICATIONS
template <class N = LocalNotifications>
std::optional<int> ScheduledCount() {
    if constexpr (requires { N::ScheduledCount(); }) {
        // Cast to int so that ExpectNotifications compares it with the parsed int without mixing
        // signed and unsigned.
        return static_cast<int>(N::ScheduledCount());
    }
    return std::nullopt;
}
#endif

// Accepts exactly "1" or "0". Any other text, "true" included, gives nullopt, which Button and Key
// report as a bad argument.
std::optional<bool> Switch(const std::string& text) {
    if (text == "1") return true;
    if (text == "0") return false;
    return std::nullopt;
}

}  // namespace

void DriverServices::OnScriptStart() {
#ifdef TITAN_DRIVER_ADS
    // A service without a request counter leaves the mark at 0.
    gAdStart = AdRequestCount().value_or(0);
#endif
}

Result DriverServices::Button([[maybe_unused]] Driver& d, const Args& a) {
    // Parsed before availability is tested, so a wrong value is reported as such even in a build
    // without input.
    auto down = Switch(a[2]);
    if (!down) return Fail(a, "expects 0 or 1");
#ifdef TITAN_DRIVER_INPUT
    if (SetButton(a[1], *down)) return std::nullopt;
#endif
    return Missing(a, "Input::SetButton");
}

Result DriverServices::Axis([[maybe_unused]] Driver& d, const Args& a) {
    auto value = DriverValue::ParseNumber(a[2]);
    // Only the form is checked; no range is applied here, and the parsed value goes to Input as it
    // is.
    if (!value) return Fail(a, "expects a number");
#ifdef TITAN_DRIVER_INPUT
    if (SetAxis(a[1], *value)) return std::nullopt;
#endif
    return Missing(a, "Input::SetAxis");
}

Result DriverServices::Key([[maybe_unused]] Driver& d, const Args& a) {
    auto down = Switch(a[2]);
    if (!down) return Fail(a, "expects 0 or 1");
#ifdef TITAN_DRIVER_INPUT
    if (SetKey(a[1], *down)) return std::nullopt;
#endif
    return Missing(a, "Input::SetKey");
}

Result DriverServices::ClockAdvance([[maybe_unused]] Driver& d, const Args& a) {
    auto seconds = DriverValue::ParseNumber(a[1]);
    if (!seconds) return Fail(a, "expects a number of seconds");
#ifdef TITAN_DRIVER_CLOCK
    if (AdvanceClock(static_cast<double>(*seconds))) return std::nullopt;
#endif
    return Missing(a, "Clock::Advance");
}

Result DriverServices::AdsAvailable([[maybe_unused]] Driver& d, const Args& a) {
    auto available = DriverValue::ParseBool(a[1]);
    if (!available) return Fail(a, "expects true or false");
#ifdef TITAN_DRIVER_ADS
    if (SetAdsAvailable(*available)) return std::nullopt;
#endif
    return Missing(a, "Advertising::SetAvailable");
}

Result DriverServices::ExpectAd([[maybe_unused]] Driver& d, const Args& a) {
    // Checked up front because a misspelled kind would match no request, and the failure would
    // wrongly read as an advert that was never requested.
    if (a[1] != "interstitial" && a[1] != "banner" && a[1] != "rewarded")
        return Fail(a, "the kind is interstitial, banner or rewarded");
    auto placement = DriverValue::Parse(a[2], ValueKind::Int);
    if (!placement) return Fail(a, "the placement is a whole number");
#ifdef TITAN_DRIVER_ADS
    // There are two answers in one: an empty optional means the service offers no record and falls
    // through to Missing, while a contained false means the record was searched and nothing
    // matched.
    if (auto requested = AdRequested(a[1], *placement->AsInt())) {
        if (*requested) return std::nullopt;
        return Fail(a,
                    "no " + a[1] + " advert for placement " + a[2] + " was requested since the script began");
    }
#endif
    return Missing(a, "the advertising request record");
}

Result DriverServices::ExpectAnalytics([[maybe_unused]] Driver& d, const Args& a) {
#ifdef TITAN_DRIVER_ANALYTICS
    // The outer test asks whether the service can answer, the inner one what it answered. Testing
    // only the value would report a missing function as a missing event.
    if (auto found = AnalyticsContains(a[1])) {
        if (*found) return std::nullopt;
        return Fail(a, "no analytics event contains it");
    }
#endif
    return Missing(a, "Analytics::Contains");
}

Result DriverServices::ExpectPlayed([[maybe_unused]] Driver& d, const Args& a) {
#ifdef TITAN_DRIVER_AUDIO
    // No start mark is passed here, unlike ExpectPlayedCount in DriverRecords, which counts from
    // the script's beginning.
    if (auto played = WasPlayed(a[1])) {
        if (*played) return std::nullopt;
        return Fail(a, "the clip was not played");
    }
#endif
    return Missing(a, "AudioSystem::WasPlayed");
}

Result DriverServices::ExpectNotifications([[maybe_unused]] Driver& d, const Args& a) {
    auto want = DriverValue::Parse(a[1], ValueKind::Int);
    // Zero is allowed and checks that nothing is scheduled. The null test must come first, since
    // want is dereferenced after it.
    if (!want || *want->AsInt() < 0) return Fail(a, "expects a whole number from 0");
#ifdef TITAN_DRIVER_NOTIFICATIONS
    if (auto count = ScheduledCount()) {
        // The count must match exactly: with 2 scheduled, expecting 1 fails. It covers whatever is
        // scheduled now, whether or not the script caused it.
        if (*count == *want->AsInt()) return std::nullopt;
        return Fail(a, "got " + std::to_string(*count) + ", expected " + a[1]);
    }
#endif
    return Missing(a, "LocalNotifications::ScheduledCount");
}

}  // namespace titan
