#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace titan {

class GrenadeThrower;
class WeaponInventory;

// Turns the named buttons into the character's actions: "Fire" attacks with the equipped weapon
// or the fists (or throws a grenade in hand), "Grenade" takes or cancels one, "Reload", and a key that steps
// to the next weapon slot. The game replaces the grenade and switch behaviour through its hooks.
class ShooterInput : public Component {
    TITAN_COMPONENT(ShooterInput, Component)

public:
    static void Bind(ClassBinder<ShooterInput>& b);

    std::string fireButton = "Fire";
    std::string grenadeButton = "Grenade";
    std::string reloadKey = "R";
    std::string switchKey = "Q";
    std::string meleeKey = "F";

    // Default "Grenade": take one when the hand is empty, cancel it otherwise.
    void ToggleGrenade();
    // Default switch: the next filled slot after the current one, wrapping to bare hands.
    void NextWeapon();

    // Game hooks: when set they replace the defaults above.
    std::function<void(ShooterInput&)> grenadeInputHook;
    std::function<void(ShooterInput&)> switchInputHook;
    std::function<void(ShooterInput&)> meleeInputHook;

    WeaponInventory* inventory() const;
    GrenadeThrower* thrower() const;

    void Awake() override;
    void Update() override;

private:
    Ref<WeaponInventory> inventory_;
    Ref<GrenadeThrower> thrower_;
};

}  // namespace titan
