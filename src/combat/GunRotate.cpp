/*
 * Turns FrontRotator a little on each frame, if one is set.
 */
#include "combat/GunRotate.h"

#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace titan {

TITAN_DEFINE_COMPONENT(GunRotate)

void GunRotate::Bind(ClassBinder<GunRotate>& b) {
    b.Field("FrontRotator", &GunRotate::FrontRotator).Field("isY", &GunRotate::isY);
}

void GunRotate::Update() {
    if (!FrontRotator) return;
    // Scaling by deltaTime keeps the rate at 72 degrees a second: 1.44 degrees in a 0.02 s frame.
    FrontRotator->transform()->Rotate(isY ? Vec3::up : Vec3::forward, kSpin * Time::deltaTime(), Space::Self);
}

}  // namespace titan
