#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace titan {

template <class T>
class ClassBinder;

// A drag area that turns the view: every drag adds its movement in pixels (y down, as mouse
// motion) to the input look delta. Invisible by default, yet it catches pointers.
class LookPad : public Graphic, public PointerHandler {
    TITAN_COMPONENT(LookPad, Graphic)

public:
    LookPad() { color = {1.0f, 1.0f, 1.0f, 0.0f}; }
    static void Bind(ClassBinder<LookPad>& b);

    float sensitivity = 1.0f;

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

private:
    int pointer_ = 0;
    bool held_ = false;
};

}  // namespace titan
