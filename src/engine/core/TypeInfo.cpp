/*
 * Holds the name-based reflection tables: each TypeInfo keeps its own fields and operations in
 * binding order, with a map from name to position beside each list. Lookups try the class itself
 * and then walk the base chain, so a derived binding hides a base one of the same name. A
 * process-wide registry finds a type by class name.
 */
#include "engine/core/TypeInfo.h"

#include <unordered_map>

#include "engine/core/Log.h"

namespace titan {
namespace {
std::map<std::string, TypeInfo*, std::less<>>& Registry() {
    // A function-local static is built on first use, so Register also works when called from
    // static initializers elsewhere.
    static std::map<std::string, TypeInfo*, std::less<>> registry;
    return registry;
}
}  // namespace

TypeInfo::TypeInfo(std::string name, const TypeInfo* base) : name_(std::move(name)), base_(base) {}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base_)
        if (t == &other) return true;
    return false;
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (const TypeInfo* t = this; t; t = t->base_) {
        auto it = t->fieldIndex_.find(name);
        // The pointer leads into a vector, so a later AddField on that class can invalidate it;
        // bind everything before keeping such pointers.
        if (it != t->fieldIndex_.end()) return &t->fields_[it->second];
    }
    return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view name) const {
    for (const TypeInfo* t = this; t; t = t->base_) {
        auto it = t->opIndex_.find(name);
        if (it != t->opIndex_.end()) return &t->ops_[it->second];
    }
    return nullptr;
}

std::vector<const FieldInfo*> TypeInfo::Fields() const {
    std::vector<const FieldInfo*> out;
    for (const auto& f : fields_)
        out.push_back(&f);
    return out;
}

void TypeInfo::AddField(FieldInfo field) {
    // The first binding stays and the repeated one is dropped with an error.
    if (fieldIndex_.count(field.name)) {
        Log::Error("Reflection: " + name_ + "." + field.name + " is bound twice");
        return;
    }
    // The size before the push is the index the new field will get, so this must come first.
    fieldIndex_[field.name] = fields_.size();
    fields_.push_back(std::move(field));
}

void TypeInfo::AddOperation(OperationInfo op) {
    // Overloads are not supported by name lookup: the first binding wins.
    if (opIndex_.count(op.name)) return;
    opIndex_[op.name] = ops_.size();
    ops_.push_back(std::move(op));
}

const TypeInfo* TypeInfo::Find(std::string_view className) {
    auto& reg = Registry();
    auto it = reg.find(className);
    return it == reg.end() ? nullptr : it->second;
}

void TypeInfo::Register(TypeInfo* type) {
    // Stores the bare pointer, so the type must outlive its use through the registry. A second
    // type of the same name replaces the first.
    Registry()[type->name()] = type;
}

}  // namespace titan
