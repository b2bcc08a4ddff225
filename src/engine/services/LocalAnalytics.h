#pragma once

#include <cstdint>
#include <filesystem>

#include "engine/services/AnalyticsService.h"

namespace titan {

// Appends each event as one line to <folder>/analytics.jsonl. The file is opened per event: events
// are rare, and a killed game then loses nothing. A folder that cannot be written is reported once.
// A full file becomes analytics.jsonl.1 (replacing the one before), so years of play keep at most
// two files' worth on disk.
class LocalAnalytics : public AnalyticsService {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr uintmax_t kMaxFileBytes = 4u << 20;

    // An empty folder means DataFolder::Get().
    explicit LocalAnalytics(std::filesystem::path folder = {}, uintmax_t maxFileBytes = kMaxFileBytes);
    void Write(std::string_view jsonLine) override;
    std::filesystem::path file() const;

private:
    std::filesystem::path folder_;
    uintmax_t maxFileBytes_;
    bool reported_ = false;
};

}  // namespace titan
