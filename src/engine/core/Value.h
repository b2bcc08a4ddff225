#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/VectorTypes.h"

namespace titan {

class Value;
using ValueList = std::vector<Value>;

enum class ValueKind {
    None,
    Bool,
    Int,
    Float,
    String,
    Vector2,
    Vector3,
    Vector4,
    Quaternion,
    Object,
    List,
    Record
};

// A dynamically typed value: what reflection reads and writes, what named messages, delayed calls,
// buttons, animation events, content data and the automation driver pass around.
class Value {
public:
    // A rotation kept as its four parts, so that this header needs glm's quaternion only declared.
    struct QuaternionParts {
        float x, y, z, w;
    };
    using Storage = std::variant<std::monostate, bool, int, float, std::string, Vector2, Vector3, Vector4,
                                 QuaternionParts, Ref<Object>, std::shared_ptr<ValueList>, std::any>;

    Value() = default;
    Value(bool v) : data_(v) {}
    Value(int v) : data_(v) {}
    Value(float v) : data_(v) {}
    Value(double v) : data_(static_cast<float>(v)) {}
    Value(const char* v) : data_(std::string(v)) {}
    Value(std::string v) : data_(std::move(v)) {}
    Value(const Vector2& v) : data_(v) {}
    Value(const Vector3& v) : data_(v) {}
    Value(const Vector4& v) : data_(v) {}
    Value(const Quaternion& v);
    Value(Object* v) : data_(Ref<Object>(v)) {}
    Value(Ref<Object> v) : data_(std::move(v)) {}
    Value(ValueList list) : data_(std::make_shared<ValueList>(std::move(list))) {}
    static Value Record(std::any record);

    ValueKind kind() const;
    bool IsNone() const { return kind() == ValueKind::None; }

    // Lenient conversions: numbers convert between each other and bool; text parses numbers.
    std::optional<bool> AsBool() const;
    std::optional<int> AsInt() const;
    std::optional<float> AsFloat() const;
    std::optional<std::string> AsString() const;  // only for text values
    std::optional<Vector2> AsVector2() const;
    std::optional<Vector3> AsVector3() const;
    std::optional<Vector4> AsVector4() const;
    std::optional<Quaternion> AsQuaternion() const;
    Object* AsObject() const;  // null when not an object or when it died
    const ValueList* AsList() const;
    const std::any* AsRecord() const;

    // Human-readable form, used by the driver's print and by messages.
    std::string ToString() const;

    const Storage& storage() const { return data_; }

private:
    Storage data_;
};

const char* ValueKindName(ValueKind kind);

}  // namespace titan
