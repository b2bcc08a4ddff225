/*
 * Turns one finger's position into two input axes and draws the stick. The first press claims the
 * stick, and Follow converts that pointer's position into a value no longer than 1, which Write
 * sends to Input. Release zeroes the value when the finger lifts or the component is disabled.
 * Populate places the knob from the same value.
 */
#include "engine/ui/Joystick.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "engine/core/ClassBinder.h"
#include "engine/core/Types.h"
#include "engine/input/Input.h"
#include "engine/ui/UiDrawContext.h"

namespace titan {

TITAN_DEFINE_COMPONENT(Joystick)

void Joystick::Bind(ClassBinder<Joystick>& b) {
    b.Field("horizontalAxis", &Joystick::horizontalAxis)
        .Field("verticalAxis", &Joystick::verticalAxis)
        .Field("deadZone", &Joystick::deadZone)
        .Field("handleRange", &Joystick::handleRange)
        .Field("knobColor", &Joystick::knobColor)
        .ReadOnly("value", &Joystick::value)
        .ReadOnly("isHeld", &Joystick::isHeld);
}

// Each control feeds the axes as its own source, so a keyboard held at the same time still counts.
int Joystick::source() const {
    return 1000 + static_cast<int>(instanceId() % 1000000);
}

void Joystick::OnPointerDown(const PointerEventData& e) {
    if (held_) return;  // a second finger on the stick does not take it over
    held_ = true;
    pointer_ = e.pointerId;
    // The press itself already moves the stick, so touching off centre gives a value without any
    // drag.
    Follow(e);
}

void Joystick::OnDrag(const PointerEventData& e) {
    if (held_ && e.pointerId == pointer_) Follow(e);
}

void Joystick::OnPointerUp(const PointerEventData& e) {
    if (held_ && e.pointerId == pointer_) Release();
}

void Joystick::Follow(const PointerEventData& e) {
    const Vector2 half =
        e.rect.size() * 0.5f * (std::isfinite(handleRange) && handleRange > 0.0f ? handleRange : 1.0f);
    // An empty rect would mean dividing by zero, so the previous value is kept.
    if (!(half.x > 0.0f && half.y > 0.0f)) return;
    Vector2 d = (e.position - e.rect.center()) / half;
    d.y = -d.y;  // screen y grows downwards; pushing up means forward
    const float length = glm::length(d);
    const float dz = std::clamp(std::isfinite(deadZone) ? deadZone : 0.0f, 0.0f, 0.95f);
    if (!std::isfinite(length) || length <= dz) {
        value_ = {0.0f, 0.0f};
    } else {
        // Rescaled past the dead zone, so the axis still starts from 0 at its edge.
        const float clamped = std::min(length, 1.0f);
        // With a dead zone of 0.1, a length of 0.55 gives (0.55 - 0.1) / 0.9 = 0.5. Lengths above
        // 1 count as 1, so a finger outside the throw still gives full deflection in its
        // direction.
        value_ = d / length * ((clamped - dz) / (1.0f - dz));
    }
    Write();
}

void Joystick::Write() {
    Input::SetAxis(horizontalAxis, value_.x, source());
    Input::SetAxis(verticalAxis, value_.y, source());
}

void Joystick::Release() {
    // Taken before the reset, so disabling an untouched stick writes nothing to the axes.
    const bool wasMoved = held_ || value_ != Vector2(0.0f);
    held_ = false;
    value_ = {0.0f, 0.0f};
    if (wasMoved) Write();
}

void Joystick::Populate(UiDrawContext& ctx, const UiRect& rect) {
    if (!ctx.list || rect.Empty()) return;
    const Color base = DrawColor();
    const Vector2 c = rect.center();
    const float radius = std::min(rect.width(), rect.height()) * 0.5f;
    const auto col = [](const Color& v) {
        return ImGui::ColorConvertFloat4ToU32(ImVec4(std::clamp(v.x, 0.0f, 1.0f), std::clamp(v.y, 0.0f, 1.0f),
                                                     std::clamp(v.z, 0.0f, 1.0f),
                                                     std::clamp(v.w, 0.0f, 1.0f)));
    };
    if (base.w > 0.0f) ctx.list->AddCircleFilled(ImVec2(c.x, c.y), radius, col(base), 40);
    // Flips y back to screen direction. At full throw the knob's centre sits 0.6 of the radius out
    // and its own radius is 0.4, so its edge just meets the base's.
    const Vector2 knob = c + Vector2(value_.x, -value_.y) * radius * 0.6f;
    if (knobColor.w > 0.0f)
        ctx.list->AddCircleFilled(ImVec2(knob.x, knob.y), radius * 0.4f, col(knobColor), 32);
}

}  // namespace titan
