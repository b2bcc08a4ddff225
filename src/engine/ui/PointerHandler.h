#pragma once

#include "engine/core/VectorTypes.h"
#include "engine/ui/UiRect.h"

namespace titan {

struct PointerEventData {
    int pointerId = 0;
    Vector2 position{0.0f};       // screen pixels, origin top left
    Vector2 pressPosition{0.0f};  // where this pointer went down
    Vector2 delta{0.0f};          // movement since the previous event of this pointer
    UiRect rect;                  // the handler's own screen rect
};

// Implemented by components that react to pointers (buttons, sliders, touch controls). The
// interface system sends events to the first handler found from the hit graphic's object up
// through its parents, so a button's label passes its presses to the button.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    // False while the handler ignores presses (a dimmed button); it still blocks what is behind.
    virtual bool AcceptsPointer() const { return true; }
    virtual void OnPointerEnter() {}
    virtual void OnPointerExit() {}
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    // Down and up on the same handler.
    virtual void OnPointerClick(const PointerEventData&) {}
};

}  // namespace titan
