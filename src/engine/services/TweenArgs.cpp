/*
 * Lowercases every key on its way in and again on lookup, which is what makes the table
 * case-insensitive. The typed getters share Find and give the caller's fallback, an empty string
 * or nullopt both when a key is absent and when its value doesn't convert.
 */
#include "engine/services/TweenArgs.h"

#include <cctype>

namespace titan {
namespace {
std::string Lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for most negative values, so a char goes through unsigned char first.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

TweenArgs::TweenArgs(std::initializer_list<std::pair<std::string, Value>> entries) {
    for (const auto& [key, value] : entries)
        Set(key, value);
}

TweenArgs::TweenArgs(const std::map<std::string, Value>& entries) {
    for (const auto& [key, value] : entries)
        Set(key, value);
}

// A later entry replaces an earlier one under the same lowercased key: "Time" = 1 followed by
// "time" = 2 leaves one entry holding 2.
TweenArgs& TweenArgs::Set(std::string_view key, Value value) {
    values_[Lower(key)] = std::move(value);
    return *this;
}

const Value* TweenArgs::Find(std::string_view key) const {
    auto it = values_.find(Lower(key));
    return it == values_.end() ? nullptr : &it->second;
}

float TweenArgs::GetFloat(std::string_view key, float fallback) const {
    const Value* v = Find(key);
    return v ? v->AsFloat().value_or(fallback) : fallback;
}

int TweenArgs::GetInt(std::string_view key, int fallback) const {
    const Value* v = Find(key);
    return v ? v->AsInt().value_or(fallback) : fallback;
}

bool TweenArgs::GetBool(std::string_view key, bool fallback) const {
    const Value* v = Find(key);
    return v ? v->AsBool().value_or(fallback) : fallback;
}

std::string TweenArgs::GetString(std::string_view key) const {
    const Value* v = Find(key);
    return v ? v->AsString().value_or(std::string()) : std::string();
}

std::optional<Vector3> TweenArgs::GetVector3(std::string_view key) const {
    const Value* v = Find(key);
    return v ? v->AsVector3() : std::nullopt;
}

}  // namespace titan
