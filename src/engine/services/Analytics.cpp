/*
 * Turns game events into single JSON lines, hands them to a back end and keeps them in a bounded
 * list for later queries. The event methods build an AnalyticsEvent with a matching JSON object
 * and end in Emit, which stamps, writes and stores them. The back end may be null between events:
 * Emit creates a LocalAnalytics when it finds none.
 */
#include "engine/services/Analytics.h"

#include <nlohmann/json.hpp>

#include "engine/core/ClassWideReset.h"
#include "engine/core/RecordList.h"
#include "engine/core/Time.h"
#include "engine/services/Clock.h"
#include "engine/services/LocalAnalytics.h"

namespace titan {
namespace {
struct AnalyticsState {
    std::unique_ptr<AnalyticsService> service;
    RecordList<AnalyticsEvent> events{Analytics::kMaxEvents};
};
AnalyticsState& State() {
    static AnalyticsState state;
    return state;
}

[[maybe_unused]] const bool kRegistered = (ClassWideReset::Register([] { Analytics::Reset(); }), true);

void Emit(AnalyticsEvent event, nlohmann::json json) {
    json["time"] = Clock::Format(Clock::NowTicks());
    json["frame"] = Time::frameCount();
    // Replace, never throw, on text that is not valid UTF-8.
    event.line = json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    AnalyticsState& s = State();
    if (!s.service) s.service = std::make_unique<LocalAnalytics>();
    // Written before the event is moved into the list, since the move may empty its line.
    s.service->Write(event.line);
    s.events.Add(std::move(event));
}
}  // namespace

const char* ProgressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
    }
    // Reached only by a value outside the enum.
    return "Start";
}

void Analytics::ProgressionEvent(ProgressionStatus status, std::string_view progression01,
                                 std::string_view progression02, std::string_view progression03) {
    // An empty second or third part is skipped together with its colon: "World", "" and "Boss"
    // give "World:Boss".
    std::string text(progression01);
    for (std::string_view part : {progression02, progression03})
        if (!part.empty()) text.append(":").append(part);
    ProgressionEvent(ProgressionStatusName(status), text);
}

void Analytics::ProgressionEvent(std::string_view status, std::string_view text) {
    AnalyticsEvent e{"progression", std::string(status), std::string(text), 0.0f, {}};
    // Copies the texts out of e, so it has to come before e is moved.
    nlohmann::json json = {{"event", "progression"}, {"status", e.status}, {"progression", e.text}};
    Emit(std::move(e), std::move(json));
}

void Analytics::DesignEvent(std::string_view name, float value) {
    AnalyticsEvent e{"design", {}, std::string(name), value, {}};
    nlohmann::json json = {{"event", "design"}, {"name", e.text}, {"value", value}};
    Emit(std::move(e), std::move(json));
}

const std::vector<AnalyticsEvent>& Analytics::Events() {
    return State().events.entries();
}

bool Analytics::Contains(std::string_view fragment) {
    for (const AnalyticsEvent& e : State().events.entries()) {
        if (e.text.find(fragment) != std::string::npos || e.status.find(fragment) != std::string::npos)
            return true;
        // Joined with a space so that a fragment can span both: "Complete World" matches status
        // "Complete" with text "World1".
        if ((e.status + " " + e.text).find(fragment) != std::string::npos) return true;
    }
    return false;
}

void Analytics::ClearEvents() {
    State().events.Clear();
}

void Analytics::SetFolder(std::filesystem::path folder) {
    Install(std::make_unique<LocalAnalytics>(std::move(folder)));
}

// Null is allowed; the next event then brings in the default back end.
void Analytics::Install(std::unique_ptr<AnalyticsService> service) {
    State().service = std::move(service);
}

// Drops the back end but keeps the recorded events; ClearEvents removes those.
void Analytics::Reset() {
    State().service.reset();
}

}  // namespace titan
