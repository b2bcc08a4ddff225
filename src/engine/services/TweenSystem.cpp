/*
 * Hands the frame's scaled and unscaled times to the tweens.
 */
#include "engine/services/TweenSystem.h"

#include "engine/core/Time.h"
#include "engine/services/Tweens.h"

namespace titan {

void TweenSystem::OnAnimate() {
    Tweens::Advance(Time::deltaTime(), Time::unscaledDeltaTime());
}

}  // namespace titan
