/*
 * Flies a missile that reports what it hits through DamageDispatch. Awake sets its lifetime and
 * launches it; after that a forward sweep in FixedUpdate and the two contact callbacks lead to
 * Strike. Those paths share spent_, so the missile does not strike again after the hit that ends
 * it.
 */
#include "combat/MissileMover.h"

#include "combat/DamageDispatch.h"
#include "combat/ProjectileSweep.h"
#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplates.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "world/WorldTags.h"

namespace titan {

TITAN_DEFINE_COMPONENT(MissileMover)

void MissileMover::Bind(ClassBinder<MissileMover>& b) {
    b.Field("Lifetime", &MissileMover::Lifetime)
        .Field("Speed", &MissileMover::Speed)
        .Field("damage", &MissileMover::damage)
        .Field("collisionEffect", &MissileMover::collisionEffect);
}

void MissileMover::Awake() {
    // Set at launch so that a missile which hits nothing still goes, after 5 s by default.
    Object::Destroy(gameObject(), static_cast<float>(Lifetime));
    ProjectileSweep::Launch(*this, Speed);
}

void MissileMover::FixedUpdate() {
    if (spent_) return;
    // Solid things only: triggers are met by the contact callback and must not be struck twice.
    RaycastHit hit;
    if (ProjectileSweep::Ahead(*this, hit, false))
        Strike(false, DamageDispatch::StruckBody(*hit.collider), hit.collider->gameObject());
}

void MissileMover::OnCollisionEnter(const Collision& collision) {
    if (spent_) return;
    Strike(false, DamageDispatch::StruckBody(collision), collision.gameObject);
}

void MissileMover::OnTriggerEnter(Collider& other) {
    if (spent_) return;
    Strike(true, DamageDispatch::StruckBody(other), other.gameObject());
}

void MissileMover::Strike(bool trigger, GameObject* body, GameObject* colliderObject) {
    // Read before the dispatch: a receiver may remove what was struck.
    bool passThrough = (body && body->CompareTag(WorldTags::kPlayerSphare)) ||
                       (colliderObject && colliderObject->CompareTag(WorldTags::kPlayerSphare));
    // The kind of contact picks the row: the collision row checks droids, the trigger row checks
    // robot2 instead.
    DamageDispatch::Run(trigger ? DamageDispatch::kMissileTrigger : DamageDispatch::kMissileCollision, body,
                        colliderObject, damage);
    if (!collisionEffect.empty() && ObjectTemplates::Has(collisionEffect)) {
        if (GameObject* effect = gameObject()->scene()->Instantiate(collisionEffect, transform()->position(),
                                                                    transform()->rotation()))
            Object::Destroy(effect, kEffectSeconds);
    }
    // Leaving before spent_ is set keeps the missile live past a PlayerSphare, though the dispatch
    // and the effect above have already run for it.
    if (passThrough) return;
    spent_ = true;
    ProjectileSweep::Remove(*this);
}

}  // namespace titan
