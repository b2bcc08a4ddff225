/*
 * Appends each message to one in-memory list and, while echo is on, prints it to stderr as well.
 * The level methods funnel into Write, and the readers query that same list, so turning echo off
 * does not change what they return.
 */
#include "engine/core/Log.h"

#include <cstdio>

#include "engine/core/RecordList.h"

namespace titan {
namespace {
RecordList<LogLine>& Storage() {
    // Built on first use, so logging during static start-up finds the list ready.
    static RecordList<LogLine> lines(Log::kMaxLines);
    return lines;
}
bool& Echo() {
    static bool echo = true;
    return echo;
}
}  // namespace

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    Storage().Add({level, std::string(text)});
    if (Echo()) {
        const char* prefix = level == LogLevel::Error     ? "error: "
                             : level == LogLevel::Warning ? "warning: "
                                                          : "";
        // The precision bounds the read, because a string_view need not end in a null character.
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
    }
}

const std::vector<LogLine>& Log::Lines() {
    return Storage().entries();
}
uint64_t Log::Written() {
    return Storage().written();
}
size_t Log::FirstSince(uint64_t written) {
    return Storage().FirstSince(written);
}

bool Log::Contains(std::string_view fragment) {
    for (const auto& line : Storage().entries())
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

void Log::Clear() {
    Storage().Clear();
}
void Log::SetEcho(bool echo) {
    Echo() = echo;
}

}  // namespace titan
