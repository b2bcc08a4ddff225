/*
 * Runs a foot soldier whose decisions come from a repeating tick, AttackPlayer, that picks idling,
 * chasing or firing by distance. Sequences handle what takes time: patrol, reload, flinch and
 * moving to a new spot. They share flags with the tick: randomAnimCheck suspends it and isShooting
 * permits the firing branch, so whatever cuts a sequence short must also put its flags right.
 * Damage leads to a flinch or to Died, which stops the sequences and settles reward, event and
 * removal.
 */
#include "actors/Enemy_Controller.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ClassBinder.h"
#include "engine/core/ClassEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "kits/fracture/Fracture.h"
#include "play/GameManager.h"
#include "play/Tuning.h"
#include "play/UIManager.h"
#include "world/WorldNames.h"
#include "world/WorldTags.h"

namespace titan {

TITAN_DEFINE_COMPONENT(Enemy_Controller)

void Enemy_Controller::Bind(ClassBinder<Enemy_Controller>& b) {
    b.Field("E_Nav", &Enemy_Controller::E_Nav)
        .Field("E_Anim", &Enemy_Controller::E_Anim)
        .Field("destroyPoints", &Enemy_Controller::destroyPoints)
        .Field("Particlefordeath", &Enemy_Controller::Particlefordeath)
        .Field("Player", &Enemy_Controller::Player)
        .Field("E_B", &Enemy_Controller::E_B)
        .Field("Walk_Time", &Enemy_Controller::Walk_Time)
        .Field("Alert", &Enemy_Controller::Alert)
        .Field("Weapon", &Enemy_Controller::Weapon)
        .Field("Crouch_Weapon", &Enemy_Controller::Crouch_Weapon)
        .Field("Aim_Point", &Enemy_Controller::Aim_Point)
        .Field("Muzzle", &Enemy_Controller::Muzzle)
        .Field("Bullet", &Enemy_Controller::Bullet)
        .Field("Health_Bar", &Enemy_Controller::Health_Bar)
        .Field("randomPoint", &Enemy_Controller::randomPoint)
        .Field("range", &Enemy_Controller::range)
        .Field("range2", &Enemy_Controller::range2)
        .Field("hit", &Enemy_Controller::hit)
        .Field("NMP", &Enemy_Controller::NMP)
        .Field("hit_sound", &Enemy_Controller::hit_sound)
        .Field("death_sound", &Enemy_Controller::death_sound)
        .Field("Fire_Sound", &Enemy_Controller::Fire_Sound)
        .Field("Health", &Enemy_Controller::Health)
        .Field("Movement_T", &Enemy_Controller::Movement_T)
        .Field("isMac", &Enemy_Controller::isMac)
        .Field("randomAnimCheck", &Enemy_Controller::randomAnimCheck)
        .Field("isShooting", &Enemy_Controller::isShooting)
        .Field("cacShoot", &Enemy_Controller::cacShoot)
        .Field("Change_P_T", &Enemy_Controller::Change_P_T)
        .Field("Death", &Enemy_Controller::Death)
        .Field("react", &Enemy_Controller::react)
        .Field("id", &Enemy_Controller::id)
        .Field("flash", &Enemy_Controller::flash)
        .Op("Damage", &Enemy_Controller::Damage)
        .Op("OnHit", &Enemy_Controller::OnHit)
        .Op("Alert_Enemy", &Enemy_Controller::Alert_Enemy)
        .Op("Stop_Enemies", &Enemy_Controller::Stop_Enemies)
        .Op("AttackPlayer", &Enemy_Controller::AttackPlayer)
        .Op("Shoot_Weapon", &Enemy_Controller::Shoot_Weapon)
        .Op("Stop_Muzzle", &Enemy_Controller::Stop_Muzzle)
        .Op("Stop_All_Anims", &Enemy_Controller::Stop_All_Anims)
        .Op("Died", &Enemy_Controller::Died);
    ClassEvents::Register("Enemy_Controller", "enemyDeath", enemyDeath);
}

// [SECTION] Life

void Enemy_Controller::Start() {
    RefreshPlayer();
    E_Anim = Ref<Animator>(GetComponent<Animator>());
    E_Nav = Ref<NavMeshAgent>(GetComponent<NavMeshAgent>());
    if (E_B == E_Behave::Walk) StartSequence(Patrol());
    NMP = NavMeshPath{};
    Movement_T = Random::Range(2.0f, 4.0f);
    // Means that the soldier may fire, not that it is firing: the tick enters its firing branch
    // only while this is true, and a reload clears it.
    isShooting = true;
    UpdateBar();
    // The behaviour runs on this timer and not in Update, which only keeps Player current.
    InvokeRepeating("AttackPlayer", kFirstTick, kTickPeriod);
}

void Enemy_Controller::Update() {
    RefreshPlayer();
}

void Enemy_Controller::RefreshPlayer() {
    Player = Ref<GameObject>(GameObject::FindWithTag(WorldTags::kPlayer));
}

// [SECTION] The tick

void Enemy_Controller::AttackPlayer() {
    RefreshPlayer();
    GameObject* player = Player.get();
    // ReloadPause holds randomAnimCheck true, so the soldier finishes its reload even if the
    // player moves out of reach meanwhile.
    if (!player || randomAnimCheck) return;
    const float d = glm::length(player->transform()->position() - transform()->position());
    NavMeshAgent* agent = E_Nav.get();
    // An agent off the nav mesh gets no movement orders, but the poses below still change.
    const bool onMesh = agent && agent->isOnNavMesh();

    // Three bands, nearest last. With range 10 and range2 30, a player at 40 leaves the soldier
    // idle, at 20 draws it into a chase and at 5 makes it stop and fire.
    if (d > range2) {
        if (onMesh) {
            agent->SetIsStopped(true);
            agent->acceleration = kStopAcceleration;
        }
        Stop_All_Anims();
        SetAnimBool("Idle", true);
    } else if (d > range) {
        if (onMesh) {
            agent->SetDestination(player->transform()->position());
            agent->SetIsStopped(false);
        }
        SetAnimBool("Idle", false);
        SetAnimBool("Run", true);
        SetAnimBool("Fire", false);
        // Drawn again on each chase tick, so the pace varies between the tuning limits during one
        // chase. A soldier with isMac set keeps the speed its agent already has.
        if (!isMac && agent) {
            const Tuning::Soldiers& tuning = Tuning::Get().soldiers;
            agent->speed = Random::Range(tuning.chaseSpeedMin, tuning.chaseSpeedMax);
            agent->acceleration = Random::Range(5.0f, 8.0f);
        }
    } else if (d < range) {
        if (onMesh) {
            agent->SetIsStopped(true);
            agent->acceleration = kStopAcceleration;
        }
        if (Health > 0.0f && isShooting) {
            Animator* anim = E_Anim.get();
            // Firing and reloading alternate by tick. The first tick in range finds "Fire" off and
            // switches it on; the next finds it on, changes to "Reload" and starts the pause.
            // ReloadPause then clears the poses and allows firing, so the following tick begins
            // again. Only poses change here; the bullets come from Shoot_Weapon.
            if (anim && anim->GetBool("Fire")) {
                isShooting = false;
                SetAnimBool("Idle", false);
                SetAnimBool("Fire", false);
                SetAnimBool("Run", false);
                SetAnimBool("Reload", true);
                StartSequence(ReloadPause());
            } else {
                SetAnimBool("Run", false);
                SetAnimBool("Fire", true);
                SetAnimBool("Idle", false);
            }
            FacePlayer();
        }
    }
    // Exactly at range: neither chase nor fire.
}

Sequence Enemy_Controller::Patrol() {
    // Has no end of its own and runs until StopAllSequences. Each round makes a half turn, so
    // after two rounds the soldier has its first heading again.
    for (;;) {
        Stop_All_Anims();
        SetAnimBool("Walk", true);
        co_await Wait(Walk_Time);
        Stop_All_Anims();
        SetAnimBool("Idle", true);
        co_await Wait(Movement_T);
        transform()->Rotate(Vec3::up, 180.0f, Space::World);
        co_await Wait(1.0f);
    }
}

Sequence Enemy_Controller::ReloadPause() {
    randomAnimCheck = true;
    co_await Wait(kReloadPause);
    // The poses are cleared before the flags open the tick again; the next tick must find "Fire"
    // off, or it would go straight into another reload.
    Stop_All_Anims();
    randomAnimCheck = false;
    isShooting = true;
}

// [SECTION] Noticing, repositioning, calming down

void Enemy_Controller::Alert_Enemy() {
    RefreshPlayer();
    // Stops the patrol first, as it would otherwise go on setting "Walk" and "Idle" over the
    // alert. The pose reset must also come before the trigger below, because "Alert" is among the
    // names it clears.
    StopSoldierSequences();
    Stop_All_Anims();
    Alert = true;
    if (Animator* anim = E_Anim.get()) {
        anim->SetInteger("AlertNo", Random::Range(0, 3));
        anim->SetTrigger("Alert");
    }
    Change_P_T = static_cast<float>(Random::Range(1, 4));
    if (Player) StartSequence(Reposition());
}

Sequence Enemy_Controller::Reposition() {
    for (;;) {
        isShooting = false;
        // A failed attempt sets Change_P_T to 0, so retries come one per frame. The NextFrame
        // branch is what makes such a retry yield; without it the loop could spin inside a single
        // frame.
        if (Change_P_T > 0.0f)
            co_await Wait(Change_P_T);
        else
            co_await NextFrame();
        // Picks a point within range of the player on each axis: with range 10 and the player at x
        // = 50, x falls between 40 and 60. If the player is gone, the previous point is used
        // again.
        if (GameObject* player = Player.get())
            randomPoint = player->transform()->position() + Random::insideUnitSphere() * range;
        // Tested after the wait, because the agent may have been removed or switched off while the
        // sequence slept.
        if (!AgentUsable()) co_return;
        NavMeshAgent* agent = E_Nav.get();
        // No walkable ground near the point ends the attempt for good, unlike an incomplete path,
        // which is tried again with a new point.
        if (!NavMesh::SamplePosition(randomPoint, hit, kRepositionSample, NavMesh::kAllAreas)) co_return;
        if (Death) co_return;
        // Works out the route without moving the agent, so an unreachable point is turned down
        // before any order is given.
        NavMesh::CalculatePath(transform()->position(), hit.position, NavMesh::kAllAreas, NMP);
        // An agent that has no path yet has nothing incomplete to report.
        const bool agentComplete =
            !agent->hasPath() || agent->pathStatus() == NavMeshPathStatus::PathComplete;
        if (NMP.status != NavMeshPathStatus::PathComplete || !agentComplete) {
            Change_P_T = 0.0f;
            Stop_All_Anims();
            // Drops the agent's old path. A partial one left in place would fail the agentComplete
            // test on each retry, however good the new point was.
            agent->ResetPath();
            SetAnimBool("Aim", true);
            continue;
        }
        agent->SetDestination(hit.position);
        agent->SetIsStopped(false);
        Stop_All_Anims();
        SetAnimBool("Run", true);
        co_return;
    }
}

void Enemy_Controller::Stop_Enemies() {
    // Undoes Alert_Enemy only; a soldier that was never alerted keeps its patrol and poses.
    if (!Alert) return;
    Alert = false;
    ShowMuzzle(false);
    // Has to come before Patrol is started below, or the new patrol would be stopped with the
    // rest.
    StopSoldierSequences();
    Stop_All_Anims();
    RefreshPlayer();
    if (E_B == E_Behave::Walk) StartSequence(Patrol());
    NMP = NavMeshPath{};
    Movement_T = Random::Range(2.0f, 4.0f);
}

void Enemy_Controller::StopSoldierSequences() {
    StopAllSequences();
    // A sequence cut short never reaches the lines that clear its flags. Left true,
    // randomAnimCheck would block every later tick and react would suppress every later flinch.
    react = false;
    randomAnimCheck = false;
}

// [SECTION] Damage and death

void Enemy_Controller::OnHit(HitInfo) {
    // The flat 30 still passes through HealthCost in Damage, so it need not cost 30 health.
    Damage(30.0f);
}

void Enemy_Controller::Damage(float D) {
    Health -= HealthCost(D);
    UpdateBar();
    if (Health > 0.0f) {
        Stop_All_Anims();
        PlaySound(hit_sound);
        ShowMuzzle(false);
        // Hits during a flinch still cost health and play the sound, but they do not restart the
        // animation or start a second HitReaction.
        if (!react) {
            react = true;
            if (Animator* anim = E_Anim.get()) anim->SetTrigger("Hit");
            StartSequence(HitReaction());
        }
        return;
    }
    Died();
}

Sequence Enemy_Controller::HitReaction() {
    co_await Wait(kHitReaction);
    // Lifts a reload's lock as well, so a soldier hit while reloading may act before ReloadPause
    // has run out. The direct call to AttackPlayer then saves waiting for the next tick.
    randomAnimCheck = false;
    isShooting = true;
    react = false;
    AttackPlayer();
}

void Enemy_Controller::Died() {
    // Died is also bound as an operation and may be called with health left, so it empties the bar
    // itself.
    Health = 0.0f;
    UpdateBar();
    if (NavMeshAgent* agent = E_Nav.get()) agent->SetEnabled(false);
    ShowMuzzle(false);
    // A flinch still waiting would otherwise wake after death, allow firing again and call
    // AttackPlayer.
    StopSoldierSequences();
    GameObject* self = gameObject();
    Scene* scene = self->scene();
    if (!Particlefordeath.empty())
        scene->Instantiate(Particlefordeath, transform()->position(), transform()->rotation());
    Stop_All_Anims();
    if (Animator* anim = E_Anim.get()) {
        anim->SetInteger("Death_No", Random::Range(0, 6));
        anim->SetBool("Death", true);
    }
    if (auto* box = self->GetComponentInChildren<BoxCollider>()) box->SetEnabled(false);
    // Everything above repeats when a dead soldier is damaged again; everything below, from reward
    // to event, is done once.
    if (Death) return;
    // Soldiers with this id just play their death: no flash, sound, break-up, reward or kill
    // count. They still raise the event below.
    if (id == kSilentId) {
        if (Animator* anim = E_Anim.get()) {
            anim->SetInteger("Death_No", Random::Range(0, 6));
            anim->SetBool("Death", true);
        }
        Object::Destroy(self, kSilentDestroyDelay);
    } else {
        if (!flash.empty() && Aim_Point)
            scene->Instantiate(flash, Aim_Point->transform()->position(), Aim_Point->transform()->rotation());
        PlaySound(death_sound);
        Fracture::Explode(*self);
        if (UIManager* ui = UIManager::instance.get()) ui->AddToReward(destroyPoints);
        if (GameManager* gm = GameManager::instance.get()) gm->killingGangstarCount();
        Object::Destroy(self, kDestroyDelay);
    }
    // Raised after the reward and the kill count; soldiers carrying this one object name die
    // without telling the listeners.
    if (self->name() != WorldNames::kTransformernewEnemyClone) enemyDeath.Raise(id);
    Death = true;
}

// [SECTION] Shots and poses

void Enemy_Controller::Shoot_Weapon() {
    if (!cacShoot || Bullet.empty() || !Aim_Point) return;
    Transform* aim = Aim_Point->transform();
    GameObject* shot = gameObject()->scene()->Instantiate(Bullet, aim->position(), aim->rotation());
    ShowMuzzle(true);
    if (shot)
        if (auto* body = shot->GetComponent<Rigidbody>()) body->AddForce(transform()->forward() * kShotForce);
    PlaySound(Fire_Sound);
}

void Enemy_Controller::Stop_Muzzle() {
    ShowMuzzle(false);
}

void Enemy_Controller::Stop_All_Anims() {
    // Clearing every pose first lets the caller set a single one afterwards. "Death" is not in the
    // list, so a later call leaves a fallen soldier's pose alone.
    for (const char* name : {"Reload", "Walk", "Idle", "Alert", "Aim", "Run", "Crouch", "Fire"})
        SetAnimBool(name, false);
    ShowMuzzle(false);
    if (Weapon) Weapon->SetActive(true);
    if (Crouch_Weapon) Crouch_Weapon->SetActive(false);
}

void Enemy_Controller::SetAnimBool(const char* name, bool value) {
    // "Alert" is both the noticing trigger and a pose flag; by value either kind takes the change.
    if (Animator* anim = E_Anim.get()) anim->SetParameterValue(name, Value(value));
}

void Enemy_Controller::FacePlayer() {
    GameObject* player = Player.get();
    if (!player) return;
    // Upright: a soldier leaning toward a robot's feet looks broken.
    Vector3 to = player->transform()->position() - transform()->position();
    to.y = 0.0f;
    // Only the heading is left: an offset of (3, -4, 4) becomes (3, 0, 4) and then (0.6, 0, 0.8).
    // A player directly above or below gives no heading, and the soldier keeps its own.
    if (glm::length(to) > 1e-4f) transform()->SetRotation(Mathf::LookRotation(glm::normalize(to)));
}

void Enemy_Controller::ShowMuzzle(bool shown) {
    if (Muzzle) Muzzle->SetActive(shown);
}

void Enemy_Controller::PlaySound(const std::string& clip) {
    if (clip.empty()) return;
    if (auto* source = GetComponent<AudioSource>()) source->PlayOneShot(std::string_view(clip));
}

void Enemy_Controller::UpdateBar() {
    // The bar counts 100 health as full, so 45 health fills 0.45 of it.
    if (Image* bar = Health_Bar.get()) bar->SetFillAmount(Health / 100.0f);
}

bool Enemy_Controller::AgentUsable() const {
    NavMeshAgent* agent = E_Nav.get();
    // Asks less than the tick's isOnNavMesh test: the agent must be present and enabled, but it
    // may be off the mesh.
    return agent && agent->isActiveAndEnabled();
}

}  // namespace titan
