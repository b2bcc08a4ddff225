#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/ui/UiRect.h"

namespace titan {

template <class T>
class ClassBinder;
class Canvas;

// The interface placement of an object, beside its Transform. Anchors and pivot are fractions of
// the parent rect (0,0 bottom left, 1,1 top right); anchoredPosition is the pivot's offset from
// the anchor point and sizeDelta what the rect adds to the anchors' span, both in canvas units
// with y up. The Transform's local scale (x, y) scales the rect about its pivot, for popping panels.
class RectTransform : public Component {
    TITAN_COMPONENT(RectTransform, Component)

public:
    static void Bind(ClassBinder<RectTransform>& b);

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0.0f, 0.0f};
    Vector2 sizeDelta{100.0f, 100.0f};

    // Fills the parent rect exactly.
    void Stretch();
    void SetAnchors(Vector2 min, Vector2 max) {
        anchorMin = min;
        anchorMax = max;
    }

    // This rect inside its parent's, in the parent's layout units (y up).
    UiRect LocalRect(const UiRect& parent) const;

    // From the latest layout: where the rect is on screen in pixels (origin top left, y down).
    // Rects outside any active canvas are not laid out.
    const UiRect& screenRect() const { return screenRect_; }
    bool laidOut() const;
    Vector2 rectSize() const { return layoutSize_; }  // in canvas units

private:
    friend class UiLayout;
    UiRect screenRect_;
    Vector2 layoutSize_{0.0f};
    uint64_t layoutPass_ = 0;
};

}  // namespace titan
