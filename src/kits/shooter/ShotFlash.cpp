/*
 * Spawns the named flash template once, at this object's own position and rotation, when the
 * component starts.
 */
#include "kits/shooter/ShotFlash.h"

#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplates.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace titan {

TITAN_DEFINE_COMPONENT(ShotFlash)

void ShotFlash::Bind(ClassBinder<ShotFlash>& b) {
    b.Field("flash", &ShotFlash::flash);
}

void ShotFlash::Start() {
    // An unset or unregistered template name just means no flash.
    if (flash.empty() || !ObjectTemplates::Has(flash)) return;
    gameObject()->scene()->Instantiate(flash, transform()->position(), transform()->rotation());
}

}  // namespace titan
