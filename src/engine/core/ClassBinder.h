/*
 * Builds the reflection table of a class from its member pointers. DefineType creates one TypeInfo
 * per class, passes it to the class's Bind through a ClassBinder and then registers it. Each
 * binder method wraps a member in lambdas that take an Object pointer and Values, so callers need
 * not know the C++ type. ValueTraits does the conversion both ways and supplies the kind stored
 * with each entry; its From reports failure by returning false.
 */
#pragma once

#include <any>
#include <functional>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/core/TypeInfo.h"

namespace titan {

// How a C++ type travels through a Value. Unknown types travel as records (std::any).
template <class M, class = void>
struct ValueTraits {
    static constexpr ValueKind kind = ValueKind::Record;
    static Value To(const M& v) { return Value::Record(v); }
    static bool From(const Value& v, M& out) {
        const std::any* a = v.AsRecord();
        if (!a) return false;
        // The cast succeeds only for exactly M, so a record holding another type, even a
        // convertible one, is refused and the target keeps its value.
        if (const M* m = std::any_cast<M>(a)) {
            out = *m;
            return true;
        }
        return false;
    }
};

// The target is assigned only after the getter has produced a value, so a failed read changes
// nothing.
#define TITAN_SIMPLE_VALUE_TRAITS(Type, Kind, Getter)       \
    template <>                                             \
    struct ValueTraits<Type> {                              \
        static constexpr ValueKind kind = ValueKind::Kind;  \
        static Value To(const Type& v) { return Value(v); } \
        static bool From(const Value& v, Type& out) {       \
            auto r = v.Getter();                            \
            if (!r) return false;                           \
            out = static_cast<Type>(*r);                    \
            return true;                                    \
        }                                                   \
    };
TITAN_SIMPLE_VALUE_TRAITS(bool, Bool, AsBool)
TITAN_SIMPLE_VALUE_TRAITS(int, Int, AsInt)
TITAN_SIMPLE_VALUE_TRAITS(float, Float, AsFloat)
TITAN_SIMPLE_VALUE_TRAITS(std::string, String, AsString)
TITAN_SIMPLE_VALUE_TRAITS(Vector2, Vector2, AsVector2)
TITAN_SIMPLE_VALUE_TRAITS(Vector3, Vector3, AsVector3)
TITAN_SIMPLE_VALUE_TRAITS(Vector4, Vector4, AsVector4)
#undef TITAN_SIMPLE_VALUE_TRAITS

// Out of line, so that binding needs glm's quaternion only where a class holds one.
template <>
struct ValueTraits<Quaternion> {
    static constexpr ValueKind kind = ValueKind::Quaternion;
    static Value To(const Quaternion& v) { return Value(v); }
    static bool From(const Value& v, Quaternion& out);
};

template <>
struct ValueTraits<double> {
    static constexpr ValueKind kind = ValueKind::Float;
    // A double is narrowed to float on the way out, so 16777217.0 comes back as 16777216.0.
    static Value To(const double& v) { return Value(static_cast<float>(v)); }
    static bool From(const Value& v, double& out) {
        auto r = v.AsFloat();
        if (r) out = *r;
        return r.has_value();
    }
};

template <class E>
struct ValueTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr ValueKind kind = ValueKind::Int;
    static Value To(const E& v) { return Value(static_cast<int>(v)); }
    static bool From(const Value& v, E& out) {
        auto r = v.AsInt();
        if (r) out = static_cast<E>(*r);
        return r.has_value();
    }
};

template <class U>
struct ValueTraits<Ref<U>> {
    static constexpr ValueKind kind = ValueKind::Object;
    static Value To(const Ref<U>& v) { return Value(Ref<Object>(v)); }
    static bool From(const Value& v, Ref<U>& out) {
        // None is a valid way to clear a reference, so it counts as success, unlike a value of
        // some other kind.
        if (v.IsNone()) {
            out = nullptr;
            return true;
        }
        if (v.kind() != ValueKind::Object) return false;
        Object* o = v.AsObject();
        U* u = dynamic_cast<U*>(o);
        // A live object of the wrong class fails and leaves the old reference in place. A null
        // object gets past this test and clears the reference.
        if (o && !u) return false;
        out = Ref<U>(u);
        return true;
    }
};

template <class X>
struct ValueTraits<std::vector<X>> {
    static constexpr ValueKind kind = ValueKind::List;
    static Value To(const std::vector<X>& v) {
        ValueList list;
        list.reserve(v.size());
        for (const auto& x : v)
            list.push_back(ValueTraits<X>::To(x));
        return Value(std::move(list));
    }
    static bool From(const Value& v, std::vector<X>& out) {
        const ValueList* list = v.AsList();
        if (!list) return false;
        // Elements are converted into a separate vector that replaces the target only at the end.
        // If the second of three elements does not fit, the result is false and the target still
        // holds its old contents.
        std::vector<X> result(list->size());
        for (size_t i = 0; i < list->size(); ++i)
            if (!ValueTraits<X>::From((*list)[i], result[i])) return false;
        out = std::move(result);
        return true;
    }
};

template <class T>
class ClassBinder {
public:
    explicit ClassBinder(TypeInfo& type) : type_(type) {}

    // The setter writes straight into the member and runs no code of the class; use Property when
    // a change must have side effects. The cast is unchecked, so the object passed in must really
    // be a T.
    template <class M>
    ClassBinder& Field(const char* name, M T::*member) {
        FieldInfo f;
        f.name = name;
        f.kind = ValueTraits<M>::kind;
        f.get = [member](Object* o) { return ValueTraits<M>::To(static_cast<T*>(o)->*member); };
        f.set = [member](Object* o, const Value& v) {
            return ValueTraits<M>::From(v, static_cast<T*>(o)->*member);
        };
        type_.AddField(std::move(f));
        return *this;
    }

    // A field read and written through accessors.
    template <class G, class S>
    ClassBinder& Property(const char* name, G getter, S setter) {
        using M = std::decay_t<std::invoke_result_t<G, const T*>>;
        // M is the getter's return type without reference or const, so a getter returning a const
        // string reference is bound as a plain string.
        FieldInfo f;
        f.name = name;
        f.kind = ValueTraits<M>::kind;
        f.get = [getter](Object* o) {
            return ValueTraits<M>::To(std::invoke(getter, static_cast<const T*>(o)));
        };
        f.set = [setter](Object* o, const Value& v) {
            // The value is converted into a temporary first, so the setter runs only for an
            // argument that fits.
            M m{};
            if (!ValueTraits<M>::From(v, m)) return false;
            std::invoke(setter, static_cast<T*>(o), m);
            return true;
        };
        type_.AddField(std::move(f));
        return *this;
    }

    template <class G>
    ClassBinder& ReadOnly(const char* name, G getter) {
        using M = std::decay_t<std::invoke_result_t<G, const T*>>;
        FieldInfo f;
        f.name = name;
        f.kind = ValueTraits<M>::kind;
        f.readOnly = true;
        f.get = [getter](Object* o) {
            return ValueTraits<M>::To(std::invoke(getter, static_cast<const T*>(o)));
        };
        // A setter that refuses every value keeps set callable, so writing to a read-only entry
        // gives false instead of calling an empty function.
        f.set = [](Object*, const Value&) { return false; };
        type_.AddField(std::move(f));
        return *this;
    }

    // Both lambdas ignore the object and use the captured address, so the variable must live as
    // long as the type table.
    template <class M>
    ClassBinder& StaticField(const char* name, M* variable) {
        FieldInfo f;
        f.name = name;
        f.kind = ValueTraits<M>::kind;
        f.isStatic = true;
        f.get = [variable](Object*) { return ValueTraits<M>::To(*variable); };
        f.set = [variable](Object*, const Value& v) { return ValueTraits<M>::From(v, *variable); };
        type_.AddField(std::move(f));
        return *this;
    }

    template <class R, class... A>
    ClassBinder& Op(const char* name, R (T::*fn)(A...)) {
        static_assert(sizeof...(A) <= 1, "operations take at most one argument");
        // The two null pointers are never dereferenced. Their types select the AddOp overload: a
        // method taking a const string reference passes a tuple of one string and gets the
        // one-argument form, while a method without parameters passes an empty tuple.
        AddOp(
            name, false,
            [fn](Object* o, auto&&... args) -> decltype(auto) {
                return (static_cast<T*>(o)->*fn)(std::forward<decltype(args)>(args)...);
            },
            static_cast<std::tuple<std::decay_t<A>...>*>(nullptr), static_cast<R*>(nullptr));
        return *this;
    }

    // A pointer to a const method is a different type from a pointer to a non-const one, so const
    // methods need their own overload.
    template <class R, class... A>
    ClassBinder& Op(const char* name, R (T::*fn)(A...) const) {
        static_assert(sizeof...(A) <= 1, "operations take at most one argument");
        AddOp(
            name, false,
            [fn](Object* o, auto&&... args) -> decltype(auto) {
                return (static_cast<const T*>(o)->*fn)(std::forward<decltype(args)>(args)...);
            },
            static_cast<std::tuple<std::decay_t<A>...>*>(nullptr), static_cast<R*>(nullptr));
        return *this;
    }

    template <class R, class... A>
    ClassBinder& StaticOp(const char* name, R (*fn)(A...)) {
        static_assert(sizeof...(A) <= 1, "operations take at most one argument");
        // Shares AddOp with the member forms; the lambda takes an object only to match their call
        // shape and ignores it.
        AddOp(
            name, true,
            [fn](Object*, auto&&... args) -> decltype(auto) {
                return fn(std::forward<decltype(args)>(args)...);
            },
            static_cast<std::tuple<std::decay_t<A>...>*>(nullptr), static_cast<R*>(nullptr));
        return *this;
    }

private:
    template <class Call, class R>
    void AddOp(const char* name, bool isStatic, Call call, std::tuple<>*, R*) {
        OperationInfo op;
        op.name = name;
        op.isStatic = isStatic;
        // The argument is ignored, and a void operation answers with a default Value so that every
        // operation has the same signature.
        op.call = [call](Object* o, const Value&) -> Value {
            if constexpr (std::is_void_v<R>) {
                call(o);
                return Value();
            } else {
                return ValueTraits<std::decay_t<R>>::To(call(o));
            }
        };
        type_.AddOperation(std::move(op));
    }

    template <class Call, class A, class R>
    void AddOp(const char* name, bool isStatic, Call call, std::tuple<A>*, R*) {
        OperationInfo op;
        op.name = name;
        op.isStatic = isStatic;
        // Publishes the kind the operation expects; the form without parameters leaves this field
        // at its default.
        op.parameter = ValueTraits<A>::kind;
        op.call = [call](Object* o, const Value& v) -> Value {
            // A missing or unfitting argument passes the parameter's default, as a button
            // with no argument set would.
            A arg{};
            // The result of From is ignored on purpose: on failure the argument stays
            // value-initialized, so an int operation called with an unfitting value receives 0.
            ValueTraits<A>::From(v, arg);
            if constexpr (std::is_void_v<R>) {
                call(o, arg);
                return Value();
            } else {
                return ValueTraits<std::decay_t<R>>::To(call(o, arg));
            }
        };
        type_.AddOperation(std::move(op));
    }

    TypeInfo& type_;
};

// Detects whether naming T::Bind compiles. An inherited Bind also counts, which is why DefineType
// compares the exact signature as well.
template <class T, class = void>
struct HasBind : std::false_type {};
template <class T>
struct HasBind<T, std::void_t<decltype(&T::Bind)>> : std::true_type {};

// Builds and registers the reflection table of a component class once.
template <class T>
TypeInfo& DefineType(const char* name, const TypeInfo* base) {
    // These statics exist once per T, so the name and base matter only on the first call; later
    // calls return the same table.
    static TypeInfo type(name, base);
    static bool bound = false;
    if (!bound) {
        // Set before Bind runs, so a nested call for the same class returns the table instead of
        // binding it twice.
        bound = true;
        // Abstract classes and those without a default constructor get no factory here, since the
        // new expression would not compile for them.
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            type.create = []() -> Component* { return new T(); };
        }
        if constexpr (HasBind<T>::value) {
            // Bind only when the class declares its own, not one inherited from its base.
            if constexpr (std::is_same_v<decltype(&T::Bind), void (*)(ClassBinder<T>&)>) {
                ClassBinder<T> binder(type);
                T::Bind(binder);
            }
        }
        // Registered after Bind, so the registry receives a table that already has its fields and
        // operations.
        TypeInfo::Register(&type);
    }
    return type;
}

}  // namespace titan
