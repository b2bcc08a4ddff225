/*
 * Drives a walking gun robot from its first pose to its removal. Start looks up the components;
 * each frame Update takes the active form from GameManager, turns the robot toward it and decides
 * when Volley fires, while OnAnimatorMove walks along whatever forward that turn left. Damage
 * comes in through OnHit or ReduceEnemyHealth and leads to Die, which runs once because it sets
 * both the dead flag and the dead tag that guard it.
 */
#include "actors/EnemyFireGrounded.h"

#include <glm/gtx/norm.hpp>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Slider.h"
#include "kits/fracture/Fracture.h"
#include "play/GameManager.h"
#include "play/UIManager.h"
#include "world/WorldTags.h"

namespace titan {

TITAN_DEFINE_COMPONENT(EnemyFireGrounded)

void EnemyFireGrounded::Bind(ClassBinder<EnemyFireGrounded>& b) {
    using E = EnemyFireGrounded;
    b.Field("id", &E::id)
        .Field("bullet", &E::bullet)
        .Field("target", &E::target)
        .Field("bulletSpawnLocation", &E::bulletSpawnLocation)
        .Field("fireRate", &E::fireRate)
        .Field("fireRateSound", &E::fireRateSound)
        .Field("gunSound", &E::gunSound)
        .Field("DeathSound", &E::DeathSound)
        .Field("maxRange", &E::maxRange)
        .Field("enemyHealth", &E::enemyHealth)
        .Field("mainCanvas", &E::mainCanvas)
        .Field("healthSlider", &E::healthSlider)
        .Field("DeadEffect", &E::DeadEffect)
        .Field("anime", &E::anime)
        .Field("playerPos", &E::playerPos)
        .Field("audioSource", &E::audioSource)
        .Field("dead", &E::dead)
        .Field("lockToY", &E::lockToY)
        .Field("isInRange", &E::isInRange)
        .Field("startFire", &E::startFire)
        .Field("triggerAnime", &E::triggerAnime)
        .Field("walkSpeed", &E::walkSpeed)
        .Field("nextFireTime", &E::nextFireTime)
        .Field("nextFireTimeSound", &E::nextFireTimeSound)
        .Field("destroyPoints", &E::destroyPoints)
        .Field("rb", &E::rb)
        .Field("aimHeight", &E::aimHeight)
        .Op("ReduceEnemyHealth", &E::ReduceEnemyHealth)
        .Op("OnHit", &E::OnHit)
        .Op("Explode", &E::Explode)
        .Op("StopMovement", &E::StopMovement)
        .Op("StartAnimation", &E::StartAnimation)
        .Op("StopAnimation", &E::StopAnimation);
}

// [SECTION] Life

void EnemyFireGrounded::Start() {
    audioSource = Ref<AudioSource>(GetComponent<AudioSource>());
    rb = Ref<Component>(static_cast<Component*>(GetComponent<Rigidbody>()));
    // Without an animator, anime keeps whatever the scene bound to it; if that is null, SetShoot
    // does nothing and OnAnimatorMove returns early.
    if (auto* animator = GetComponent<Animator>()) {
        anime = Ref<Animator>(animator);
        StartAnimation();
    }
}

void EnemyFireGrounded::OnAnimatorMove() {
    Animator* animator = anime.get();
    if (!animator) return;
    // Reading the clip's own motion takes it over: the stride sets the pace, walkSpeed the distance.
    (void)animator->deltaPosition();
    const Vector3 forward = transform()->forward();
    // SimpleMove is handed a velocity, while Translate needs this frame's distance, so deltaTime
    // appears only in the fallback: walkSpeed 1 over a 0.02 s frame moves the robot 0.02 units.
    if (auto* controller = GetComponent<CharacterController>();
        controller && controller->isActiveAndEnabled())
        controller->SimpleMove(forward * walkSpeed);  // buildings and other walkers stop it
    else
        transform()->Translate(forward * (walkSpeed * Time::deltaTime()), Space::World);
}

void EnemyFireGrounded::Update() {
    // Uses the target found on the previous frame, since it is renewed only below; the canvas
    // therefore trails a change of form by one frame.
    if (GameObject* canvas = mainCanvas.get(); canvas && target) canvas->transform()->LookAt(*target.get());

    GameManager* gm = GameManager::instance.get();
    GameObject* player = gm ? gm->activePlayer.get() : nullptr;
    // Overwritten every frame, so a target set in the editor lasts only until here. A non-null aim
    // also proves that gm exists, which the hold test further down relies on.
    target = Ref<Transform>(player ? player->transform() : nullptr);
    Transform* aim = target.get();
    if (!aim) return;  // no form to face: nothing is in range
    playerPos = aim->position() - transform()->position();

    // Height counts in this test even when lockToY removes it from the turn. With maxRange 900, an
    // offset of (18, 10, 22) gives 324 + 100 + 484 = 908 and is out of range, though its flat part
    // is only 808.
    if (glm::length2(playerPos) < maxRange) {
        SetShoot(true);
        isInRange = true;
    } else {
        SetShoot(false);
        isInRange = false;
        // Sets triggerAnime again, so the first frame back in range calls StartAnimation once.
        StopAnimation();
        return;
    }
    // A dead robot stays in the scene for kDestroyDelay; from here on it neither turns nor fires.
    if (dead) return;

    Vector3 facing = playerPos;
    if (lockToY) facing.y = 0.0f;
    // A target straight overhead leaves a zero vector once y is dropped, and normalizing that
    // gives NaN; the robot keeps its old rotation instead.
    if (glm::length2(facing) > 1e-8f) transform()->SetRotation(Mathf::LookRotation(glm::normalize(facing)));

    // Only a form switch at a level's end holds fire; the level being over alone does not.
    const bool held = gm->gameOver && gm->isTransforming;
    const float now = Time::time();
    if (!held && now > nextFireTime) {
        // The next volley is timed from now and not from the missed deadline, so a robot that was
        // out of range or held does not fire a burst to catch up. With fireRate 1, a volley at
        // 10.3 s allows the next one after 11.3 s.
        nextFireTime = now;
        Volley(*aim);
        nextFireTime += fireRate;
    }
    // The gun sound runs on its own clock and ignores the hold, so it can be heard while no volley
    // leaves.
    if (now > nextFireTimeSound) {
        nextFireTimeSound = now;
        if (AudioSource* source = audioSource.get(); source && !gunSound.empty())
            source->PlayOneShot(std::string_view(gunSound));
        nextFireTimeSound += fireRateSound;
    }
    if (triggerAnime) {
        triggerAnime = false;
        StartAnimation();
    }
}

void EnemyFireGrounded::Volley(Transform& aimAt) {
    if (bullet.empty()) return;
    Scene* scene = gameObject()->scene();
    const Vector3 point = aimAt.position() + Vec3::up * aimHeight;
    for (const Ref<Transform>& gunRef : bulletSpawnLocation) {
        Transform* gun = gunRef.get();
        if (!gun) continue;
        // Turn first, then spawn: the bullet takes its direction from the gun's rotation. Each gun
        // aims at the same point, so shots from guns set apart converge there.
        gun->LookAt(point);
        scene->Instantiate(bullet, gun->position(), gun->rotation());
    }
}

// [SECTION] Poses

void EnemyFireGrounded::SetShoot(bool value) {
    if (Animator* animator = anime.get()) animator->SetBool("Shoot", value);
}

void EnemyFireGrounded::StartAnimation() {
    startFire = true;
    SetShoot(true);
}

void EnemyFireGrounded::StopAnimation() {
    startFire = false;
    triggerAnime = true;
}

void EnemyFireGrounded::StopMovement() {
    // Lowers the pose only. OnAnimatorMove keeps walking, and the next Update sets the flag again
    // from its range test.
    SetShoot(false);
}

void EnemyFireGrounded::Explode() {
    // Releases the child bodies to physics and gives the child boxes their collision, leaving the
    // root's own body and box as they are. Die does not come through here; it breaks the robot up
    // with Fracture::Explode.
    for (Rigidbody* body : gameObject()->GetComponentsInChildren<Rigidbody>(true))
        if (body->gameObject() != gameObject()) body->SetIsKinematic(false);
    for (BoxCollider* box : gameObject()->GetComponentsInChildren<BoxCollider>(true))
        if (box->gameObject() != gameObject()) box->SetEnabled(true);
}

// [SECTION] Damage and death

void EnemyFireGrounded::OnHit(HitInfo) {
    // The hit's details are ignored. From 100 health the robot goes to 60, 20 and then -20, so the
    // third hit kills it.
    ReduceEnemyHealth(kOnHitDamage);
}

void EnemyFireGrounded::ReduceEnemyHealth(float damage) {
    enemyHealth -= damage;
    if (Slider* slider = healthSlider.get()) slider->SetValue(enemyHealth);
    if (enemyHealth <= 0.0f && !dead && !gameObject()->CompareTag(WorldTags::kDead)) Die();
}

void EnemyFireGrounded::Die() {
    GameObject* self = gameObject();
    Scene* scene = self->scene();
    // Marked dead before anything else is told, so damage dealt by a listener or by the effects
    // below cannot start a second death and a second reward.
    self->SetTag(std::string(WorldTags::kDead));
    dead = true;
    // Spawners hear of the death before the pay and the kill, which may end the level.
    enemyDeath1.Raise(id);
    if (UIManager* ui = UIManager::instance.get()) ui->AddToReward(destroyPoints);
    if (GameManager* gm = GameManager::instance.get()) gm->killingGangstarCount();
    if (!DeadEffect.empty()) scene->Instantiate(DeadEffect, transform()->position(), transform()->rotation());
    AudioSource* source = audioSource.get();
    if (source && !DeathSound.empty()) source->PlayOneShot(std::string_view(DeathSound));
    if (GameObject* pieces = Fracture::Explode(*self)) {
        // Switching the robot off stops its voice: the death cry goes on from the pieces.
        if (source && !DeathSound.empty()) {
            auto* voice = pieces->AddComponent<AudioSource>();
            voice->playOnAwake = false;
            voice->volume = source->volume;
            voice->PlayOneShot(std::string_view(DeathSound));
        }
    }
    if (Animator* animator = anime.get()) {
        animator->SetEnabled(false);
        animator->SetTrigger("Dead");
    }
    if (GameObject* canvas = mainCanvas.get()) canvas->SetActive(false);
    // Detached, the robot no longer moves with its parent, nor is it removed along with it, during
    // its last 0.2 s.
    transform()->SetParent(nullptr);
    if (Component* body = rb.get()) Object::Destroy(body);
    Object::Destroy(self, kDestroyDelay);
}

}  // namespace titan
