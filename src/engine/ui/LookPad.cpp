/*
 * Adds one finger's drag movement, scaled by sensitivity, to the look input. The first press
 * claims the pad, and other pointers are ignored until that one lifts.
 */
#include "engine/ui/LookPad.h"

#include <cmath>

#include "engine/core/ClassBinder.h"
#include "engine/input/Input.h"

namespace titan {

TITAN_DEFINE_COMPONENT(LookPad)

void LookPad::Bind(ClassBinder<LookPad>& b) {
    b.Field("sensitivity", &LookPad::sensitivity);
}

void LookPad::OnPointerDown(const PointerEventData& e) {
    if (held_) return;
    held_ = true;
    pointer_ = e.pointerId;
}

void LookPad::OnDrag(const PointerEventData& e) {
    if (!held_ || e.pointerId != pointer_ || !isActiveAndEnabled()) return;
    const Vector2 d = e.delta * (std::isfinite(sensitivity) ? sensitivity : 1.0f);
    // Non-finite movement is dropped so it cannot reach the look input.
    if (d != Vector2(0.0f) && std::isfinite(d.x) && std::isfinite(d.y)) Input::AddLook(d);
}

void LookPad::OnPointerUp(const PointerEventData& e) {
    if (e.pointerId == pointer_) held_ = false;
}

}  // namespace titan
