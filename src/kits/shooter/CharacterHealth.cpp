/*
 * Keeps a character's health and turns its loss into a single death notice. A hit message goes
 * through OnHit to TakeDamage, which calls Die at zero; the dead flag then blocks further hits and
 * damage until Revive clears it.
 */
#include "kits/shooter/CharacterHealth.h"

#include <cmath>

#include "engine/core/ClassBinder.h"

namespace titan {

TITAN_DEFINE_COMPONENT(CharacterHealth)

void CharacterHealth::Bind(ClassBinder<CharacterHealth>& b) {
    b.Field("maxHealth", &CharacterHealth::maxHealth)
        .Field("health", &CharacterHealth::health)
        .Field("isPlayer", &CharacterHealth::isPlayer)
        .Field("invulnerable", &CharacterHealth::invulnerable)
        .ReadOnly("dead", &CharacterHealth::dead)
        .Op("OnHit", &CharacterHealth::OnHit)
        .Op("TakeDamage", &CharacterHealth::TakeDamage)
        .Op("Die", &CharacterHealth::Die)
        .Op("Revive", &CharacterHealth::Revive);
}

void CharacterHealth::Awake() {
    if (health > maxHealth) health = maxHealth;
}

void CharacterHealth::OnHit(HitInfo hit) {
    if (dead_) return;
    TakeDamage(hit.damage);
    // Runs after any death hook from the same hit, and also when invulnerability left health
    // unchanged.
    if (onHitHook) onHitHook(*this, hit);
}

void CharacterHealth::TakeDamage(float amount) {
    // Written as a negated comparison so that NaN is refused too; infinity is caught by the last
    // test.
    if (dead_ || invulnerable || !(amount > 0.0f) || !std::isfinite(amount)) return;
    health -= amount;
    if (health <= 0.0f) Die();
}

void CharacterHealth::Die() {
    health = 0.0f;
    if (dead_) return;
    // Set before listeners are told, so one that calls back into Die or TakeDamage cannot raise a
    // second death.
    dead_ = true;
    died.Raise(this);
    if (onDeathHook) onDeathHook(*this);
}

void CharacterHealth::Revive() {
    dead_ = false;
    health = maxHealth;
}

}  // namespace titan
