#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace titan {

// Reads the fields of one JSON object of a level file, checking each as it goes. The first
// problem throws Error with the place ("level 37: ") and what is wrong; LevelData adds the file.
class LevelJson {
public:
    struct Error : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    static constexpr size_t kMaxNameBytes = 64;

    // `where` names the entry in messages ("level 37"); empty for the top of the file.
    LevelJson(const nlohmann::json& value, std::string where);

    // Any key outside `keys` is a mistake: a misspelt optional field would otherwise vanish.
    void AllowOnly(std::initializer_list<std::string_view> keys) const;
    bool Has(std::string_view key) const;
    void Forbid(std::string_view key, std::string_view reason) const;

    int Int(std::string_view key, int min, int max) const;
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
