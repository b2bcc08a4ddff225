#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DataFile.h"

namespace titan {

// Reads the fields of one JSON object of a data file (the level tables, the soldier table),
// checking each as it goes. The first problem throws Error with the place ("level 37: ") and what
// is wrong; the loader adds the file.
class LevelJson {
public:
    struct Error : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    static constexpr size_t kMaxNameBytes = 64;

    // Parses a whole document; the message says what is wrong, in plain ASCII, without the file.
    static std::optional<std::string> ParseDocument(std::string_view text, nlohmann::json& doc);
    // nlohmann's message without its internal prefix and echoed bytes.
    static std::string CleanError(std::string message);

    // Parses `text` as one document and hands its top object to `read`. Every fault, whether of
    // the JSON itself, a field check or the library, comes back as "<file>: <what>"; empty when
    // the whole document was read.
    static std::string ReadDocument(std::string_view text, std::string_view file,
                                    const std::function<void(const LevelJson& top)>& read);
    // A data table's file through the checked reader, then parse(text, label); a file that cannot
    // be read gives a Loaded with only its error set.
    template <class Loaded, class ParseFn>
    static Loaded LoadFile(const std::filesystem::path& file, size_t maxBytes, ParseFn parse) {
        DataFile::Result read = DataFile::Read(file, maxBytes);
        if (!read) {
            Loaded out;
            out.error = read.error;
            return out;
        }
        return parse(read.text, file.string());
    }

    // `where` names the entry in messages ("level 37"); empty for the top of the file.
    LevelJson(const nlohmann::json& value, std::string where);

    // Any key outside `keys` is a mistake: a misspelt optional field would otherwise vanish.
    void AllowOnly(std::initializer_list<std::string_view> keys) const;
    bool Has(std::string_view key) const;
    void Forbid(std::string_view key, std::string_view reason) const;

    int Int(std::string_view key, int min, int max) const;
    int IntOr(std::string_view key, int min, int max, int fallback) const;  // fallback when left out
    float Number(std::string_view key, float min, float max) const;         // finite, integer or not
    float NumberOr(std::string_view key, float min, float max, float fallback) const;
    std::string Text(std::string_view key, size_t maxChars) const;  // non-empty, at most maxChars
    std::string Name(std::string_view key) const;
    // A list of object names; a missing key reads as an empty list unless a count is required.
    std::vector<std::string> Names(std::string_view key, std::optional<size_t> count = std::nullopt) const;
    LevelJson Object(std::string_view key) const;
    const nlohmann::json& Array(std::string_view key) const;

    [[noreturn]] void Fail(std::string_view what) const;
    // A short, printable rendering of a value for messages.
    static std::string Describe(const nlohmann::json& value);

private:
    const nlohmann::json& Get(std::string_view key) const;
    std::string CheckedName(const nlohmann::json& value, std::string_view what) const;

    const nlohmann::json& value_;
    std::string where_;
};

}  // namespace titan
