#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace titan {

class AnalyticsService;

enum class ProgressionStatus { Start, Complete, Fail };
const char* ProgressionStatusName(ProgressionStatus status);

struct AnalyticsEvent {
    std::string kind;    // "progression" or "design"
    std::string status;  // "Start", "Complete", "Fail"; empty for design events
    std::string text;    // progression parts joined with ':' ("Mode1:Level3"), or the design event name
    float value = 0.0f;  // design events
    std::string line;    // the JSON line as written
};

// Game analytics. The newest events are kept in memory (tests, the driver's expect-analytics) and handed to
// the back end, by default the local JSON-lines file in the data folder.
class Analytics {
public:
    static void ProgressionEvent(ProgressionStatus status, std::string_view progression01,
                                 std::string_view progression02 = {}, std::string_view progression03 = {});
    static void ProgressionEvent(std::string_view status, std::string_view text);
    static void DesignEvent(std::string_view name, float value = 0.0f);

    static constexpr size_t kMaxEvents = 1000;  // the newest are kept; the file has them all
    static const std::vector<AnalyticsEvent>& Events();
    // Whether an event's status, text or "status text" contains the fragment.
    static bool Contains(std::string_view fragment);
    static void ClearEvents();

    // Writes to <folder>/analytics.jsonl instead of the data folder (installs a local back end).
    static void SetFolder(std::filesystem::path folder);
    static void Install(std::unique_ptr<AnalyticsService> service);
    static void Reset();  // back to the local file in the data folder; keeps the in-memory events
};

}  // namespace titan
