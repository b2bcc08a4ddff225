#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace titan {

// One command of an automation script, with the line it came from.
struct DriverLine {
    int number = 0;
    std::vector<std::string> args;  // args[0] is the command name
};

// An automation script split into commands: one a line, `#` starts a comment, arguments split
// on blanks, double quotes group an argument with blanks (\" and \\ escape inside them).
class DriverScript {
public:
    static constexpr size_t kMaxFileBytes = 4u << 20;

    // Splits one line into arguments; false with a message on an unterminated quote.
    static bool SplitLine(std::string_view line, std::vector<std::string>& args, std::string& error);

    // Blank and comment-only lines are dropped. The first malformed line ends parsing with an error.
    static DriverScript Parse(std::string_view text, std::string name);
    // A folder, a device or a file over the limit is an error naming the file.
    static DriverScript Load(const std::string& path);

    const std::string& name() const { return name_; }
    const std::vector<DriverLine>& lines() const { return lines_; }
    // Set when the script could not be read or split; names the line.
    const std::optional<std::string>& error() const { return error_; }

private:
    std::string name_;
    std::vector<DriverLine> lines_;
    std::optional<std::string> error_;
};

}  // namespace titan
