#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "kits/shooter/HitInfo.h"
#include "world/DeathEvents.h"

namespace titan {

class Slider;

// The second robot-enemy kind (objects tagged "EnemyCar"): it only holds health, and at zero it
// blows up and leaves its wreck in its place.
class EnemyFireGroundedRobot2 : public Component {
    TITAN_COMPONENT(EnemyFireGroundedRobot2, Component)

public:
    static void Bind(ClassBinder<EnemyFireGroundedRobot2>& b);

    static constexpr float kOnHitDamage = 50.0f;
    static constexpr float kSpawnLift = 3.5f;  // blast and wreck appear this far above the object
    static constexpr float kDisableDelay = 2.0f;
    static constexpr float kDisableDestroyDelay = 1.0f;

    // Raised on every lethal hit with `id`; nobody listens.
    static inline Event<int>& enemyDeath = DeathEvents::enemyDeathRobot2;

    std::string destroyedEnemy;  // the wreck template
    float enemyHealth = 100.0f;
    int id = 0;
    Ref<GameObject> mainCanvas;
    Ref<Slider> healthSlider;
    std::string blast;  // template
    bool dead = false;  // set in the editor: a death makes only the blast
    int destroyPoints = 0;
    // Declared for the editor; no rule reads them.
    std::string deathsound;
    std::string deathClip;
    bool lockToY = true;
    bool triggerAnime = true;
    Ref<Component> rb;  // the rigid body (Rigidbody's own handle() names its physics body)

    void OnEnable() override;

    void ReduceEnemyHealth(float damage);
    void OnHit(HitInfo hit);
    void MyUpdate();
    void Disable();

private:
    bool wrecked_ = false;  // paid and replaced by its wreck; later hits in the same frame pay nothing
};

}  // namespace titan
