/*
 * Passes the player's entering and leaving of the trigger on to the soldier above it, ignoring
 * colliders whose object lacks the player tag.
 */
#include "actors/PlayerDetect.h"

#include "actors/Enemy_Controller.h"
#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "world/WorldTags.h"

namespace titan {

TITAN_DEFINE_COMPONENT(PlayerDetect)

void PlayerDetect::Bind(ClassBinder<PlayerDetect>& b) {
    b.Field("enemies", &PlayerDetect::enemies);
}

Enemy_Controller* PlayerDetect::Soldier() const {
    // The search begins at the parent, so a controller on this object itself is not considered.
    GameObject* parent = gameObject()->parentObject();
    return parent ? parent->GetComponentInParent<Enemy_Controller>() : nullptr;
}

void PlayerDetect::OnTriggerEnter(Collider& other) {
    if (!other.gameObject()->CompareTag(WorldTags::kPlayer)) return;
    Enemy_Controller* soldier = Soldier();
    // A soldier already alert is not alerted again when the player re-enters.
    if (!soldier || soldier->Alert) return;
    soldier->Alert = true;
    soldier->Alert_Enemy();
}

void PlayerDetect::OnTriggerExit(Collider& other) {
    if (!other.gameObject()->CompareTag(WorldTags::kPlayer)) return;
    if (Enemy_Controller* soldier = Soldier()) soldier->Stop_Enemies();
}

}  // namespace titan
