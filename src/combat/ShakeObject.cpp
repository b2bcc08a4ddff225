/*
 * Jolts its object sideways and up or down by a random offset each frame until a timer set by
 * ShakeCamera runs out.
 */
#include "combat/ShakeObject.h"

#include "engine/core/ClassBinder.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace titan {

TITAN_DEFINE_COMPONENT(ShakeObject)

void ShakeObject::Bind(ClassBinder<ShakeObject>& b) {
    b.Field("shakeTimer", &ShakeObject::shakeTimer).Field("shakeAmount", &ShakeObject::shakeAmount);
}

void ShakeObject::ShakeCamera(float shakePower, float shakeDuration) {
    shakeAmount = shakePower;
    shakeTimer = shakeDuration;
}

void ShakeObject::Update() {
    // Zero still passes, so a duration of 0 moves the object for one frame before the timer drops
    // below zero.
    if (shakeTimer < 0.0f) return;
    const Vector2 offset = Random::insideUnitCircle() * shakeAmount;
    Transform* t = transform();
    t->SetPosition(t->position() + Vector3(offset.x, offset.y, 0.0f));
    shakeTimer -= Time::deltaTime();
}

}  // namespace titan
