#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Value.h"

namespace titan {

class Component;
class GameObject;
class Object;
class TypeInfo;
struct OperationInfo;

// What a script's TARGET names, found through the reflection tables: a value that can be read
// (and written, when `set` is given), or an operation to call.
struct DriverTargetResult {
    bool ok = false;
    std::string error;

    Value value;
    ValueKind kind = ValueKind::None;  // the member's declared kind; arguments convert to it
    std::function<bool(const Value&)> set;

    const OperationInfo* operation = nullptr;
    Ref<Object> receiver;  // null for a class-wide operation
};

// TARGET is `Class.member`, `Class#k.member` (k-th live component, from 1, in creation order),
// `Class.member[i]`, chained through references: on an object or component the names `active`,
// `activeSelf`, `name`, `tag`, `layer`, `position`, `gameObject`, `transform` and component class
// names; `.count` of a list is its length. A bare `Class` or `Class#k` names the component.
// `/Name` steps from an object (or a component's object) down to its child of that name, so
// `UIManager.gameLoseScreen/Title.Text.text` is the text on the lose screen's child "Title"; a
// child's name runs to the next `/` or `.`. On an Animator, `.param.NAME` is a parameter of its
// controller. `Time.time`, `Time.timeScale`, `Time.unscaledTime`, `Time.deltaTime` and
// `Time.frameCount` read the game clock.
class DriverTarget {
public:
    enum class Mode { Read, Call };

    static DriverTargetResult Resolve(std::string_view path, Mode mode = Mode::Read);

    // The k-th live component of the class (k from 1), or with k = 0 the first live one,
    // preferring one whose object is active. Null with a message when there is none.
    static Component* FindComponent(const TypeInfo& type, int k, std::string& error);

    // The scene object a value refers to (an object, or a component's object); null otherwise.
    static GameObject* ObjectOf(const Value& value);
    // The component of `className` a value refers to, or that its object carries.
    static Component* ComponentOf(const Value& value, std::string_view className);
};

}  // namespace titan
