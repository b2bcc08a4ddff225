#pragma once

#include "engine/core/Component.h"

namespace titan {

class AI;
class MovementMotor;
class WeaponAI;

// Base of the droid's idle and attack behaviours: finds the brain among the children of its own
// parent on first use and reaches the droid's pieces through it. Every accessor may be null.
class AIBehaviour : public Component {
    TITAN_COMPONENT(AIBehaviour, Component)

public:
    static void Bind(ClassBinder<AIBehaviour>& b);

    Ref<AI> ai;

    // Attack behaviours answer true; the brain sorts the behaviours it finds by this.
    virtual bool attacks() const { return false; }

    AI* Brain();
    Transform* player();
    Transform* character();
    MovementMotor* motor();
    WeaponAI* weapon();
};

}  // namespace titan
