#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/VectorTypes.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavMeshPath.h"
#include "kits/shooter/HitInfo.h"
#include "world/DeathEvents.h"

namespace titan {

class Animator;
class AudioSource;
class Image;
class NavMeshAgent;

enum class E_Behave { Idle = 0, Walk = 1, Chase = 2, Attack = 3 };

// A soldier on foot. Decisions run on a one-second tick; the navigation agent moves it when it
// chases or repositions, the walk animation when it patrols. Every pose is an animator parameter.
class Enemy_Controller : public Component {
    TITAN_COMPONENT(Enemy_Controller, Component)

public:
    static void Bind(ClassBinder<Enemy_Controller>& b);

    static constexpr float kFirstTick = 5.0f;
    static constexpr float kTickPeriod = 1.0f;
    static constexpr float kReloadPause = 1.8f;
    static constexpr float kHitReaction = 0.44f;
    static constexpr float kRepositionSample = 25.0f;  // metres around the chosen point
    static constexpr float kStopAcceleration = 100.0f;
    static constexpr float kShotForce = 2000.0f;
    static constexpr float kDestroyDelay = 1.0f;
    static constexpr float kSilentDestroyDelay = 5.0f;
    static constexpr int kSilentId = 9;  // dies without coins, kill, flash, sound or explosion

    // Raised once per soldier death with its `id`; the wave spawners listen while enabled.
    static inline Event<int>& enemyDeath = DeathEvents::enemyDeath;

    Ref<NavMeshAgent> E_Nav;
    Ref<Animator> E_Anim;
    int destroyPoints = 0;
    std::string Particlefordeath;  // template; empty for none
    Ref<GameObject> Player;
    E_Behave E_B = E_Behave::Chase;
    float Walk_Time = 3.0f;
    bool Alert = false;
    Ref<GameObject> Weapon;
    Ref<GameObject> Crouch_Weapon;
    Ref<GameObject> Aim_Point;
    Ref<GameObject> Muzzle;
    std::string Bullet;  // template
    Ref<Image> Health_Bar;
    Vector3 randomPoint{0.0f};
    float range = 10.5f;
    float range2 = 40.0f;
    NavMeshHit hit;
    NavMeshPath NMP;
    std::string hit_sound;
    std::string death_sound;
    std::string Fire_Sound;
    float Health = 100.0f;
    float Movement_T = 3.0f;
    bool isMac = false;
    bool randomAnimCheck = false;
    bool isShooting = false;
    bool cacShoot = false;
    float Change_P_T = 0.0f;
    bool Death = false;
    bool react = false;
    int id = 0;
    std::string flash;  // template

    void Start() override;
    void Update() override;

    void Damage(float D);
    void OnHit(HitInfo hit);
    void Alert_Enemy();
    void Stop_Enemies();
    void AttackPlayer();
    void Shoot_Weapon();
    void Stop_Muzzle();
    void Stop_All_Anims();
    void Died();

    // The cost of one Damage(D): a tenth of the amount plus a flat 2.5.
    static float HealthCost(float D) { return D / 10.0f + 2.5f; }

private:
    Sequence Patrol();
    Sequence ReloadPause();
    Sequence HitReaction();
    Sequence Reposition();
    // Stops patrol, reload pause, hit reaction and repositioning, and drops the flags only those
    // sequences would have cleared, so a cut-short pause cannot freeze the soldier.
    void StopSoldierSequences();
    void RefreshPlayer();
    void SetAnimBool(const char* name, bool value);
    void FacePlayer();
    void ShowMuzzle(bool shown);
    void PlaySound(const std::string& clip);
    void UpdateBar();
    bool AgentUsable() const;
};

}  // namespace titan
