#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace titan {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The engine log. Lines are kept in memory (tests and the automation driver read them back)
// and mirrored to stderr unless echo is switched off.
class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    static const std::vector<LogLine>& Lines();  // the newest kMaxLines
    static uint64_t Written();                   // lines ever written
    static size_t FirstSince(uint64_t written);  // index in Lines() of the first line after that count
    static bool Contains(std::string_view fragment);
    static void Clear();
    static void SetEcho(bool echo);

    static constexpr size_t kMaxLines = 2000;  // oldest lines go first in long runs
};

}  // namespace titan
