/*
 * Turns fingers on a widget into one held input button. The first press sets the button and the
 * last release, or a disable, clears it, with a finger count deciding between them.
 */
#include "engine/ui/HoldButton.h"

#include "engine/core/ClassBinder.h"
#include "engine/input/Input.h"

namespace titan {

TITAN_DEFINE_COMPONENT(HoldButton)

void HoldButton::Bind(ClassBinder<HoldButton>& b) {
    b.Field("buttonName", &HoldButton::buttonName).ReadOnly("isHeld", &HoldButton::isHeld);
}

int HoldButton::source() const {
    return 1000 + static_cast<int>(instanceId() % 1000000);
}

void HoldButton::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable() || buttonName.empty()) return;
    if (holds_++ == 0) {
        heldName_ = buttonName;
        Input::SetButton(heldName_, true, source());
    }
}

void HoldButton::OnPointerUp(const PointerEventData& e) {
    if (holds_ > 0 && --holds_ == 0) Input::SetButton(heldName_, false, source());
    // The base class hears of the release only after the last finger lifts, matching the input
    // button.
    if (holds_ == 0) Selectable::OnPointerUp(e);
}

void HoldButton::OnDisable() {
    Selectable::OnDisable();
    if (holds_ > 0) Input::SetButton(heldName_, false, source());
    holds_ = 0;
}

}  // namespace titan
