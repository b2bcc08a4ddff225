#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Value.h"

namespace titan {

class Component;

// One entry of a widget's event list as scene content wires it: an operation of a component,
// called by name with a fixed argument. An entry with no argument receives the event's own
// value (a slider's value, an input field's text).
struct ButtonCall {
    Ref<Component> target;
    std::string operation;
    Value argument;

    // False (with a warning naming the operation) when the target is gone or has no such
    // operation; the other entries still run.
    bool Invoke(const Value& eventValue = {}) const;

    static void InvokeAll(const std::vector<ButtonCall>& calls, const Value& eventValue = {});
};

}  // namespace titan
