/*
 * Gives a droid's behaviours access to its pieces through one brain. Each accessor calls Brain,
 * which searches only while its reference is empty, and then passes on the piece asked for; a gap
 * at either step comes back as null.
 */
#include "actors/AIBehaviour.h"

#include "actors/AI.h"
#include "actors/AISight.h"
#include "actors/MovementMotor.h"
#include "actors/WeaponAI.h"
#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace titan {

TITAN_DEFINE_COMPONENT(AIBehaviour)

void AIBehaviour::Bind(ClassBinder<AIBehaviour>& b) {
    b.Field("ai", &AIBehaviour::ai);
}

AI* AIBehaviour::Brain() {
    if (!ai) {
        Transform* parent = transform()->parent();
        // Starting from the parent lets the search reach siblings of this object, not just its own
        // children.
        GameObject* around = parent ? parent->gameObject() : gameObject();
        ai = Ref<AI>(around->GetComponentInChildren<AI>(true));
    }
    AI* brain = ai.get();
    // Runs on each call, not only after the search, so that accessors read the pieces once it has
    // had its turn.
    if (brain) brain->FindPieces();
    return brain;
}

Transform* AIBehaviour::player() {
    AI* brain = Brain();
    AISight* sight = brain ? brain->sight.get() : nullptr;
    return sight ? sight->player.get() : nullptr;
}

Transform* AIBehaviour::character() {
    AI* brain = Brain();
    return brain ? brain->character.get() : nullptr;
}

MovementMotor* AIBehaviour::motor() {
    AI* brain = Brain();
    return brain ? brain->motor.get() : nullptr;
}

WeaponAI* AIBehaviour::weapon() {
    AI* brain = Brain();
    return brain ? brain->weapon.get() : nullptr;
}

}  // namespace titan
