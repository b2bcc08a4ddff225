#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Ray.h"

namespace titan {

// Base of what a character holds in a weapon slot. The character's input calls Attack when the
// fire button goes down and AttackHeld while it stays down.
class Weapon : public Component {
    TITAN_COMPONENT(Weapon, Component)

public:
    static void Bind(ClassBinder<Weapon>& b);

    int slot = 1;
    Ref<GameObject> owner;  // who is credited with the hits; the topmost parent when unset
    Ref<Transform> aim;     // the crosshair line: its position and forward; the weapon's own when unset

    virtual bool Attack() { return false; }
    virtual bool AttackHeld() { return false; }

    GameObject* ownerObject() const;
    Ray AimRay() const;
    // True when the transform belongs to the owner (its own colliders never stop its shots).
    bool IsOwnPart(const Transform* t) const;
};

}  // namespace titan
