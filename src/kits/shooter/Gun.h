#pragma once

#include <functional>
#include <string>

#include "engine/physics/RaycastHit.h"
#include "kits/shooter/HitInfo.h"
#include "kits/shooter/Weapon.h"

namespace titan {

// A firearm: a ray along the crosshair line finds what the shot strikes; the hit reaches it as
// "OnHit" at once, or when a visible projectile (a template with a Projectile) arrives there.
class Gun : public Weapon {
    TITAN_COMPONENT(Gun, Weapon)

public:
    static void Bind(ClassBinder<Gun>& b);

    float damage = 20.0f;
    float fireRate = 8.0f;  // shots a second
    int magazineSize = 30;
    int rounds = 30;  // loaded now
    float reloadTime = 1.5f;
    float range = 400.0f;
    int hitMask = -1;
    bool automatic = true;           // keeps firing while the button is held
    std::string projectileTemplate;  // empty: the hit is instant
    float projectileSpeed = 150.0f;
    float reactionDelay = 0.0f;
    Ref<Transform> muzzle;  // where projectiles leave; the gun's own transform when unset

    bool Attack() override { return TryFire(); }
    bool AttackHeld() override { return automatic && TryFire(); }

    // One shot if the gun is loaded, not reloading and its fire interval has passed.
    bool TryFire();
    bool Reload();  // false when full or already reloading
    bool reloading() const { return reloading_; }
    bool CanFire() const;

    // Game hooks: every round used up; a projectile shot, at the moment it is fired, with what
    // its ray struck (valid during the call only).
    std::function<void(Gun&)> onRoundHook;
    std::function<void(Gun&, const RaycastHit&)> onProjectileShotHook;

    void Update() override;

private:
    void Shoot();

    float nextFireTime_ = 0.0f;
    float reloadDone_ = 0.0f;
    bool reloading_ = false;
};

}  // namespace titan
