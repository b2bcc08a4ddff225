#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Types.h"

namespace titan {

class AIActivator;
class AIBehaviour;
class AISight;
class Animator;
class AnimatorController;
class MovementMotor;
class NavMeshAgent;
class WeaponAI;

// A droid's brain. It sleeps in its idle behaviour until the player walks into its trigger or hurts
// it while it is awake; then it switches to its attack behaviour for good. The animator carries the
// wake state: bool "active" asks for it, the state "Base Layer.Active" means the droid is ready.
class AI : public Component {
    TITAN_COMPONENT(AI, Component)

public:
    static void Bind(ClassBinder<AI>& b);

    static constexpr const char* kActive = "active";
    static constexpr const char* kReadyState = "Base Layer.Active";

    Ref<AIBehaviour> behaviourOnSpotted;    // the attack behaviour
    Ref<AIBehaviour> behaviourOnLostTrack;  // the idle behaviour
    Ref<AIActivator> activator;
    Ref<Transform> character;  // the droid root; the brain's parent when unset
    Vector3 spawnPos{0.0f};    // where the brain stood when created
    Ref<Animator> animator;
    Ref<AISight> sight;
    Ref<MovementMotor> motor;
    Ref<WeaponAI> weapon;
    Ref<NavMeshAgent> agent;  // optional; only the return home walks by it

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override;

    void Activate(bool active);
    bool IsActive();
    bool IsReady();
    void OnSpotted();
    void OnLostTrack() {}  // once spotted, a droid attacks until it dies

    // The two-state wake controller the brain expects, for droid content and for an animator that
    // comes without one.
    static std::shared_ptr<const AnimatorController> DroidController();

    // Idempotent: behaviours and motors may ask before the brain's own Awake ran.
    void FindPieces();

private:
    void Search();  // fills the pieces still unset

    bool found_ = false;
    bool active_ = false;  // stands in for the animator when the droid has none
};

}  // namespace titan
