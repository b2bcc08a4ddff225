#pragma once

#include "engine/core/Component.h"

namespace titan {

class GrenadeThrower;
class WeaponInventory;

// The game's side of the player robot's shooter input: the starting weapon, the switch-weapon and
// melee buttons over the owned weapons, the grenade button with its counter and offer screen, the
// per-round gun sound and the extra damage of projectile shots. Sits beside the kit's ShooterInput.
class PlayerWeaponInput : public Component {
    TITAN_COMPONENT(PlayerWeaponInput, Component)

public:
    static void Bind(ClassBinder<PlayerWeaponInput>& b);

    static constexpr int kLastFirearmSlot = 3;
    static constexpr float kShotBlastDamage = 10.0f;
    static constexpr float kShotCivilianDamage = 30.0f;
    static constexpr float kShotRobotDamage = 10.0f;

    int counter = 1;
    int temp = 0;  // index into the owned-weapon list
    bool isWepeapon = false;
    bool isMelee = false;
    bool grenadeMode = false;

    void Start() override;

    // Slots 0 to 3 are equipped, any other number changes nothing; a grenade in hand is put back.
    void weaponSwither(int number);
    void SwitchWeapon();
    void meleeSwitcher();
    // Before a super power: bare hands, no zoom, no grenade.
    void PutWeaponAway();
    // The "Grenade" button.
    void GrenadePressed();

    // The extra damage a projectile shot deals, at the moment of firing, to what its ray struck.
    static void GunShotExtras(GameObject* struck);

private:
    void CancelGrenade();
    void HookKit();
    void AfterGrenadeBlast();

    WeaponInventory* inventory() const;
    GrenadeThrower* thrower() const;
};

}  // namespace titan
