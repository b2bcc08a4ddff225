/*
 * Keeps a number inside a range and shows it by moving the anchors of the fill and handle rects.
 * Changes of value, range or rounding run through Set, which constrains, stores, redraws and then
 * notifies. Pointer input becomes a fraction of the slider's rect in DragTo and joins the same
 * path through SetNormalizedValue. The range ends may be given in either order.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ClassBinder.h"
#include "engine/ui/RectTransform.h"

namespace titan {

TITAN_DEFINE_COMPONENT(Slider)

void Slider::Bind(ClassBinder<Slider>& b) {
    b.Property("minValue", &Slider::minValue, &Slider::SetMinValue)
        .Property("maxValue", &Slider::maxValue, &Slider::SetMaxValue)
        .Property("wholeNumbers", &Slider::wholeNumbers, &Slider::SetWholeNumbers)
        .Property("value", &Slider::value, &Slider::SetValue)
        .Property("normalizedValue", &Slider::normalizedValue, &Slider::SetNormalizedValue)
        .Field("direction", &Slider::direction)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect);
}

float Slider::Constrain(float v) const {
    const float lo = std::min(min_, max_);
    const float hi = std::max(min_, max_);
    // std::clamp would let NaN through, and it would then stick in the value and the anchors.
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    // The bounds shrink to whole numbers: in 0.5 to 3.5, a value of 3.5 rounds to 4 and comes back
    // to 3. The inner max keeps the clamp bounds from crossing when the range holds no whole
    // number.
    if (whole_) v = std::clamp(std::round(v), std::ceil(lo), std::max(std::ceil(lo), std::floor(hi)));
    return v;
}

void Slider::Set(float v, bool notify) {
    const float next = Constrain(v);
    const bool changed = next != value_;
    value_ = next;
    // Runs even when the value is unchanged, because a moved range end shifts its normalized
    // position.
    UpdateVisuals();
    if (!changed || !notify) return;
    // A listener may destroy the slider, and the list of calls with it, so self is tested after
    // Raise.
    Ref<Slider> self(this);
    onValueChanged.Raise(value_);
    if (self) ButtonCall::InvokeAll(onValueChangedCalls, Value(value_));
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::SetMinValue(float v) {
    if (!std::isfinite(v)) return;
    min_ = v;
    Set(value_, true);
}

void Slider::SetMaxValue(float v) {
    if (!std::isfinite(v)) return;
    max_ = v;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
    whole_ = whole;
    Set(value_, true);
}

float Slider::normalizedValue() const {
    const float span = max_ - min_;
    return std::abs(span) < 1e-12f ? 0.0f : std::clamp((value_ - min_) / span, 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
    if (std::isnan(t)) return;
    // Also works for a reversed range: from 10 to 0, a t of 0.25 gives 7.5, which normalizedValue
    // turns back into 0.25.
    SetValue(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) DragTo(e);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (IsInteractable() && isPressed()) DragTo(e);
}

void Slider::DragTo(const PointerEventData& e) {
    const UiRect& r = e.rect;
    if (r.Empty()) return;
    float t = 0.0f;
    switch (direction) {
        case SliderDirection::LeftToRight:
            t = (e.position.x - r.min.x) / r.width();
            break;
        case SliderDirection::RightToLeft:
            t = (r.max.x - e.position.x) / r.width();
            break;
        case SliderDirection::BottomToTop:
            // Screen y grows downwards, so the bottom is max.y: in a rect from 100 to 300, a
            // pointer at 150 gives 0.75.
            t = (r.max.y - e.position.y) / r.height();
            break;
        case SliderDirection::TopToBottom:
            t = (e.position.y - r.min.y) / r.height();
            break;
    }
    SetNormalizedValue(t);
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const bool horizontal =
        direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const bool reversed =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis = horizontal ? 0 : 1;
    if (RectTransform* fill = fillRect.get()) {
        // Reversed directions fill from the far end: at t = 0.3 the fill spans 0.7 to 1 and the
        // handle sits at 0.7.
        fill->anchorMin[axis] = reversed ? 1.0f - t : 0.0f;
        fill->anchorMax[axis] = reversed ? 1.0f : t;
    }
    if (RectTransform* handle = handleRect.get()) {
        const float at = reversed ? 1.0f - t : t;
        handle->anchorMin[axis] = at;
        handle->anchorMax[axis] = at;
    }
}

}  // namespace titan
