/*
 * Puts the turret's brain to sleep when enabled and turns the head back, a little each frame, to
 * the local rotation recorded in Awake.
 */
#include "actors/StaticReturnController.h"

#include "actors/AI.h"
#include "engine/core/ClassBinder.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace titan {

TITAN_DEFINE_COMPONENT(StaticReturnController)

void StaticReturnController::Bind(ClassBinder<StaticReturnController>& b) {
    b.Field("rotationSpeed", &StaticReturnController::rotationSpeed)
        .Field("head", &StaticReturnController::head)
        .Field("defaultRotation", &StaticReturnController::defaultRotation);
}

// Runs before the head is first turned by Update; with a head set, the recorded pose replaces
// whatever defaultRotation held.
void StaticReturnController::Awake() {
    if (Transform* h = head.get()) defaultRotation = h->localRotation();
}

void StaticReturnController::OnEnable() {
    if (AI* brain = Brain()) brain->Activate(false);
}

void StaticReturnController::Update() {
    // The rotation is local, so the rest pose follows the turret's body if that is turned.
    if (Transform* h = head.get())
        h->SetLocalRotation(
            Mathf::Slerp(h->localRotation(), defaultRotation, rotationSpeed * Time::deltaTime()));
}

}  // namespace titan
