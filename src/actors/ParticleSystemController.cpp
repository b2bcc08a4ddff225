/*
 * Runs a timed watch while the component is enabled, and ends it by removing the whole game object
 * once no particle system is alive.
 */
#include "actors/ParticleSystemController.h"

#include <algorithm>

#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace titan {

TITAN_DEFINE_COMPONENT(ParticleSystemController)

void ParticleSystemController::Bind(ClassBinder<ParticleSystemController>& b) {
    b.Field("checkFrequency", &ParticleSystemController::checkFrequency)
        .Field("OnlyDeactivate", &ParticleSystemController::OnlyDeactivate);
}

void ParticleSystemController::OnEnable() {
    // Stops an earlier watch first, so that two never run side by side.
    watch_.Stop();
    watch_ = StartSequence(Watch());
}

void ParticleSystemController::OnDisable() {
    watch_.Stop();
}

bool ParticleSystemController::EffectAlive() const {
    // A system on this object answers for its children too; without one, each child is asked for
    // itself alone.
    if (const auto* own = GetComponent<ParticleSystem>()) return own->IsAlive(true);
    for (const ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>())
        if (ps->IsAlive(false)) return true;
    return false;
}

Sequence ParticleSystemController::Watch() {
    for (;;) {
        // Waiting first gives the effect one interval to start before it can be judged dead.
        co_await Wait(std::max(checkFrequency, 0.0f));
        if (EffectAlive()) continue;
        if (OnlyDeactivate)
            gameObject()->SetActive(false);
        else
            Object::Destroy(gameObject());
        co_return;
    }
}

}  // namespace titan
