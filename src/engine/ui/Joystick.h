#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace titan {

template <class T>
class ClassBinder;

// The on-screen movement stick. Dragging from its rect writes the two input axes (-1..1, up is
// +Vertical); letting go, or the stick going away, returns them to 0. Draws a base and a knob.
class Joystick : public Graphic, public PointerHandler {
    TITAN_COMPONENT(Joystick, Graphic)

public:
    static void Bind(ClassBinder<Joystick>& b);

    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    float deadZone = 0.1f;     // fraction of the throw that reads as centred
    float handleRange = 1.0f;  // full throw, as a fraction of the rect's half size
    Color knobColor{1.0f, 1.0f, 1.0f, 0.8f};

    Vector2 value() const { return value_; }
    bool isHeld() const { return held_; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void Populate(UiDrawContext& ctx, const UiRect& rect) override;

protected:
    void OnDisable() override { Release(); }

private:
    void Follow(const PointerEventData& e);
    void Write();
    void Release();
    int source() const;

    Vector2 value_{0.0f};
    int pointer_ = 0;
    bool held_ = false;
};

}  // namespace titan
