#include "app/DriverValue.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace titan {
namespace {

std::optional<std::vector<float>> ParseComponents(std::string_view text) {
    std::vector<float> out;
    std::string token;
    auto flush = [&]() -> bool {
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
    if (!flush()) return std::nullopt;
    return out;
}

std::string Number(float f) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6g", static_cast<double>(f));
    return buf;
}

bool Near(float a, float b, float tolerance) {
    return std::fabs(a - b) <= tolerance;
}

template <int N>
bool NearAll(const float* actual, const std::vector<float>& expected, float tolerance) {
    if (expected.size() != N) return false;
    for (int i = 0; i < N; ++i)
        if (!Near(actual[i], expected[static_cast<size_t>(i)], tolerance)) return false;
    return true;
}

const std::string* ObjectName(const Object* o) {
    if (auto* g = dynamic_cast<const GameObject*>(o)) return &g->name();
    if (auto* c = dynamic_cast<const Component*>(o); c && c->gameObject()) return &c->gameObject()->name();
    return nullptr;
}

}  // namespace

std::optional<float> DriverValue::ParseNumber(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::string s(text);
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (end == s.c_str() || *end != '\0' || !std::isfinite(v)) return std::nullopt;
    return static_cast<float>(v);
}

std::optional<bool> DriverValue::ParseBool(std::string_view text) {
    if (text == "true" || text == "True" || text == "1") return true;
    if (text == "false" || text == "False" || text == "0") return false;
    return std::nullopt;
}

std::optional<Value> DriverValue::Parse(std::string_view text, ValueKind kind) {
    switch (kind) {
        case ValueKind::None:
        case ValueKind::String:
            return Value(std::string(text));
        case ValueKind::Bool:
            if (auto b = ParseBool(text)) return Value(*b);
            return std::nullopt;
        case ValueKind::Int: {
            auto n = ParseNumber(text);
            if (!n || *n != std::floor(*n) || *n > 2147483520.0f || *n < -2147483648.0f) return std::nullopt;
            return Value(static_cast<int>(*n));
        }
        case ValueKind::Float:
            if (auto n = ParseNumber(text)) return Value(*n);
            return std::nullopt;
        case ValueKind::Vector2:
        case ValueKind::Vector3:
        case ValueKind::Vector4:
        case ValueKind::Quaternion: {
            auto c = ParseComponents(text);
            if (!c) return std::nullopt;
            if (kind == ValueKind::Vector2 && c->size() == 2) return Value(Vector2((*c)[0], (*c)[1]));
            if (kind == ValueKind::Vector3 && c->size() == 3)
                return Value(Vector3((*c)[0], (*c)[1], (*c)[2]));
            if (kind == ValueKind::Vector4 && c->size() == 4)
                return Value(Vector4((*c)[0], (*c)[1], (*c)[2], (*c)[3]));
            // Written x y z w, as the value prints.
            if (kind == ValueKind::Quaternion && c->size() == 4)
                return Value(Quaternion((*c)[3], (*c)[0], (*c)[1], (*c)[2]));
            return std::nullopt;
        }
        case ValueKind::Object: {
            if (text == "null") return Value(Ref<Object>());
            if (GameObject* g = GameObject::Find(text)) return Value(static_cast<Object*>(g));
            return std::nullopt;
        }
        case ValueKind::List:
        case ValueKind::Record:
            return std::nullopt;
    }
    return std::nullopt;
}

bool DriverValue::Matches(const Value& actual, std::string_view expected, float tolerance) {
    const auto& data = actual.storage();
    switch (actual.kind()) {
        case ValueKind::None:
            return expected == "null";
        case ValueKind::Bool: {
            auto b = ParseBool(expected);
            return b && *b == std::get<bool>(data);
        }
        case ValueKind::Int:
        case ValueKind::Float: {
            auto e = ParseNumber(expected);
            return e && Near(*actual.AsFloat(), *e, tolerance);
        }
        case ValueKind::String:
            return std::get<std::string>(data) == expected;
        case ValueKind::Vector2:
        case ValueKind::Vector3:
        case ValueKind::Vector4:
        case ValueKind::Quaternion: {
            auto e = ParseComponents(expected);
            if (!e) return false;
            if (auto* v = std::get_if<Vector2>(&data)) return NearAll<2>(&v->x, *e, tolerance);
            if (auto* v = std::get_if<Vector3>(&data)) return NearAll<3>(&v->x, *e, tolerance);
            if (auto* v = std::get_if<Vector4>(&data)) return NearAll<4>(&v->x, *e, tolerance);
            const auto& q = std::get<Quaternion>(data);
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
            return actual.ToString() == expected;
        case ValueKind::Record:
            return false;
    }
    return false;
}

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
            auto q = std::get<Quaternion>(data);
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
            for (size_t i = 0; list && i < list->size(); ++i)
                out += (i ? ", " : "") + Format((*list)[i]);
            return out + "]";
        }
        default:
            return value.ToString();
    }
}

}  // namespace titan
