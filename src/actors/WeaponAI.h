#pragma once

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace titan {

class Animator;
class Collider;

// Base of the droid weapons: range and cone checks, the cooldown and the firing sequence. The
// droid's attack behaviour decides when to fire; a shot already running or cooling down makes
// Fire() do nothing.
class WeaponAI : public Component {
    TITAN_COMPONENT(WeaponAI, Component)

public:
    static void Bind(ClassBinder<WeaponAI>& b);

    Ref<Transform> weaponTransform;  // own transform when unset
    float cooldown = 2.0f;           // seconds from the start of one shot to the next
    bool seek = false;
    float seekSpeed = 0.0f;
    float seekMaxAngle = 45.0f;  // degrees of pitch either way
    Ref<Animator> animator;
    float rangeMax = 1000.0f;
    float rangeMin = 1.0f;
    float fov = 180.0f;
    bool isFiring = false;
    float lastFireTime = 0.0f;  // -cooldown at the start, so the first shot may go at once

    void Awake() override;

    bool IsInRange(const Collider* target) const;
    bool CanFire() const { return !isFiring; }
    bool IsCoolingDown() const;
    void Fire();
    void Seek(const Collider* target);

protected:
    // The shot itself; it clears isFiring when the weapon may be asked again.
    virtual Sequence Firing() = 0;
    Transform* Muzzle() const;
};

}  // namespace titan
