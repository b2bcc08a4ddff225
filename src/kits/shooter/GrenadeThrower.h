#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "kits/shooter/Grenade.h"

namespace titan {

// Takes a grenade into the hand, cancels it, or throws it up and along the aim.
class GrenadeThrower : public Component {
    TITAN_COMPONENT(GrenadeThrower, Component)

public:
    static void Bind(ClassBinder<GrenadeThrower>& b);

    std::string grenadeTemplate;  // a template with a Grenade; a plain sphere grenade when empty
    std::string blastTemplate;    // handed to each grenade: its explosion effect
    Ref<Transform> hand;          // where the held grenade sits; the character when unset
    Ref<Transform> aim;           // throw direction; the character's forward when unset
    float throwSpeed = 22.0f;
    float throwLift = 25.0f;  // degrees above the aim line

    bool TakeGrenade();
    bool CancelGrenade();
    bool ThrowGrenade();  // false when no grenade was in hand
    bool holding() const { return held_.get() != nullptr; }
    Grenade* held() const { return held_.get(); }
    Grenade* lastThrown() const { return lastThrown_.get(); }

    Vector3 ThrowVelocity() const;
    // Points of the flight in free air from `from`, `step` seconds apart (for an aiming arc).
    static std::vector<Vector3> Arc(const Vector3& from, const Vector3& velocity, int count, float step);

    // Game hooks: just before a held grenade leaves the hand; right after it explodes.
    std::function<void(GrenadeThrower&)> onThrowHook;
    std::function<void(GrenadeThrower&, const std::vector<GameObject*>&)> onExplodeHook;

private:
    Ref<Grenade> held_;
    Ref<Grenade> lastThrown_;
};

}  // namespace titan
