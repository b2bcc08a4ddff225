/*
 * Runs a droid's switch from idling to attacking. The brain gathers its animator, sight, motor,
 * weapon and behaviours from the hierarchy around it, starts the idle behaviour, and on spotting
 * the player wakes the droid and swaps in the attack behaviour. The wake flag is read from the
 * animator when there is one and from a plain bool otherwise. Which behaviour is enabled serves as
 * the record of whether the player was spotted, so nothing else stores it.
 */
#include "actors/AI.h"

#include <vector>

#include "actors/AIActivator.h"
#include "actors/AIBehaviour.h"
#include "actors/AISight.h"
#include "actors/MovementMotor.h"
#include "actors/WeaponAI.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"

namespace titan {

TITAN_DEFINE_COMPONENT(AI)

void AI::Bind(ClassBinder<AI>& b) {
    b.Field("behaviourOnSpotted", &AI::behaviourOnSpotted)
        .Field("behaviourOnLostTrack", &AI::behaviourOnLostTrack)
        .Field("activator", &AI::activator)
        .Field("character", &AI::character)
        .Field("spawnPos", &AI::spawnPos)
        .Field("animator", &AI::animator)
        .Field("sight", &AI::sight)
        .Field("motor", &AI::motor)
        .Field("weapon", &AI::weapon)
        .Field("agent", &AI::agent)
        .Op("Activate", &AI::Activate)
        .Op("IsActive", &AI::IsActive)
        .Op("IsReady", &AI::IsReady)
        .Op("OnSpotted", &AI::OnSpotted)
        .Op("OnLostTrack", &AI::OnLostTrack);
}

// Built on the first call and then shared by all callers, which is why it is handed out as const.
// Only the "active" bool drives the transitions. IsReady compares against the "Active" state by
// name, so the two must be renamed together.
std::shared_ptr<const AnimatorController> AI::DroidController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->Bool(kActive).Float("horizontal").Float("vertical").Trigger("fire").Trigger("damage");
        c->Float("damageDirX").Float("damageDirY");
        c->AddState({.name = "Idle"});
        c->AddState({.name = "Active"});
        c->AddTransition(
            {.from = "Idle", .to = "Active", .conditions = {{AnimatorConditionMode::If, kActive}}});
        c->AddTransition(
            {.from = "Active", .to = "Idle", .conditions = {{AnimatorConditionMode::IfNot, kActive}}});
        return c;
    }();
    return controller;
}

// The flag lets the spawn position be taken once, on whichever call comes first; a later call must
// not replace it after the droid has moved.
void AI::FindPieces() {
    if (found_) return;
    found_ = true;
    spawnPos = transform()->position();
    Search();
}

// Fills only empty slots, so references set beforehand survive and repeated calls are harmless.
// The character must be settled first, because the motor, weapon, agent and activator are looked
// up beneath it, while animator and sight are looked up from the brain's own object.
void AI::Search() {
    if (!character) character = Ref<Transform>(transform()->parent() ? transform()->parent() : transform());
    if (!animator) animator = Ref<Animator>(gameObject()->GetComponentInChildren<Animator>(true));
    if (Animator* anim = animator.get(); anim && !anim->controller()) anim->SetController(DroidController());
    if (!sight) sight = Ref<AISight>(gameObject()->GetComponentInChildren<AISight>(true));
    GameObject* root = character->gameObject();
    if (!motor) motor = Ref<MovementMotor>(root->GetComponentInChildren<MovementMotor>(true));
    if (!weapon) weapon = Ref<WeaponAI>(root->GetComponentInChildren<WeaponAI>(true));
    if (!agent) agent = Ref<NavMeshAgent>(root->GetComponentInChildren<NavMeshAgent>(true));
    if (!activator) activator = Ref<AIActivator>(root->GetComponentInChildren<AIActivator>(true));
    // The behaviours sit beside the brain, under the same parent.
    Transform* parent = transform()->parent();
    GameObject* around = parent ? parent->gameObject() : gameObject();
    for (AIBehaviour* b : around->GetComponentsInChildren<AIBehaviour>(true)) {
        // The first behaviour of each kind wins; further ones are left out of both slots.
        Ref<AIBehaviour>& slot = b->attacks() ? behaviourOnSpotted : behaviourOnLostTrack;
        if (!slot) slot = Ref<AIBehaviour>(b);
    }
}

void AI::Awake() {
    FindPieces();
    // The motor pushes the body; a live agent would drag it back to its own crowd position.
    if (NavMeshAgent* a = agent.get()) a->SetEnabled(false);
}

void AI::Start() {
    Search();  // pieces added after the brain itself
    if (AIBehaviour* attack = behaviourOnSpotted.get()) attack->SetEnabled(false);
    // Afresh, even if it was enabled already: an attack behaviour built enabled beside it has
    // woken the brain in the meantime.
    if (AIBehaviour* idle = behaviourOnLostTrack.get()) {
        idle->SetEnabled(false);
        idle->SetEnabled(true);
    }
    if (AIActivator* a = activator.get()) a->gameObject()->SetActive(true);
}

// Switched on again by its activator before it ever spotted the player: back to its idle.
void AI::OnEnable() {
    // Before Start has run there is nothing to restore, as Start enables the idle behaviour
    // itself. An enabled attack means the player was already spotted, so idling must not resume.
    AIBehaviour* attack = behaviourOnSpotted.get();
    if (!started() || (attack && attack->enabled())) return;
    if (AIBehaviour* idle = behaviourOnLostTrack.get()) idle->SetEnabled(true);
}

void AI::OnDisable() {
    // The attack behaviour is left as it is, since OnEnable reads its enabled state to tell
    // whether the droid had spotted the player.
    if (AIBehaviour* idle = behaviourOnLostTrack.get()) idle->SetEnabled(false);
}

void AI::OnTriggerEnter(Collider& other) {
    const AISight* eyes = sight.get();
    // Compares transforms, so a collider on a child object of the player does not count. Without
    // sight or a known player the contact is ignored.
    if (eyes && eyes->player && other.transform() == eyes->player.get()) OnSpotted();
}

void AI::Activate(bool active) {
    FindPieces();
    // Kept up to date even when there is an animator, though it is read only when there is none.
    active_ = active;
    if (Animator* anim = animator.get()) anim->SetBool(kActive, active);
}

bool AI::IsActive() {
    FindPieces();
    const Animator* anim = animator.get();
    return anim ? anim->GetBool(kActive) : active_;
}

bool AI::IsReady() {
    // Ready is stricter than active: the bool may be set while the animator has yet to reach its
    // active state, and a disabled animator is not ready at all. Without an animator the droid is
    // ready as soon as it is activated.
    FindPieces();
    const Animator* anim = animator.get();
    if (!anim) return active_;
    return anim->isActiveAndEnabled() && anim->currentStateName() == kReadyState;
}

void AI::OnSpotted() {
    if (!IsActive()) Activate(true);
    AIBehaviour* attack = behaviourOnSpotted.get();
    // Further calls stop here once the attack runs. With no attack behaviour the droid still wakes
    // but keeps idling, because idle is switched off only after this check.
    if (!attack || attack->enabled()) return;
    attack->SetEnabled(true);
    if (AIBehaviour* idle = behaviourOnLostTrack.get()) idle->SetEnabled(false);
}

}  // namespace titan
