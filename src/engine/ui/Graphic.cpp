/*
 * Registers the editable fields of drawn components, gives them an empty default drawing and
 * combines colour with state tint.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/ClassBinder.h"

namespace titan {

TITAN_DEFINE_COMPONENT(Graphic)

void Graphic::Bind(ClassBinder<Graphic>& b) {
    b.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

void Graphic::Populate(UiDrawContext&, const UiRect&) {}

Color Graphic::DrawColor() const {
    return color * stateTint_;
}

}  // namespace titan
