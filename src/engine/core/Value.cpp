/*
 * Implements the dynamic value: kind() turns the active variant alternative into a ValueKind, and
 * the As... methods read the content, converting between some kinds. A conversion that does not
 * fit gives an empty optional, or null for the pointer getters, so callers can tell failure from a
 * real zero or false. ToString writes any kind as text for people; it is not meant to be parsed
 * back.
 */
#include "engine/core/Value.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Types.h"

namespace titan {

// Stored as x, y, z, w. AsQuaternion has to reorder them, because glm's constructor takes w first.
Value::Value(const Quaternion& v) : data_(QuaternionParts{v.x, v.y, v.z, v.w}) {}

Value Value::Record(std::any record) {
    // Whatever the std::any holds, even nothing, the result has kind Record and not None.
    Value v;
    v.data_ = std::move(record);
    return v;
}

ValueKind Value::kind() const {
    // The case numbers are positions in the Storage variant. Inserting or reordering an
    // alternative there means renumbering here, or values report the wrong kind.
    switch (data_.index()) {
        case 0:
            return ValueKind::None;
        case 1:
            return ValueKind::Bool;
        case 2:
            return ValueKind::Int;
        case 3:
            return ValueKind::Float;
        case 4:
            return ValueKind::String;
        case 5:
            return ValueKind::Vector2;
        case 6:
            return ValueKind::Vector3;
        case 7:
            return ValueKind::Vector4;
        case 8:
            return ValueKind::Quaternion;
        case 9:
            return ValueKind::Object;
        case 10:
            return ValueKind::List;
        default:
            return ValueKind::Record;
    }
}

namespace {
// Accepts text only when strtod consumes all of it: "12" and "1.5e3" pass, "12px" and "12 " do
// not. Leading spaces are skipped by strtod and so are allowed.
std::optional<double> ParseNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0') return std::nullopt;
    return v;
}
}  // namespace

std::optional<bool> Value::AsBool() const {
    if (auto* b = std::get_if<bool>(&data_)) return *b;
    if (auto* i = std::get_if<int>(&data_)) return *i != 0;
    if (auto* f = std::get_if<float>(&data_)) return *f != 0.0f;
    // Only these exact spellings count: "TRUE", "yes" and "2" give no value, although the int 2
    // reads as true.
    if (auto* s = std::get_if<std::string>(&data_)) {
        if (*s == "true" || *s == "True" || *s == "1") return true;
        if (*s == "false" || *s == "False" || *s == "0") return false;
    }
    return std::nullopt;
}

std::optional<int> Value::AsInt() const {
    if (auto* i = std::get_if<int>(&data_)) return *i;
    if (auto* b = std::get_if<bool>(&data_)) return *b ? 1 : 0;
    if (auto* f = std::get_if<float>(&data_)) {
        // A cast of an out-of-range float to int is undefined, so the range is checked first.
        // 2147483520 is the largest float below 2^31; the next one up would overflow. The first
        // test catches NaN, which fails every ordered comparison.
        if (*f != *f || *f > 2147483520.0f || *f < -2147483648.0f) return std::nullopt;
        // Truncates toward zero: 2.9 becomes 2 and -2.9 becomes -2.
        return static_cast<int>(*f);
    }
    if (auto* s = std::get_if<std::string>(&data_)) {
        // Parsed as double, which holds every int exactly, so large whole numbers in text survive
        // where a float would round them.
        auto n = ParseNumber(*s);
        if (!n || *n > 2147483647.0 || *n < -2147483648.0) return std::nullopt;
        return static_cast<int>(*n);
    }
    return std::nullopt;
}

std::optional<float> Value::AsFloat() const {
    if (auto* f = std::get_if<float>(&data_)) return *f;
    // Ints beyond 2^24 may round: 16777217 becomes 16777216.
    if (auto* i = std::get_if<int>(&data_)) return static_cast<float>(*i);
    if (auto* b = std::get_if<bool>(&data_)) return *b ? 1.0f : 0.0f;
    if (auto* s = std::get_if<std::string>(&data_)) {
        if (auto n = ParseNumber(*s)) return static_cast<float>(*n);
    }
    return std::nullopt;
}

std::optional<std::string> Value::AsString() const {
    // Numbers are not turned into text here; ToString does that.
    if (auto* s = std::get_if<std::string>(&data_)) return *s;
    return std::nullopt;
}

std::optional<Vector2> Value::AsVector2() const {
    if (auto* v = std::get_if<Vector2>(&data_)) return *v;
    // Drops z. The other direction, in AsVector3, fills z with 0.
    if (auto* v = std::get_if<Vector3>(&data_)) return Vector2(v->x, v->y);
    return std::nullopt;
}

std::optional<Vector3> Value::AsVector3() const {
    if (auto* v = std::get_if<Vector3>(&data_)) return *v;
    if (auto* v = std::get_if<Vector2>(&data_)) return Vector3(v->x, v->y, 0.0f);
    // w is dropped without dividing by it, so this is not a perspective conversion.
    if (auto* v = std::get_if<Vector4>(&data_)) return Vector3(v->x, v->y, v->z);
    return std::nullopt;
}

std::optional<Vector4> Value::AsVector4() const {
    if (auto* v = std::get_if<Vector4>(&data_)) return *v;
    // The missing w becomes 1: (0.2, 0.4, 0.6) reads as (0.2, 0.4, 0.6, 1), which is an opaque
    // colour if used as one.
    if (auto* v = std::get_if<Vector3>(&data_)) return Vector4(v->x, v->y, v->z, 1.0f);
    return std::nullopt;
}

std::optional<Quaternion> Value::AsQuaternion() const {
    if (auto* q = std::get_if<QuaternionParts>(&data_)) return Quaternion(q->w, q->x, q->y, q->z);
    return std::nullopt;
}

Object* Value::AsObject() const {
    // An object that has died gives null here while kind() still says Object, so test the pointer
    // and not the kind.
    if (auto* r = std::get_if<Ref<Object>>(&data_)) return r->get();
    return nullptr;
}

const ValueList* Value::AsList() const {
    // Copies of a Value share one list through the shared_ptr. The returned pointer stays good
    // while one of them still holds it.
    if (auto* l = std::get_if<std::shared_ptr<ValueList>>(&data_)) return l->get();
    return nullptr;
}

const std::any* Value::AsRecord() const {
    // Points into this Value, so it must not be kept after the Value is changed or destroyed.
    return std::get_if<std::any>(&data_);
}

namespace {
// Joins the parts as "(1, 0.5)"; the first one is printed without the leading comma.
std::string Tuple(std::initializer_list<float> parts) {
    std::string out = "(";
    char buf[64];
    bool first = true;
    for (float f : parts) {
        std::snprintf(buf, sizeof buf, first ? "%g" : ", %g", static_cast<double>(f));
        out.append(buf);
        first = false;
    }
    out.push_back(')');
    return out;
}
}  // namespace

std::string Value::ToString() const {
    switch (kind()) {
        case ValueKind::None:
            return "null";
        case ValueKind::Bool:
            return std::get<bool>(data_) ? "true" : "false";
        case ValueKind::Int:
            return std::to_string(std::get<int>(data_));
        case ValueKind::Float: {
            char buf[64];
            // %g keeps six significant digits, so 1234567 prints as 1.23457e+06 and precision can
            // be lost.
            std::snprintf(buf, sizeof buf, "%g", static_cast<double>(std::get<float>(data_)));
            return buf;
        }
        case ValueKind::String:
            return std::get<std::string>(data_);
        case ValueKind::Vector2: {
            auto v = std::get<Vector2>(data_);
            return Tuple({v.x, v.y});
        }
        case ValueKind::Vector3: {
            auto v = std::get<Vector3>(data_);
            return Tuple({v.x, v.y, v.z});
        }
        case ValueKind::Vector4: {
            auto v = std::get<Vector4>(data_);
            return Tuple({v.x, v.y, v.z, v.w});
        }
        case ValueKind::Quaternion: {
            auto q = std::get<QuaternionParts>(data_);
            return Tuple({q.x, q.y, q.z, q.w});
        }
        case ValueKind::Object:
            return AsObject() ? "object" : "null";
        case ValueKind::List: {
            std::string out = "[";
            const auto* list = AsList();
            for (size_t i = 0; list && i < list->size(); ++i) {
                if (i) out.append(", ");
                // Recurses, so nested lists come out nested: 1 and a Vector2 of 0 and 2 give "[1,
                // (0, 2)]". Strings inside appear without quotes.
                out.append((*list)[i].ToString());
            }
            out.push_back(']');
            return out;
        }
        case ValueKind::Record:
            return "record";
    }
    return "";
}

const char* ValueKindName(ValueKind kind) {
    switch (kind) {
        case ValueKind::None:
            return "none";
        case ValueKind::Bool:
            return "bool";
        case ValueKind::Int:
            return "int";
        case ValueKind::Float:
            return "float";
        case ValueKind::String:
            return "string";
        case ValueKind::Vector2:
            return "vector2";
        case ValueKind::Vector3:
            return "vector3";
        case ValueKind::Vector4:
            return "vector4";
        case ValueKind::Quaternion:
            return "quaternion";
        case ValueKind::Object:
            return "object";
        case ValueKind::List:
            return "list";
        case ValueKind::Record:
            return "record";
    }
    // Reached only by a number cast to ValueKind that names none of its members.
    return "?";
}

}  // namespace titan
