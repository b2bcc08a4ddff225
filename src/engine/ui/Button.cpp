/*
 * Passes a click to the shared onAnyClick hook, then the onClick calls, then the native callbacks;
 * a button that isn't interactable refuses it.
 */
#include "engine/ui/Button.h"

#include "engine/core/ClassBinder.h"

namespace titan {

TITAN_DEFINE_COMPONENT(Button)

std::function<void()> Button::onAnyClick;

void Button::Bind(ClassBinder<Button>& b) {
    b.Op("Click", &Button::Click);
}

void Button::AddCall(Component* target, std::string operation, Value argument) {
    onClick.push_back({Ref<Component>(target), std::move(operation), std::move(argument)});
}

bool Button::Click() {
    if (!IsInteractable()) return false;
    Ref<Button> self(this);
    if (onAnyClick) onAnyClick();
    ButtonCall::InvokeAll(onClick);
    if (!self) return true;  // a call destroyed the button's object
    // Looping over a copy lets a callback change onClickNative or destroy the button.
    const auto natives = onClickNative;
    for (const auto& fn : natives)
        if (fn) fn();
    return true;
}

}  // namespace titan
