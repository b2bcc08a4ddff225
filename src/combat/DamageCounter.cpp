/*
 * Passes trigger entries to DamageDispatch under the kDamageCounter row, with the bound damage as
 * the sender amount used against robots.
 */
#include "combat/DamageCounter.h"

#include "combat/DamageDispatch.h"
#include "engine/core/ClassBinder.h"
#include "engine/physics/Collider.h"

namespace titan {

TITAN_DEFINE_COMPONENT(DamageCounter)

void DamageCounter::Bind(ClassBinder<DamageCounter>& b) {
    b.Field("damage", &DamageCounter::damage);
}

void DamageCounter::OnTriggerEnter(Collider& other) {
    DamageDispatch::Run(DamageDispatch::kDamageCounter, other, damage);
}

}  // namespace titan
