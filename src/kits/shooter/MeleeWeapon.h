#pragma once

#include "kits/shooter/Weapon.h"

namespace titan {

// A swing: everything within `radius` of a point `reach` ahead of the owner is hit once.
class MeleeWeapon : public Weapon {
    TITAN_COMPONENT(MeleeWeapon, Weapon)

public:
    static void Bind(ClassBinder<MeleeWeapon>& b);

    MeleeWeapon() { slot = 7; }

    float damage = 50.0f;
    float reach = 2.5f;
    float height = 1.5f;  // above the owner's feet
    float radius = 1.5f;
    float cooldown = 0.6f;
    int hitMask = -1;

    bool Attack() override;
    int lastHitCount() const { return lastHitCount_; }

private:
    float nextSwing_ = 0.0f;
    int lastHitCount_ = 0;
};

}  // namespace titan
