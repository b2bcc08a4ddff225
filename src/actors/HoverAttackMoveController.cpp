/*
 * Each frame it wakes the brain if needed, asks the sight for an offset to the player and turns
 * that into the motor's movementDirection. The motor applies it in its own physics step, so
 * nothing moves here. Sight and motor are independent of the gun, which fires while flying too.
 */
#include "actors/HoverAttackMoveController.h"

#include "actors/AI.h"
#include "actors/AISight.h"
#include "actors/MovementMotor.h"
#include "actors/WeaponAI.h"
#include "engine/core/ClassBinder.h"
#include "engine/core/Mathf.h"
#include "engine/physics/Collider.h"

namespace titan {

TITAN_DEFINE_COMPONENT(HoverAttackMoveController)

void HoverAttackMoveController::Bind(ClassBinder<HoverAttackMoveController>& b) {
    b.Field("targetDistanceMin", &HoverAttackMoveController::targetDistanceMin);
}

void HoverAttackMoveController::Update() {
    AI* brain = Brain();
    if (!brain) return;
    if (!brain->IsActive()) brain->Activate(true);
    if (!brain->IsReady()) return;
    AISight* sight = brain->sight.get();
    if (!sight) return;
    const Vector3 offset = sight->GetPlayerNearestDirection(kShortOfTarget);
    // Within targetDistanceMin the old direction shrinks tenfold each frame, 1 to 0.1 to 0.01, so
    // the drone eases off.
    if (MovementMotor* m = motor())
        m->movementDirection = glm::length(offset) < targetDistanceMin ? m->movementDirection * kDrift
                                                                       : Mathf::Normalized(offset);
    WeaponAI* gun = brain->weapon.get();
    if (gun && gun->IsInRange(sight->playerCollider.get())) gun->Fire();
}

}  // namespace titan
