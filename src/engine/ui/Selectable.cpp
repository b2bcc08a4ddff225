/*
 * Turns the hover and press flags that pointer callbacks set into one tint, which UiLayout puts on
 * the resolved graphic at the end of each build.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace titan {

TITAN_DEFINE_COMPONENT(Selectable)

void Selectable::Bind(ClassBinder<Selectable>& b) {
    b.Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("highlightedColor", &Selectable::highlightedColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor)
        .ReadOnly("isPressed", &Selectable::isPressed);
}

Color Selectable::CurrentTint() const {
    // The order decides: pressed beats hovered, and a widget that is not interactable dims
    // whatever its flags say.
    if (!IsInteractable()) return disabledColor;
    if (pressed_) return pressedColor;
    if (hovered_) return highlightedColor;
    return normalColor;
}

Graphic* Selectable::ResolveTargetGraphic() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::OnDisable() {
    // A widget disabled in mid-press would otherwise come back tinted as pressed.
    pressed_ = false;
    hovered_ = false;
}

}  // namespace titan
