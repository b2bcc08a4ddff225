/*
 * Drives a turret each frame while its brain is ready and has a sight. The sight supplies the
 * player's direction, the head eases toward it within the allowed sweep, and then the weapon is
 * asked to fire if the player's collider is in its range. Enabling this behaviour wakes the brain
 * that Update depends on.
 */
#include "actors/StaticAttackController.h"

#include "actors/AI.h"
#include "actors/AISight.h"
#include "actors/WeaponAI.h"
#include "engine/core/ClassBinder.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace titan {

TITAN_DEFINE_COMPONENT(StaticAttackController)

void StaticAttackController::Bind(ClassBinder<StaticAttackController>& b) {
    b.Field("head", &StaticAttackController::head)
        .Field("lockVerticalRotation", &StaticAttackController::lockVerticalRotation)
        .Field("rotationSpeed", &StaticAttackController::rotationSpeed)
        .Field("rotationAngle", &StaticAttackController::rotationAngle);
}

void StaticAttackController::OnEnable() {
    if (AI* brain = Brain()) brain->Activate(true);
}

void StaticAttackController::Update() {
    AI* brain = Brain();
    if (!brain || !brain->IsReady()) return;
    AISight* sight = brain->sight.get();
    if (!sight) return;

    Transform* h = head.get();
    const Vector3 wanted = Mathf::Normalized(lockVerticalRotation ? sight->playerDirectionHorizontal()
                                                                  : sight->playerDirection());
    if (h && wanted != Vector3(0.0f)) {
        // Blends a share of the way per frame: at speed 1 and 60 frames per second about 1/60 of
        // the gap, so the swing slows as it closes in.
        const Vector3 forward = Mathf::Lerp(h->forward(), wanted, Time::deltaTime() * rotationSpeed);
        if (forward != Vector3(0.0f)) {
            const Quaternion look = Mathf::LookRotation(forward, Vec3::up);
            // Measured from the turret's body, not from the head's present pose. A rotationAngle
            // of 90 allows less than 45 degrees to either side.
            if (Mathf::Angle(look, transform()->rotation()) < rotationAngle * 0.5f) h->SetRotation(look);
        }
    }
    WeaponAI* gun = brain->weapon.get();
    if (gun && gun->IsInRange(sight->playerCollider.get())) gun->Fire();
}

}  // namespace titan
