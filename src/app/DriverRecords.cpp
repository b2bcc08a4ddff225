/*
 * Checks what the game asked of the platform against the records the services keep. OnScriptStart
 * saves three running totals in gMarks, and the advert, sound and address checks look only at
 * records made after them, so it must run before the script's first command. The quit and reminder
 * checks read the present state and use no mark. Each check returns nullopt when met, else a
 * message. Required arguments are indexed without a size test, so the caller must have checked
 * their number.
 */
#include "app/DriverRecords.h"

#include <cstddef>

#include "app/Driver.h"
#include "app/DriverValue.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/services/Advertising.h"
#include "engine/services/Application.h"
#include "engine/services/Clock.h"
#include "engine/services/LocalNotifications.h"

namespace titan {
namespace {

using Args = DriverRecords::Args;
using Result = DriverRecords::Result;

constexpr float kFireTimeTolerance = 1.0f;  // seconds: the clock moves on with every frame

struct Marks {
    uint64_t ads = 0;
    uint64_t plays = 0;
    uint64_t opened = 0;
};
Marks gMarks;

Result Fail(const Args& a, const std::string& detail) {
    return a[0] + (a.size() > 1 ? " " + a[1] : std::string()) + ": " + detail;
}

std::string Quote(const std::string& s) {
    return "\"" + s + "\"";
}

bool IsAdKind(const std::string& kind) {
    return kind == "interstitial" || kind == "banner" || kind == "rewarded";
}

// Parses a whole number and refuses negative ones; 0 is valid and means "not at all".
// ExpectPlayedCount and ExpectNotification cast the result to size_t, where -1 would become a huge
// number.
std::optional<int> Count(const std::string& text) {
    auto n = DriverValue::Parse(text, ValueKind::Int);
    if (!n || *n->AsInt() < 0) return std::nullopt;
    return *n->AsInt();
}

std::string Times(size_t n) {
    return n == 1 ? "once" : std::to_string(n) + " times";
}

}  // namespace

void DriverRecords::OnScriptStart() {
    // Counts of everything ever recorded: the lists keep only their newest entries.
    gMarks.ads = Advertising::RequestsMade();
    gMarks.plays = AudioSystem::PlaysMade();
    gMarks.opened = Application::UrlsOpened();
}

Result DriverRecords::ExpectAdCount(Driver&, const Args& a) {
    if (!IsAdKind(a[1])) return Fail(a, "the kind is interstitial, banner or rewarded");
    auto placement = DriverValue::Parse(a[2], ValueKind::Int);
    if (!placement) return Fail(a, "the placement is a whole number");
    auto want = Count(a[3]);
    if (!want) return Fail(a, "the count is a whole number from 0");
    const auto& requests = Advertising::Requests();
    int got = 0;
    // FirstRequestSince turns the saved total into a position in the list as it is now. A position
    // saved at the start would go stale once the list drops old entries.
    for (size_t i = Advertising::FirstRequestSince(gMarks.ads); i < requests.size(); ++i)
        got += requests[i].kind == a[1] && requests[i].placement == *placement->AsInt();
    // The match is exact: with 2 expected, 3 requests fail just as 1 does.
    if (got == *want) return std::nullopt;
    return Fail(a, "placement " + a[2] + ": got " + std::to_string(got) +
                       " requests since the script began, expected " + a[3]);
}

Result DriverRecords::ExpectNoAd(Driver&, const Args& a) {
    // A misspelled kind has to fail here. It would match no request in the loop, and the command
    // would pass without having checked anything.
    if (a.size() > 1 && !IsAdKind(a[1])) return Fail(a, "the kind is interstitial, banner or rewarded");
    const auto& requests = Advertising::Requests();
    for (size_t i = Advertising::FirstRequestSince(gMarks.ads); i < requests.size(); ++i) {
        const AdRequest& r = requests[i];
        // Without a kind argument nothing is skipped, so the first request since the mark fails
        // the check, whatever its kind.
        if (a.size() > 1 && r.kind != a[1]) continue;
        return Fail(a, r.kind + " advert requested for placement " + std::to_string(r.placement) +
                           " since the script began");
    }
    return std::nullopt;
}

Result DriverRecords::ExpectPlayedCount(Driver&, const Args& a) {
    auto want = Count(a[2]);
    if (!want) return Fail(a, "the count is a whole number from 0");
    const auto& log = AudioSystem::PlayLog();
    size_t got = 0;
    for (size_t i = AudioSystem::FirstPlaySince(gMarks.plays); i < log.size(); ++i)
        got += log[i].clip == a[1];
    if (got == static_cast<size_t>(*want)) return std::nullopt;
    return Fail(a, (got ? "played " + Times(got) : std::string("not played")) +
                       " since the script began, expected " + a[2]);
}

Result DriverRecords::ExpectOpened(Driver&, const Args& a) {
    const auto& opened = Application::OpenedUrls();
    const size_t from = Application::FirstOpenedSince(gMarks.opened);
    for (size_t i = from; i < opened.size(); ++i)
        if (opened[i] == a[1]) return std::nullopt;
    // Answering this case first also keeps opened.back() below from being called on an empty list.
    if (from == opened.size()) return Fail(a, "no address was opened since the script began");
    return Fail(a, "not opened; the last address opened was " + Quote(opened.back()));
}

Result DriverRecords::ExpectQuit(Driver& d, const Args& a) {
    bool want = true;
    if (a.size() > 1) {
        auto b = DriverValue::ParseBool(a[1]);
        if (!b) return Fail(a, "expects true or false");
        want = *b;
    }
    // The engine's flag is read as it stands now, with no mark from the script's start. Without an
    // argument the command expects a quit.
    const bool quit = d.engine().quitRequested();
    if (quit == want) return std::nullopt;
    return Fail(a, quit ? "the game asked to quit" : "the game did not ask to quit");
}

Result DriverRecords::ExpectNotification(Driver&, const Args& a) {
    auto index = Count(a[1]);
    if (!index) return Fail(a, "the index is a whole number from 0");
    const auto list = LocalNotifications::Scheduled();
    // The index is a position in the scheduled list, not a reminder's id: with 2 reminders, 0 and
    // 1 are valid and 2 fails.
    if (static_cast<size_t>(*index) >= list.size())
        return Fail(a, "there are " + std::to_string(list.size()) + " reminders scheduled (indices from 0)");
    const ScheduledNotification& n = list[static_cast<size_t>(*index)];
    const std::string& field = a[2];
    Value value;
    float tolerance = DriverValue::kDefaultTolerance;
    if (field == "title")
        value = n.title;
    else if (field == "text")
        value = n.text;
    else if (field == "channel")
        value = n.channel;
    else if (field == "largeIcon")
        value = n.largeIcon;
    else if (field == "id")
        value = n.id;
    else if (field == "repeatSeconds")
        value = Clock::TicksToSeconds(n.repeatInterval);
    else if (field == "fireIn") {
        const uint64_t now = Clock::NowTicks();
        // Ticks are unsigned, so the smaller is always taken from the larger and the sign put back
        // afterwards. A reminder due 5 s ago gives -5; a plain fireTime - now would wrap round to
        // an enormous value.
        const double in = n.fireTime >= now ? Clock::TicksToSeconds(n.fireTime - now)
                                            : -Clock::TicksToSeconds(now - n.fireTime);
        value = in;
        // Time passes between scheduling and checking, so a reminder set for 60 s ahead may read
        // 59.5 here and should still match 60.
        tolerance = kFireTimeTolerance;
    } else {
        return Fail(a, "the field is title, text, channel, largeIcon, id, repeatSeconds or fireIn");
    }
    if (DriverValue::Matches(value, a[3], tolerance)) return std::nullopt;
    return Fail(a, field + ": got " + Quote(DriverValue::Format(value)) + ", expected " + Quote(a[3]));
}

}  // namespace titan
