/*
 * Keeps the health of a robot that neither moves nor shoots here, mirrors it on a slider and
 * replaces the robot with a wreck at zero. Hits arrive through OnHit or ReduceEnemyHealth, and the
 * lethal one raises the event, spawns the blast, pays the player and then swaps the object for its
 * wreck.
 */
#include "actors/EnemyFireGroundedRobot2.h"

#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Slider.h"
#include "play/GameManager.h"
#include "play/UIManager.h"

namespace titan {

TITAN_DEFINE_COMPONENT(EnemyFireGroundedRobot2)

void EnemyFireGroundedRobot2::Bind(ClassBinder<EnemyFireGroundedRobot2>& b) {
    using E = EnemyFireGroundedRobot2;
    b.Field("destroyedEnemy", &E::destroyedEnemy)
        .Field("enemyHealth", &E::enemyHealth)
        .Field("id", &E::id)
        .Field("mainCanvas", &E::mainCanvas)
        .Field("healthSlider", &E::healthSlider)
        .Field("blast", &E::blast)
        .Field("dead", &E::dead)
        .Field("destroyPoints", &E::destroyPoints)
        .Field("deathsound", &E::deathsound)
        .Field("deathClip", &E::deathClip)
        .Field("lockToY", &E::lockToY)
        .Field("triggerAnime", &E::triggerAnime)
        .Field("rb", &E::rb)
        .Op("ReduceEnemyHealth", &E::ReduceEnemyHealth)
        .Op("OnHit", &E::OnHit)
        .Op("MyUpdate", &E::MyUpdate)
        .Op("Disable", &E::Disable);
}

void EnemyFireGroundedRobot2::OnEnable() {
    // The health held at this moment becomes the full bar, so enabling the component again at 50
    // health makes 50 the new maximum.
    if (Slider* slider = healthSlider.get()) {
        slider->SetMaxValue(enemyHealth);
        slider->SetValue(enemyHealth);
    }
}

void EnemyFireGroundedRobot2::MyUpdate() {
    if (Slider* slider = healthSlider.get()) slider->SetValue(enemyHealth);
}

void EnemyFireGroundedRobot2::OnHit(HitInfo) {
    ReduceEnemyHealth(kOnHitDamage);
}

void EnemyFireGroundedRobot2::ReduceEnemyHealth(float damage) {
    enemyHealth -= damage;
    MyUpdate();
    if (enemyHealth > 0.0f || wrecked_) return;
    GameObject* self = gameObject();
    Scene* scene = self->scene();
    enemyDeath.Raise(id);
    // Taken while the robot still has its parent and used for both spawns: a robot at height 2
    // puts blast and wreck at 5.5.
    const Vector3 above = transform()->position() + Vector3(0.0f, kSpawnLift, 0.0f);
    if (!blast.empty()) scene->Instantiate(blast, above, kIdentityRotation);
    // With dead set, wrecked_ stays false, so each further hit raises the event and spawns the
    // blast again but pays nothing.
    if (dead) return;
    wrecked_ = true;
    if (UIManager* ui = UIManager::instance.get()) ui->AddToReward(destroyPoints);
    if (GameManager* gm = GameManager::instance.get()) gm->killingGangstarCount();
    if (GameObject* canvas = mainCanvas.get()) canvas->SetActive(false);
    transform()->SetParent(nullptr);
    Invoke("Disable", kDisableDelay);
    SetEnabled(false);
    if (!destroyedEnemy.empty()) scene->Instantiate(destroyedEnemy, above, kIdentityRotation);
    Object::Destroy(self);
}

void EnemyFireGroundedRobot2::Disable() {
    // The collider goes off at once, while the object stays for kDisableDestroyDelay.
    if (auto* sphere = GetComponent<SphereCollider>()) sphere->SetEnabled(false);
    Object::Destroy(gameObject(), kDisableDestroyDelay);
}

}  // namespace titan
