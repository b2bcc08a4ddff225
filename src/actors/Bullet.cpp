/*
 * Takes a bullet from spawn to removal. Start sets a time limit and checks the path ahead; after
 * that a collision or a trigger contact leads to Strike, which takes the health, spawns the
 * particles and destroys the bullet. Both stages share done_, so a bullet that is already spent
 * cannot strike.
 */
#include "actors/Bullet.h"

#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "play/GameManager.h"
#include "world/WorldTags.h"

namespace titan {

TITAN_DEFINE_COMPONENT(Bullet)

void Bullet::Bind(ClassBinder<Bullet>& b) {
    b.Field("hitparticles", &Bullet::hitparticles);
}

namespace {
bool IsPlayer(const RaycastHit& hit) {
    // The collider and the reported transform may belong to different objects, so a tag on either
    // one is enough.
    if (hit.collider && hit.collider->gameObject()->CompareTag(WorldTags::kPlayer)) return true;
    return hit.transform && hit.transform->gameObject()->CompareTag(WorldTags::kPlayer);
}
}  // namespace

void Bullet::Start() {
    Object::Destroy(gameObject(), kLifetime);
    RaycastHit hit;
    // A ray that meets nothing within 100 metres leaves the bullet flying.
    if (Physics::Raycast(transform()->position(), transform()->forward(), hit, kLookAhead) &&
        !IsPlayer(hit)) {
        done_ = true;
        Object::Destroy(gameObject());
    }
}

void Bullet::OnCollisionEnter(const Collision& collision) {
    if (collision.gameObject) Strike(*collision.gameObject);
}

void Bullet::OnTriggerEnter(Collider& other) {
    Strike(*other.gameObject());
}

void Bullet::Strike(GameObject& other) {
    // Contacts with other objects return before done_ is set, so they do not use the bullet up.
    if (done_ || !other.CompareTag(WorldTags::kPlayer)) return;
    done_ = true;
    if (GameManager* gm = GameManager::instance.get())
        gm->ReducePlayerHealth(Tuning::Get().vitality.soldierBullet);
    if (!hitparticles.empty())
        gameObject()->scene()->Instantiate(hitparticles, transform()->position(), transform()->rotation());
    Object::Destroy(gameObject());
}

}  // namespace titan
