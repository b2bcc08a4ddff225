/*
 * Holds an on/off state, mirrors it in the enabled flag of its graphic, and then tells listeners,
 * the event first and the configured calls second.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/ClassBinder.h"
#include "engine/ui/Graphic.h"

namespace titan {

TITAN_DEFINE_COMPONENT(Toggle)

void Toggle::Bind(ClassBinder<Toggle>& b) {
    b.Property("isOn", &Toggle::isOn, &Toggle::SetIsOn).Field("graphic", &Toggle::graphic);
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    // A listener may destroy the toggle and its list of calls, hence the test after Raise.
    Ref<Toggle> self(this);
    onValueChanged.Raise(on);
    if (self) ButtonCall::InvokeAll(onValueChangedCalls, Value(on));
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    UpdateGraphic();
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

}  // namespace titan
