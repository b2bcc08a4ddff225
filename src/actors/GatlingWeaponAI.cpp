/*
 * Fires every barrel of a droid's gun in one timed sequence and applies damage by raycast. Start
 * fills a pool of switched-off spark objects; Firing then lights the gun, lets each barrel shoot,
 * and afterwards puts out light and smoke. A shot that strikes something hurts the health found
 * there and takes the next spark from the pool in turn.
 */
#include "actors/GatlingWeaponAI.h"

#include "actors/HealthInterface.h"
#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"

namespace titan {

TITAN_DEFINE_COMPONENT(GatlingWeaponAI)

namespace {
constexpr float kFirstShotDelay = 0.02f;
constexpr float kLightTime = 0.1f;

// Switching looping off lets particles already in the air finish. Switching it on starts only idle
// systems, so repeated shots don't restart the smoke.
void SetLooping(GameObject* effect, bool looping) {
    if (!effect) return;
    for (ParticleSystem* ps : effect->GetComponentsInChildren<ParticleSystem>(true)) {
        ps->looping = looping;
        if (looping && !ps->isPlaying()) ps->Play();
    }
}

// The collider's own object is asked before its rigidbody's, so a struck part answers ahead of the
// whole body.
HealthInterface* HealthOf(Collider* collider) {
    if (!collider) return nullptr;
    if (auto* h = collider->gameObject()->GetComponent<HealthInterface>()) return h;
    Rigidbody* body = collider->attachedRigidbody();
    return body ? body->gameObject()->GetComponent<HealthInterface>() : nullptr;
}
}  // namespace

void GatlingWeaponAI::Bind(ClassBinder<GatlingWeaponAI>& b) {
    b.Field("damagePerShot", &GatlingWeaponAI::damagePerShot)
        .Field("offset", &GatlingWeaponAI::offset)
        .Field("hitParticles", &GatlingWeaponAI::hitParticles)
        .Field("fireLight", &GatlingWeaponAI::fireLight)
        .Field("barrels", &GatlingWeaponAI::barrels);
}

GatlingWeaponAI::GatlingWeaponAI() {
    cooldown = 2.0f;
    rangeMin = 1.0f;
    rangeMax = 1000.0f;
    fov = 180.0f;
}

void GatlingWeaponAI::Start() {
    if (hitParticles.empty()) return;
    Scene* scene = gameObject()->scene();
    for (int i = 0; i < kHitParticlePool; ++i) {
        GameObject* p = scene->Instantiate(hitParticles, transform()->position(), kIdentityRotation);
        if (!p) break;  // unknown template: shots land without sparks
        p->SetActive(false);
        pool_.emplace_back(p);
    }
}

// The sparks are created as scene objects without a parent here, so the gun has to destroy them
// itself.
void GatlingWeaponAI::OnDestroy() {
    for (Ref<GameObject>& p : pool_)
        if (p) Object::Destroy(p.get());
    pool_.clear();
}

Sequence GatlingWeaponAI::Firing() {
    co_await Wait(kFirstShotDelay);
    if (Light* light = fireLight.get()) light->intensity = Random::Range(2.0f, 4.0f);
    for (Barrel& barrel : barrels)
        Shoot(barrel);
    // Cleared before the light pause, so the flag doesn't cover the last 0.1 s, in which light and
    // smoke are still on.
    isFiring = false;
    co_await Wait(kLightTime);
    if (Light* light = fireLight.get()) light->intensity = 0.0f;
    for (Barrel& barrel : barrels)
        StopBarrel(barrel);
}

void GatlingWeaponAI::Shoot(Barrel& barrel) {
    Transform* from = barrel.barrel.get();
    if (!from) return;
    if (GameObject* smoke = barrel.smokeEffect.get()) {
        smoke->SetActive(true);
        SetLooping(smoke, true);
    }
    for (Ref<ParticleSystem>& flash : barrel.muzzleParticles)
        if (ParticleSystem* ps = flash.get()) ps->Play();
    const Vector3 forward = from->forward();
    // The default offset of 0.01 tilts the ray by at most about 0.6 degrees. The damage below
    // carries the untilted forward.
    const Vector3 direction = forward + Random::onUnitSphere() * offset;
    // Cleared first so that a miss doesn't keep the previous shot's hit.
    barrel.hit = RaycastHit{};
    if (!Physics::Raycast(from->position(), direction, barrel.hit, rangeMax)) return;
    if (HealthInterface* health = HealthOf(barrel.hit.collider)) {
        DamageInfo damage(DamageType::Bullet, damagePerShot, forward);
        damage.point = barrel.hit.point;
        damage.normal = barrel.hit.normal;
        damage.instigator = Ref<GameObject>(gameObject());
        health->OnDamage(damage);
    }
    ShowHitParticle(barrel.hit);
}

void GatlingWeaponAI::StopBarrel(Barrel& barrel) {
    SetLooping(barrel.smokeEffect.get(), false);
}

void GatlingWeaponAI::ShowHitParticle(const RaycastHit& at) {
    if (pool_.empty()) return;
    GameObject* p = pool_[nextParticle_ % pool_.size()].get();
    // Advances before the null check, so a destroyed spark costs one effect and doesn't block the
    // pool. With 20 sparks, index 19 is followed by 0, reusing the oldest.
    nextParticle_ = (nextParticle_ + 1) % pool_.size();
    if (!p) return;
    p->transform()->SetPositionAndRotation(at.point, Mathf::LookRotation(at.normal));
    // Off and on again, so a spark still playing starts over at its new place.
    p->SetActive(false);
    p->SetActive(true);
}

}  // namespace titan
