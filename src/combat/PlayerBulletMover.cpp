/*
 * Flies a bullet that strikes once and is then removed. Awake launches it, Update and FixedUpdate
 * sweep its path for solid hits, and sweeps, collisions and particle contacts end in Strike, after
 * which spent_ shuts the other paths.
 */
#include "combat/PlayerBulletMover.h"

#include <cmath>

#include "combat/DamageDispatch.h"
#include "combat/ProjectileSweep.h"
#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"

namespace titan {

TITAN_DEFINE_COMPONENT(PlayerBulletMover)

void PlayerBulletMover::Bind(ClassBinder<PlayerBulletMover>& b) {
    b.Field("Lifetime", &PlayerBulletMover::Lifetime)
        .Field("Speed", &PlayerBulletMover::Speed)
        .Field("damage", &PlayerBulletMover::damage);
}

void PlayerBulletMover::Awake() {
    Object::Destroy(gameObject(), static_cast<float>(Lifetime));
    ProjectileSweep::Launch(*this, Speed);
    sweptTo_ = ProjectileSweep::Position(*this);
}

// Checks the stretch from sweptTo_ to the present position, then moves sweptTo_ up, so successive
// sweeps join without gaps. After a hit it stays put, as the bullet is spent.
bool PlayerBulletMover::SweepBehind() {
    RaycastHit hit;
    if (ProjectileSweep::Behind(*this, sweptTo_, hit, false)) {
        Strike(DamageDispatch::StruckBody(*hit.collider), hit.collider->gameObject());
        return true;
    }
    sweptTo_ = ProjectileSweep::Position(*this);
    return false;
}

void PlayerBulletMover::Update() {
    if (!spent_) SweepBehind();
}

void PlayerBulletMover::FixedUpdate() {
    // The path behind comes first, as a hit there lies earlier on the flight than one ahead.
    if (spent_ || SweepBehind()) return;
    RaycastHit hit;
    if (ProjectileSweep::Ahead(*this, hit, false))
        Strike(DamageDispatch::StruckBody(*hit.collider), hit.collider->gameObject());
}

void PlayerBulletMover::OnCollisionEnter(const Collision& collision) {
    if (spent_) return;
    Strike(DamageDispatch::StruckBody(collision), collision.gameObject);
}

void PlayerBulletMover::OnParticleCollision(GameObject& other) {
    if (spent_) return;
    // A particle contact gives one object, which serves as both body and collider object.
    Strike(&other, &other);
}

void PlayerBulletMover::Strike(GameObject* body, GameObject* colliderObject) {
    // Set before the dispatch so that contacts raised while a receiver runs are ignored.
    spent_ = true;
    DamageDispatch::Run(DamageDispatch::kPlayerBulletMover, body, colliderObject, damage);
    // Out of the physics world at once, so the step that follows cannot carry it any further.
    ProjectileSweep::Remove(*this);
}

}  // namespace titan
