/*
 * Turns script text into numbered commands. Load reads the file and hands its text to Parse, which
 * cuts it at newlines and passes each line to SplitLine. A failure at any stage ends up in error_,
 * so callers should look at error() before using the lines.
 */
#include "app/DriverScript.h"

#include "engine/core/DataFile.h"

namespace titan {

bool DriverScript::SplitLine(std::string_view line, std::vector<std::string>& args, std::string& error) {
    args.clear();
    size_t i = 0;
    const size_t n = line.size();
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (i < n) {
        while (i < n && blank(line[i]))
            ++i;
        // A `#` starts a comment only here, where an argument would begin.
        if (i >= n || line[i] == '#') break;
        std::string arg;
        // An argument runs to the next blank outside quotes, so `a"b c"d` is one argument; a `#`
        // inside an argument is text (`Enemy#2.health`).
        while (i < n && !blank(line[i])) {
            char c = line[i];
            if (c != '"') {
                arg += c;
                ++i;
                continue;
            }
            ++i;
            bool closed = false;
            while (i < n) {
                char q = line[i];
                if (q == '\\' && i + 1 < n && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    arg += line[i + 1];
                    i += 2;
                } else if (q == '"') {
                    closed = true;
                    ++i;
                    break;
                } else {
                    arg += q;
                    ++i;
                }
            }
            if (!closed) {
                error = "unterminated quote";
                return false;
            }
        }
        // Reached even when nothing was added, so "" gives an empty argument.
        args.push_back(std::move(arg));
    }
    return true;
}

DriverScript DriverScript::Parse(std::string_view text, std::string name) {
    DriverScript script;
    script.name_ = std::move(name);
    int number = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        ++number;
        std::vector<std::string> args;
        std::string error;
        if (!SplitLine(line, args, error)) {
            // Commands split before the bad line stay in lines_, so a non-empty list does not mean
            // success.
            script.error_ = script.name_ + ":" + std::to_string(number) + ": " + error;
            return script;
        }
        // The number counts dropped lines too: a command after two blank lines is number 3.
        if (!args.empty()) script.lines_.push_back({number, std::move(args)});
        if (end == text.size()) break;
        pos = end + 1;
    }
    return script;
}

DriverScript DriverScript::Load(const std::string& path) {
    DataFile::Result read = DataFile::Read(path, kMaxFileBytes);
    if (!read) {
        DriverScript script;
        script.name_ = path;
        script.error_ = read.error;
        return script;
    }
    return Parse(read.text, path);
}

}  // namespace titan
