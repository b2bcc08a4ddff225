#pragma once

#include <filesystem>

#include "engine/services/AnalyticsService.h"

namespace titan {

// Appends each event as one line to <folder>/analytics.jsonl. The file is opened per event: events
// are rare, and a killed game then loses nothing. A folder that cannot be written is reported once.
class LocalAnalytics : public AnalyticsService {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    explicit LocalAnalytics(std::filesystem::path folder = {});  // empty: DataFolder::Get()
    void Write(std::string_view jsonLine) override;
    std::filesystem::path file() const;

private:
    std::filesystem::path folder_;
    bool reported_ = false;
};

}  // namespace titan
