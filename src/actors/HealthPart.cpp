/*
 * Passes hits on a body part to the Health above it, scaled by the part's multiplier.
 */
#include "actors/HealthPart.h"

#include "actors/Health.h"
#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace titan {

TITAN_DEFINE_COMPONENT(HealthPart)

void HealthPart::Bind(ClassBinder<HealthPart>& b) {
    b.Field("health", &HealthPart::health)
        .Field("multiplier", &HealthPart::multiplier)
        .Op("OnDamage", &HealthPart::OnDamage);
}

void HealthPart::Awake() {
    Body();
}

// The search starts at the parent, skipping this object, and is repeated on later hits while none
// is found.
Health* HealthPart::Body() {
    if (!health) {
        Transform* above = transform()->parent();
        if (above) health = Ref<Health>(above->gameObject()->GetComponentInParent<Health>());
    }
    return health.get();
}

// A part with no body found counts as dead.
bool HealthPart::Dead() const {
    const Health* body = health.get();
    return !body || body->dead;
}

void HealthPart::OnDamage(DamageInfo damage) {
    Health* body = Body();
    if (!body || body->invincible || body->dead) return;
    // A multiplier of 2 turns 10 into 20, of which Health takes a quarter: 5 points.
    damage.amount *= multiplier;
    if (!(damage.amount > 0.0f)) return;
    body->OnComponentDamage(damage);
}

}  // namespace titan
