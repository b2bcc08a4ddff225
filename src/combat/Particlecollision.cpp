/*
 * Forwards solid and trigger contacts alike to DamageDispatch under one row.
 */
#include "combat/Particlecollision.h"

#include "combat/DamageDispatch.h"
#include "engine/core/ClassBinder.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

namespace titan {

TITAN_DEFINE_COMPONENT(Particlecollision)

void Particlecollision::OnCollisionEnter(const Collision& collision) {
    // No sender damage is passed: this row holds fixed amounts or Off, so the default 0 is not
    // used.
    DamageDispatch::Run(DamageDispatch::kParticlecollision, collision);
}

void Particlecollision::OnTriggerEnter(Collider& other) {
    DamageDispatch::Run(DamageDispatch::kParticlecollision, other);
}

}  // namespace titan
