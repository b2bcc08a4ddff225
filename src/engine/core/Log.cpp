#include "engine/core/Log.h"

#include <cstdio>

namespace titan {
namespace {
std::vector<LogLine>& Storage() {
    static std::vector<LogLine> lines;
    return lines;
}
bool& Echo() {
    static bool echo = true;
    return echo;
}
}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    auto& lines = Storage();
    if (lines.size() >= kMaxLines) lines.erase(lines.begin(), lines.begin() + kMaxLines / 2);
    lines.push_back({level, std::string(text)});
    if (Echo()) {
        const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
    }
}

const std::vector<LogLine>& Log::Lines() { return Storage(); }

bool Log::Contains(std::string_view fragment) {
    for (const auto& line : Storage())
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

void Log::Clear() { Storage().clear(); }
void Log::SetEcho(bool echo) { Echo() = echo; }

}  // namespace titan
