#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Value.h"

namespace titan {

// Script text against reflected values: reading an argument as a value of a field's kind, and
// comparing a value with the text a script expects.
class DriverValue {
public:
    static constexpr float kDefaultTolerance = 1e-4f;

    // The argument as a value of `kind`; nullopt when it does not read as one, with the reason in
    // `why` (`"x" is not a whole number`, `"1e40" is out of range for a float (...)`). Integers are
    // written in decimal digits; vectors "x y z" or "(x, y, z)"; objects by name (a live object
    // found by name) or "null".
    static std::optional<Value> Parse(std::string_view text, ValueKind kind, std::string* why = nullptr);

    // Numbers within the tolerance (per component for vectors), true/false, text exactly, "null"
    // for a missing reference, an object by its name.
    static bool Matches(const Value& actual, std::string_view expected, float tolerance = kDefaultTolerance);

    // The value as a script would write it back (what `print` shows, what failures quote).
    static std::string Format(const Value& value);

    // A finite number within float range.
    static std::optional<float> ParseNumber(std::string_view text);
    // Decimal digits with an optional minus sign, read exactly; nullopt past 64 bits.
    static std::optional<int64_t> ParseInteger(std::string_view text);
    static std::optional<bool> ParseBool(std::string_view text);
};

}  // namespace titan
