/*
 * Registers the mask component and exposes its showMaskGraphic flag to content.
 */
#include "engine/ui/Mask.h"

#include "engine/core/ClassBinder.h"

namespace titan {

TITAN_DEFINE_COMPONENT(Mask)

void Mask::Bind(ClassBinder<Mask>& b) {
    b.Field("showMaskGraphic", &Mask::showMaskGraphic);
}

}  // namespace titan
