/*
 * Converts between script text and engine values in three ways: Parse builds a value of a wanted
 * kind, Matches compares a value with expected text, and Format prints one. All three share the
 * number and name helpers below, so vectors print in a form that Parse reads back. Parsing is
 * strict: the whole text has to fit, and a refusal is returned as an empty optional, with a reason
 * from Parse when asked for. Nothing is kept between calls.
 */
#include "app/DriverValue.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Types.h"

namespace titan {
namespace {

// Splits on blanks, tabs and commas, with optional outer parentheses: "(1, 2, 3)" and "1 2 3" both
// give {1, 2, 3}. The number of components is not checked here, and "()" gives an empty list, so
// callers must compare the size.
std::optional<std::vector<float>> ParseComponents(std::string_view text) {
    std::vector<float> out;
    std::string token;
    auto flush = [&]() -> bool {
        // Neighbouring separators, as in "1, 2", produce empty tokens, which are skipped and not
        // treated as errors.
        if (token.empty()) return true;
        auto n = DriverValue::ParseNumber(token);
        token.clear();
        if (!n) return false;
        out.push_back(*n);
        return true;
    };
    size_t first = text.find_first_not_of(" \t");
    size_t last = text.find_last_not_of(" \t");
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, last - first + 1);
    if (text.front() == '(') {
        // A lone "(" fails here, since its last character is not ')'. That keeps `size() - 2` from
        // wrapping below zero.
        if (text.back() != ')') return std::nullopt;
        text = text.substr(1, text.size() - 2);
    }
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == ',') {
            if (!flush()) return std::nullopt;
        } else {
            token += c;
        }
    }
    // The last number has no separator after it, so it is still waiting in the token.
    if (!flush()) return std::nullopt;
    return out;
}

// Six significant digits: 0.5 prints as "0.5" and 1234567 as "1.23457e+06". Text printed this way
// may read back as a slightly different float.
std::string Number(float f) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6g", static_cast<double>(f));
    return buf;
}

// The limit itself counts as near. NaN is never near anything, because the comparison is then
// false.
bool Near(float a, float b, float tolerance) {
    return std::fabs(a - b) <= tolerance;
}

// strtod needs a terminated string, which a string_view does not promise, hence the copy. The
// whole text must be used up, so "3.5x" fails, and the finite check refuses "inf", "nan" and
// overflow such as "1e999".
std::optional<double> ParseDouble(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::string s(text);
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (end == s.c_str() || *end != '\0' || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::string Quote(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Reads N floats in a row from the address of the first, so the vector types must keep their
// components next to each other in x, y, z, w order. A different number of expected components is
// a mismatch, not an error.
template <int N>
bool NearAll(const float* actual, const std::vector<float>& expected, float tolerance) {
    if (expected.size() != N) return false;
    for (int i = 0; i < N; ++i)
        if (!Near(actual[i], expected[static_cast<size_t>(i)], tolerance)) return false;
    return true;
}

// A component goes by the name of its object. The pointer refers to the object's own string, so
// use it at once and do not keep it.
const std::string* ObjectName(const Object* o) {
    if (auto* g = dynamic_cast<const GameObject*>(o)) return &g->name();
    if (auto* c = dynamic_cast<const Component*>(o); c && c->gameObject()) return &c->gameObject()->name();
    return nullptr;
}

}  // namespace

std::optional<float> DriverValue::ParseNumber(std::string_view text) {
    auto v = ParseDouble(text);
    // The range is checked while the number is still a double, because converting a value outside
    // float's range is undefined. "1e39" is refused here although it is a valid double.
    if (!v || std::fabs(*v) > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(*v);
}

std::optional<int64_t> DriverValue::ParseInteger(std::string_view text) {
    int64_t v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    // from_chars reports overflow through ec and stops at the first character it cannot use, so
    // "12a" is caught by comparing ptr with the end. It accepts neither leading blanks nor a '+'.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return v;
}

// Only these six spellings count; "TRUE" or "yes" gives no value.
std::optional<bool> DriverValue::ParseBool(std::string_view text) {
    if (text == "true" || text == "True" || text == "1") return true;
    if (text == "false" || text == "False" || text == "0") return false;
    return std::nullopt;
}

// The reason is written only on refusal, and why may be null. With no declared kind the text is
// kept as a string.
std::optional<Value> DriverValue::Parse(std::string_view text, ValueKind kind, std::string* why) {
    auto refuse = [&](std::string reason) -> std::optional<Value> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    switch (kind) {
        case ValueKind::None:
        case ValueKind::String:
            return Value(std::string(text));
        case ValueKind::Bool:
            if (auto b = ParseBool(text)) return Value(*b);
            return refuse(Quote(text) + " is not true or false");
        case ValueKind::Int: {
            constexpr int64_t lo = std::numeric_limits<int>::min();
            constexpr int64_t hi = std::numeric_limits<int>::max();
            const std::string range =
                " is out of range for an int (" + std::to_string(lo) + " to " + std::to_string(hi) + ")";
            // Reading into 64 bits first lets an oversized number be told apart from text that is
            // no number. "3000000000" parses but fails the range test below,
            // "99999999999999999999" fails to parse yet is all digits and gets the same range
            // message, and "12a" is "not a whole number".
            auto n = ParseInteger(text);
            if (!n) {
                // Digits past 64 bits are still a whole number, just far too large.
                const size_t from = text.starts_with('-') ? 1 : 0;
                const bool digits = text.size() > from &&
                                    text.find_first_not_of("0123456789", from) == std::string_view::npos;
                return refuse(Quote(text) + (digits ? range : " is not a whole number"));
            }
            if (*n < lo || *n > hi) return refuse(Quote(text) + range);
            return Value(static_cast<int>(*n));
        }
        case ValueKind::Float: {
            if (auto n = ParseNumber(text)) return Value(*n);
            // ParseNumber refuses both bad text and numbers too large for a float; asking
            // ParseDouble again tells which of the two it was.
            if (ParseDouble(text)) return refuse(Quote(text) + " is out of range for a float");
            return refuse(Quote(text) + " is not a number");
        }
        case ValueKind::Vector2:
        case ValueKind::Vector3:
        case ValueKind::Vector4:
        case ValueKind::Quaternion: {
            auto c = ParseComponents(text);
            if (!c) return refuse(Quote(text) + " is not a " + ValueKindName(kind));
            // Each kind needs its exact number of components. Any other count falls through to the
            // refusal at the end of this case.
            if (kind == ValueKind::Vector2 && c->size() == 2) return Value(Vector2((*c)[0], (*c)[1]));
            if (kind == ValueKind::Vector3 && c->size() == 3)
                return Value(Vector3((*c)[0], (*c)[1], (*c)[2]));
            if (kind == ValueKind::Vector4 && c->size() == 4)
                return Value(Vector4((*c)[0], (*c)[1], (*c)[2], (*c)[3]));
            // Written x y z w, as the value prints.
            if (kind == ValueKind::Quaternion && c->size() == 4)
                return Value(Quaternion((*c)[3], (*c)[0], (*c)[1], (*c)[2]));
            return refuse(Quote(text) + " is not a " + ValueKindName(kind));
        }
        case ValueKind::Object: {
            // The word null is taken before any lookup, so an object with that name cannot be
            // reached from here.
            if (text == "null") return Value(Ref<Object>());
            if (GameObject* g = GameObject::Find(text)) return Value(static_cast<Object*>(g));
            return refuse("no object named " + Quote(text));
        }
        case ValueKind::List:
        case ValueKind::Record:
            return refuse(std::string("a ") + ValueKindName(kind) + " cannot be written from a script");
    }
    return refuse(Quote(text) + " is not a " + ValueKindName(kind));
}

// Text that cannot be read as the value's kind is simply no match. The std::get calls rely on
// kind() agreeing with the stored alternative; they throw if the two differ.
bool DriverValue::Matches(const Value& actual, std::string_view expected, float tolerance) {
    const auto& data = actual.storage();
    switch (actual.kind()) {
        case ValueKind::None:
            return expected == "null";
        case ValueKind::Bool: {
            auto b = ParseBool(expected);
            return b && *b == std::get<bool>(data);
        }
        case ValueKind::Int: {
            // In double, which holds every int exactly; a float cannot tell 2147483646 from 2147483647.
            auto e = ParseDouble(expected);
            // The tolerance applies to whole numbers too: with 0.5, the value 5 matches "5.4".
            return e && std::fabs(static_cast<double>(std::get<int>(data)) - *e) <= tolerance;
        }
        case ValueKind::Float: {
            auto e = ParseNumber(expected);
            return e && Near(std::get<float>(data), *e, tolerance);
        }
        case ValueKind::String:
            return std::get<std::string>(data) == expected;
        case ValueKind::Vector2:
        case ValueKind::Vector3:
        case ValueKind::Vector4:
        case ValueKind::Quaternion: {
            auto e = ParseComponents(expected);
            if (!e) return false;
            // The stored type picks the comparison, and each one insists on its own number of
            // components. Once the three vectors are ruled out, only the quaternion is left.
            if (auto* v = std::get_if<Vector2>(&data)) return NearAll<2>(&v->x, *e, tolerance);
            if (auto* v = std::get_if<Vector3>(&data)) return NearAll<3>(&v->x, *e, tolerance);
            if (auto* v = std::get_if<Vector4>(&data)) return NearAll<4>(&v->x, *e, tolerance);
            const auto& q = std::get<Value::QuaternionParts>(data);
            // The parts are copied into an array to fix the order x, y, z, w, the same order that
            // Parse and Format use.
            const float xyzw[4] = {q.x, q.y, q.z, q.w};
            return NearAll<4>(xyzw, *e, tolerance);
        }
        case ValueKind::Object: {
            Object* o = actual.AsObject();
            if (!o) return expected == "null";
            const std::string* name = ObjectName(o);
            return name && *name == expected;
        }
        case ValueKind::List:
            // The text must equal ToString() character for character, so the tolerance plays no
            // part for lists.
            return actual.ToString() == expected;
        case ValueKind::Record:
            return false;
    }
    return false;
}

// Kinds with floats or references get their own form here, so numbers go through Number and
// objects print as the name that Matches compares with. The rest use the value's own ToString().
std::string DriverValue::Format(const Value& value) {
    const auto& data = value.storage();
    switch (value.kind()) {
        case ValueKind::Float:
            return Number(std::get<float>(data));
        case ValueKind::Vector2: {
            auto v = std::get<Vector2>(data);
            return Number(v.x) + " " + Number(v.y);
        }
        case ValueKind::Vector3: {
            auto v = std::get<Vector3>(data);
            return Number(v.x) + " " + Number(v.y) + " " + Number(v.z);
        }
        case ValueKind::Vector4: {
            auto v = std::get<Vector4>(data);
            return Number(v.x) + " " + Number(v.y) + " " + Number(v.z) + " " + Number(v.w);
        }
        case ValueKind::Quaternion: {
            auto q = std::get<Value::QuaternionParts>(data);
            return Number(q.x) + " " + Number(q.y) + " " + Number(q.z) + " " + Number(q.w);
        }
        case ValueKind::Object: {
            Object* o = value.AsObject();
            if (!o) return "null";
            const std::string* name = ObjectName(o);
            return name ? *name : "object";
        }
        case ValueKind::List: {
            const ValueList* list = value.AsList();
            std::string out = "[";
            // Entries are formatted by the same function, so nested lists work: a list of 1 and
            // 2.5 prints as "[1, 2.5]". A null or empty list prints as "[]".
            for (size_t i = 0; list && i < list->size(); ++i)
                out += (i ? ", " : "") + Format((*list)[i]);
            return out + "]";
        }
        default:
            return value.ToString();
    }
}

}  // namespace titan
