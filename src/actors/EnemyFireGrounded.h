#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Types.h"
#include "kits/shooter/HitInfo.h"
#include "world/DeathEvents.h"

namespace titan {

class Animator;
class AudioSource;
class Slider;

// A walking robot enemy. It strides forward all the time (moved from OnAnimatorMove, so a robot
// without an animator stands still); while the player's active form is within reach it faces that
// form, which turns the stride into an advance, and fires a volley from every gun point.
class EnemyFireGrounded : public Component {
    TITAN_COMPONENT(EnemyFireGrounded, Component)

public:
    static void Bind(ClassBinder<EnemyFireGrounded>& b);

    static constexpr float kOnHitDamage = 40.0f;
    static constexpr float kDestroyDelay = 0.2f;

    // Raised once per robot death with its `id`; the wave spawners listen while enabled.
    static inline Event<int>& enemyDeath1 = DeathEvents::enemyDeath1;

    int id = 0;
    std::string bullet;  // template fired from each gun point
    Ref<Transform> target;
    std::vector<Ref<Transform>> bulletSpawnLocation;
    float fireRate = 1.0f;
    float fireRateSound = 1.0f;
    std::string gunSound;
    std::string DeathSound;
    float maxRange = 900.0f;  // compared with the SQUARED distance: 900 is 30 m
    float enemyHealth = 100.0f;
    Ref<GameObject> mainCanvas;
    Ref<Slider> healthSlider;
    std::string DeadEffect;  // template; empty for none
    Ref<Animator> anime;
    Vector3 playerPos{0.0f};
    Ref<AudioSource> audioSource;
    bool dead = false;
    bool lockToY = true;
    bool isInRange = false;
    bool startFire = false;
    bool triggerAnime = true;
    float walkSpeed = 1.0f;
    float nextFireTime = 0.0f;
    float nextFireTimeSound = 0.0f;
    int destroyPoints = 0;
    Ref<Component> rb;  // the rigid body (Rigidbody's own handle() names its physics body)

    // Our own: the gun points aim this far above the target's feet, at the body rather than the
    // ground it stands on. The robot itself still turns to the target's position.
    float aimHeight = 0.0f;

    void Start() override;
    void Update() override;
    void OnAnimatorMove() override;

    void ReduceEnemyHealth(float damage);
    void OnHit(HitInfo hit);
    void Explode();
    void StopMovement();
    void StartAnimation();
    void StopAnimation();

private:
    void SetShoot(bool value);
    void Volley(Transform& aimAt);
    void Die();
};

}  // namespace titan
