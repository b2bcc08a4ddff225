/*
 * Launches a missile and ends it on its first strike, found either by a sweep ahead of each
 * physics step or by a collision callback. Both ways lead to Strike, which hurts the player, shows
 * the effect and removes the missile; spent_ keeps the two from charging the same hit twice.
 */
#include "actors/EnemyMissileMover.h"

#include "combat/ProjectileSweep.h"
#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplates.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RaycastHit.h"
#include "kits/shooter/CharacterHealth.h"
#include "play/GameManager.h"
#include "world/WorldTags.h"

namespace titan {

TITAN_DEFINE_COMPONENT(EnemyMissileMover)

void EnemyMissileMover::Bind(ClassBinder<EnemyMissileMover>& b) {
    b.Field("Lifetime", &EnemyMissileMover::Lifetime)
        .Field("Speed", &EnemyMissileMover::Speed)
        .Field("damage", &EnemyMissileMover::damage)
        .Field("collisionEffect", &EnemyMissileMover::collisionEffect);
}

void EnemyMissileMover::Start() {
    // The time limit for a missile that strikes nothing: 5 s at 80 m/s is about 400 m if nothing
    // slows it.
    Object::Destroy(gameObject(), static_cast<float>(Lifetime));
    ProjectileSweep::Launch(*this, Speed);
}

void EnemyMissileMover::FixedUpdate() {
    if (spent_) return;
    // At 80 m/s one physics step covers more than a robot's width: look along it first.
    RaycastHit hit;
    if (ProjectileSweep::Ahead(*this, hit, false)) Strike(hit.collider->gameObject());
}

void EnemyMissileMover::OnCollisionEnter(const Collision& collision) {
    if (spent_) return;
    Strike(collision.gameObject);
}

bool EnemyMissileMover::HurtPlayer(GameObject* other) {
    if (!other || !other->CompareTag(WorldTags::kPlayer)) return false;
    GameManager* gm = GameManager::instance.get();
    if (gm) gm->ReducePlayerHealth(damage);
    if (gm && other->GetComponent<CharacterHealth>()) gm->ReducePlayerHealth(damage);
    // The answer rests on the tag alone, so it is true even when there is no GameManager to
    // charge.
    return true;
}

void EnemyMissileMover::Burst() {
    // A name with no loaded template is skipped before Instantiate is asked for it.
    if (collisionEffect.empty() || !ObjectTemplates::Has(collisionEffect)) return;
    if (GameObject* effect = gameObject()->scene()->Instantiate(collisionEffect, transform()->position(),
                                                                transform()->rotation()))
        Object::Destroy(effect, kEffectSeconds);
}

void EnemyMissileMover::Strike(GameObject* other) {
    spent_ = true;
    HurtPlayer(other);
    Burst();
    ProjectileSweep::Remove(*this);
}

void EnemyMissileMover::OnParticleCollision(GameObject& other) {
    if (spent_) return;
    // Particles that touch anything but the player leave the missile unspent, so it can still
    // strike during the three seconds before its removal.
    if (HurtPlayer(&other)) {
        spent_ = true;
        ProjectileSweep::Remove(*this);
    }
    Burst();
    Object::Destroy(gameObject(), kParticleDestroyDelay);
}

}  // namespace titan
