/*
 * Declares a table of named Values that is filled from braces, a map or chained Set calls and read
 * through typed getters.
 */
#pragma once

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Value.h"
#include "engine/core/VectorTypes.h"

namespace titan {

// A tween's key-value parameter table. Keys are case-insensitive ("easeType" == "easetype").
//   TweenArgs{{"position", Vector3(0, 2, 0)}, {"time", 1.5f}, {"easeType", 3}}
//   TweenArgs().Set("scale", Vector3(2.0f)).Set("loopType", 2)
class TweenArgs {
public:
    TweenArgs() = default;
    TweenArgs(std::initializer_list<std::pair<std::string, Value>> entries);
    explicit TweenArgs(const std::map<std::string, Value>& entries);

    TweenArgs& Set(std::string_view key, Value value);
    // Null when the key is absent. The pointer leads into the table, so it must not outlive it.
    const Value* Find(std::string_view key) const;
    // Says nothing about type: a value that doesn't convert still counts as present.
    bool Has(std::string_view key) const { return Find(key) != nullptr; }

    float GetFloat(std::string_view key, float fallback) const;
    int GetInt(std::string_view key, int fallback) const;
    bool GetBool(std::string_view key, bool fallback) const;
    std::string GetString(std::string_view key) const;
    std::optional<Vector3> GetVector3(std::string_view key) const;

private:
    // Keys are held in lower case, so write through Set.
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace titan
