/*
 * Fires the scorpion's two special attacks: a laser switched on in place and a ball spawned from a
 * template. The laser path ends with a delayed call that hides the beam's visuals, while the ball
 * is left to itself once created.
 */
#include "combat/ScorpianSuperPower.h"

#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplates.h"
#include "engine/core/Scene.h"

namespace titan {

TITAN_DEFINE_COMPONENT(ScorpianSuperPower)

void ScorpianSuperPower::Bind(ClassBinder<ScorpianSuperPower>& b) {
    using S = ScorpianSuperPower;
    b.Field("BallThroughEffects", &S::BallThroughEffects)
        .Field("BallThroughEffectsGeneratePoint", &S::BallThroughEffectsGeneratePoint)
        .Field("LaserEffects", &S::LaserEffects)
        .Field("LaserEffectsCollider", &S::LaserEffectsCollider)
        .Op("BtnLaser", &S::BtnLaser)
        .Op("BtnBallThrough", &S::BtnBallThrough)
        .Op("DisablelaserEffects", &S::DisablelaserEffects);
}

void ScorpianSuperPower::BtnLaser() {
    if (LaserEffectsCollider) LaserEffectsCollider->SetActive(true);
    if (LaserEffects) LaserEffects->SetActive(true);
    // The delayed call is made by name, the same one given to Op in Bind, so a rename has to
    // change both.
    Invoke("DisablelaserEffects", kLaserSeconds);
}

void ScorpianSuperPower::DisablelaserEffects() {
    if (LaserEffects) LaserEffects->SetActive(false);
}

void ScorpianSuperPower::BtnBallThrough() {
    Transform* at = BallThroughEffectsGeneratePoint.get();
    // With no spawn point set, or a template name that is not registered, the button does nothing.
    if (!at || !ObjectTemplates::Has(BallThroughEffects)) return;
    gameObject()->scene()->Instantiate(BallThroughEffects, at->position(), at->rotation());
}

}  // namespace titan
