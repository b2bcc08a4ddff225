#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

namespace titan {

template <class T>
class ClassBinder;
class Graphic;

// Base of the interactive widgets: the interactable flag and the colour tint of the graphic it
// drives (normal, hovered, pressed, dimmed when not interactable).
class Selectable : public Component, public PointerHandler {
    TITAN_COMPONENT(Selectable, Component)

public:
    static void Bind(ClassBinder<Selectable>& b);

    bool interactable = true;
    Ref<Graphic> targetGraphic;  // null: the first graphic on this object
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.55f, 0.55f, 0.55f, 0.5f};

    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    Color CurrentTint() const;
    Graphic* ResolveTargetGraphic() const;
    bool isPressed() const { return pressed_; }
    bool isHovered() const { return hovered_; }

    bool AcceptsPointer() const override { return IsInteractable(); }
    void OnPointerEnter() override { hovered_ = true; }
    void OnPointerExit() override { hovered_ = false; }
    void OnPointerDown(const PointerEventData&) override { pressed_ = IsInteractable(); }
    void OnPointerUp(const PointerEventData&) override { pressed_ = false; }

protected:
    void OnDisable() override;

private:
    bool pressed_ = false;
    bool hovered_ = false;
};

}  // namespace titan
