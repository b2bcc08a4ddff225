/*
 * Fires bullets on a repeating timer that starts with the component and runs regardless of the
 * player. Each tick checks afresh whether the soldier lives and the player is near enough, so a
 * shot not allowed is dropped, not postponed. The controller found above the gun supplies the
 * player, health and range.
 */
#include "actors/ShootGun.h"

#include "actors/Enemy_Controller.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace titan {

TITAN_DEFINE_COMPONENT(ShootGun)

void ShootGun::Bind(ClassBinder<ShootGun>& b) {
    b.Field("enemy_Controller", &ShootGun::enemy_Controller)
        .Field("Aim_Point", &ShootGun::Aim_Point)
        .Field("Muzzle", &ShootGun::Muzzle)
        .Field("Bullet", &ShootGun::Bullet)
        .Field("Fire_Sound", &ShootGun::Fire_Sound)
        .Field("isMac", &ShootGun::isMac)
        .Op("Shoot", &ShootGun::Shoot)
        .Op("MuzzleFlash", &ShootGun::MuzzleFlash);
}

void ShootGun::Awake() {
    FindSoldier();
}

void ShootGun::Start() {
    // A template may add the controller after the gun; look again once everything is built.
    if (!enemy_Controller) FindSoldier();
    // Ticks come at 2, 3, 4 seconds and so on. The method is named by a string, so renaming Shoot
    // means changing it here and in Bind.
    InvokeRepeating("Shoot", kFirstShot, kShotPeriod);
}

void ShootGun::FindSoldier() {
    // Replaces whatever controller was set before, with null if none is found above; with no
    // parent the old one stays.
    if (GameObject* parent = gameObject()->parentObject())
        enemy_Controller = Ref<Enemy_Controller>(parent->GetComponentInParent<Enemy_Controller>());
}

void ShootGun::Shoot() {
    Enemy_Controller* soldier = enemy_Controller.get();
    if (!soldier || !soldier->Player || !Aim_Point || Bullet.empty()) return;
    // The timer outlives the soldier's death by a moment (its object lingers); the dead hold fire.
    if (soldier->Health <= 0.0f) return;
    // Measured from the soldier, not from the gun; a player exactly at range is already out of
    // reach.
    const float d = glm::length(soldier->Player->transform()->position() - soldier->transform()->position());
    if (d >= soldier->range) return;
    Transform* aim = Aim_Point->transform();
    GameObject* shot = gameObject()->scene()->Instantiate(Bullet, aim->position(), aim->rotation());
    // The bullet takes its place and rotation from Aim_Point, but the push follows this object's
    // forward axis, with isMac choosing the sign. A template without a rigid body gets no push.
    if (shot)
        if (auto* body = shot->GetComponent<Rigidbody>())
            body->AddForce(transform()->forward() * (isMac ? kShotForce : -kShotForce));
    if (!Fire_Sound.empty())
        if (auto* source = GetComponent<AudioSource>()) source->PlayOneShot(std::string_view(Fire_Sound));
}

void ShootGun::MuzzleFlash() {
    if (Muzzle) Muzzle->SetActive(false);
}

}  // namespace titan
