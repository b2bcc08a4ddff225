/*
 * Launches projectiles from a pool built once in Start, so firing creates no objects. A
 * projectile's inactive state marks it as free: switching it on launches it, and it can be taken
 * again once it is switched off. Firing shows the muzzle, waits, then launches, moving on through
 * the spawn points shot by shot.
 */
#include "actors/ProjectileWeaponAI.h"

#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace titan {

TITAN_DEFINE_COMPONENT(ProjectileWeaponAI)

void ProjectileWeaponAI::Bind(ClassBinder<ProjectileWeaponAI>& b) {
    b.Field("projectileDelay", &ProjectileWeaponAI::projectileDelay)
        .Field("projectile", &ProjectileWeaponAI::projectile)
        .Field("muzzle", &ProjectileWeaponAI::muzzle)
        .Field("spawnPositions", &ProjectileWeaponAI::spawnPositions)
        .Field("next", &ProjectileWeaponAI::next);
}

// These fields belong to WeaponAI, so this class can only give them other defaults in its
// constructor body.
ProjectileWeaponAI::ProjectileWeaponAI() {
    cooldown = 2.0f;
    rangeMin = 1.0f;
    rangeMax = 1000.0f;
    fov = 180.0f;
}

void ProjectileWeaponAI::Start() {
    if (projectile.empty()) return;
    Scene* scene = gameObject()->scene();
    for (int i = 0; i < kProjectilePool; ++i) {
        GameObject* p = scene->Instantiate(projectile, transform()->position(), kIdentityRotation);
        if (!p) break;  // unknown template: the launcher fires blanks
        p->SetActive(false);
        pool_.emplace_back(p);
    }
}

void ProjectileWeaponAI::OnDestroy() {
    // An entry may have been destroyed elsewhere already, hence the check.
    for (Ref<GameObject>& p : pool_)
        if (p) Object::Destroy(p.get());
    pool_.clear();
}

Transform* ProjectileWeaponAI::SpawnPosition() const {
    const int n = static_cast<int>(spawnPositions.size());
    // The index is a bound field and may not fit the list; a bad index or an empty entry falls
    // back to Muzzle().
    if (n > 0 && next >= 0 && next < n)
        if (Transform* at = spawnPositions[static_cast<size_t>(next)].get()) return at;
    return Muzzle();
}

GameObject* ProjectileWeaponAI::TakeFromPool() const {
    for (const Ref<GameObject>& p : pool_)
        if (p && !p->activeSelf()) return p.get();
    return nullptr;  // all ten in flight: this shot is skipped rather than one snatched mid-air
}

Sequence ProjectileWeaponAI::Firing() {
    if (GameObject* flash = muzzle.get()) {
        Transform* at = SpawnPosition();
        flash->transform()->SetPositionAndRotation(at->position(), at->rotation());
        flash->SetActive(true);
    }
    co_await Wait(projectileDelay);
    if (GameObject* shot = TakeFromPool()) {
        shot->transform()->SetPositionAndRotation(SpawnPosition()->position(), Muzzle()->rotation());
        // Moves on only after a launch and after the position was read; with three points, 2 wraps
        // to 0. A skipped shot keeps its point.
        if (!spawnPositions.empty()) next = (next + 1) % static_cast<int>(spawnPositions.size());
        // Switched on last, because a homing projectile takes its heading from the transform in
        // OnEnable.
        shot->SetActive(true);
    }
    // Cleared even when the pool had nothing to give, so a skipped shot does not leave the weapon
    // marked as firing.
    isFiring = false;
}

}  // namespace titan
