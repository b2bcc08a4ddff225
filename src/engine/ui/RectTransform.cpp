/*
 * Computes a rectangle from its parent's using anchors, pivot, offset and size, and tells whether
 * the current layout pass has reached it.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/ClassBinder.h"
#include "engine/ui/UiLayout.h"

namespace titan {

TITAN_DEFINE_COMPONENT(RectTransform)

void RectTransform::Bind(ClassBinder<RectTransform>& b) {
    b.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .ReadOnly("rectSize", &RectTransform::rectSize)
        .ReadOnly("laidOut", &RectTransform::laidOut)
        .Op("Stretch", &RectTransform::Stretch);
}

void RectTransform::Stretch() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    anchoredPosition = {0.0f, 0.0f};
    sizeDelta = {0.0f, 0.0f};
}

bool RectTransform::laidOut() const {
    // Pass 0 marks an object never laid out, so it cannot match a counter still at 0.
    return layoutPass_ != 0 && layoutPass_ == UiLayout::pass();
}

UiRect RectTransform::LocalRect(const UiRect& parent) const {
    const Vector2 span = parent.size();
    const Vector2 lo = parent.min + anchorMin * span;
    const Vector2 hi = parent.min + anchorMax * span;
    // sizeDelta is added to the anchor span. In a parent 100 wide, anchors 0 and 1 with a delta of
    // -20 and a centred pivot give 10..90.
    const Vector2 size = (hi - lo) + sizeDelta;
    const Vector2 pivotPos = lo + (hi - lo) * pivot + anchoredPosition;
    const Vector2 min = pivotPos - size * pivot;
    return {min, min + size};
}

}  // namespace titan
