#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Value.h"

namespace titan {

class Object;
class Component;

struct FieldInfo {
    std::string name;
    ValueKind kind = ValueKind::None;
    bool isStatic = false;  // class-wide: the object argument is ignored
    bool readOnly = false;
    std::function<Value(Object*)> get;
    std::function<bool(Object*, const Value&)> set;  // false when the value does not fit
};

struct OperationInfo {
    std::string name;
    ValueKind parameter = ValueKind::None;  // None: takes no argument
    bool isStatic = false;
    std::function<Value(Object*, const Value&)> call;
};

// The reflection table of one component class: its fields and operations by name, and its base class.
class TypeInfo {
public:
    TypeInfo(std::string name, const TypeInfo* base);

    const std::string& name() const { return name_; }
    const TypeInfo* base() const { return base_; }
    bool IsA(const TypeInfo& other) const;

    // Both search this class first, then its bases.
    const FieldInfo* FindField(std::string_view name) const;
    const OperationInfo* FindOperation(std::string_view name) const;
    std::vector<const FieldInfo*> Fields() const;  // own fields, in binding order

    void AddField(FieldInfo field);
    void AddOperation(OperationInfo op);

    // Set when the class can be created from data by name.
    std::function<Component*()> create;

    static const TypeInfo* Find(std::string_view className);
    static void Register(TypeInfo* type);

private:
    std::string name_;
    const TypeInfo* base_;
    std::vector<FieldInfo> fields_;
    std::vector<OperationInfo> ops_;
    std::map<std::string, size_t, std::less<>> fieldIndex_;
    std::map<std::string, size_t, std::less<>> opIndex_;
};

}  // namespace titan
