/*
 * Polls the input once a frame and routes it to the inventory and grenade thrower found on the
 * same object in Awake. Update handles the grenade, switch and melee keys first and only then
 * reads the attack weapon, so a change of weapon already counts for a fire press in the same
 * frame. Either component may be absent, and its actions are then skipped.
 */
#include "kits/shooter/ShooterInput.h"

#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "kits/shooter/GrenadeThrower.h"
#include "kits/shooter/Gun.h"
#include "kits/shooter/WeaponInventory.h"

namespace titan {

TITAN_DEFINE_COMPONENT(ShooterInput)

void ShooterInput::Bind(ClassBinder<ShooterInput>& b) {
    b.Field("fireButton", &ShooterInput::fireButton)
        .Field("grenadeButton", &ShooterInput::grenadeButton)
        .Op("ToggleGrenade", &ShooterInput::ToggleGrenade)
        .Op("NextWeapon", &ShooterInput::NextWeapon);
}

WeaponInventory* ShooterInput::inventory() const {
    return inventory_.get();
}

GrenadeThrower* ShooterInput::thrower() const {
    return thrower_.get();
}

void ShooterInput::Awake() {
    inventory_ = Ref<WeaponInventory>(GetComponent<WeaponInventory>());
    thrower_ = Ref<GrenadeThrower>(GetComponent<GrenadeThrower>());
}

void ShooterInput::ToggleGrenade() {
    if (!thrower_) return;
    if (thrower_->holding())
        thrower_->CancelGrenade();
    else
        thrower_->TakeGrenade();
}

void ShooterInput::NextWeapon() {
    if (!inventory_) return;
    // Tries the slots in order with wrap-around: from slot 3 with only 1 and 3 filled it passes 4
    // to 9 and ends on 0, which HasSlot accepts even when empty. From bare hands with nothing else
    // filled, the tenth step comes back to 0 and equips it again.
    for (int step = 1; step <= WeaponInventory::kSlotCount; ++step) {
        int slot = (inventory_->currentSlot() + step) % WeaponInventory::kSlotCount;
        if (slot == WeaponInventory::kMeleeSlot) continue;  // melee has its own key
        if (inventory_->HasSlot(slot)) {
            inventory_->EquipSlot(slot);
            return;
        }
    }
}

void ShooterInput::Update() {
    if (Input::GetButtonDown(grenadeButton)) {
        if (grenadeInputHook)
            grenadeInputHook(*this);
        else
            ToggleGrenade();
    }
    if (Input::GetKeyDown(switchKey)) {
        if (switchInputHook)
            switchInputHook(*this);
        else
            NextWeapon();
    }
    if (Input::GetKeyDown(meleeKey) && inventory_) {
        if (meleeInputHook)
            meleeInputHook(*this);
        else
            inventory_->EquipSlot(inventory_->currentSlot() == WeaponInventory::kMeleeSlot
                                      ? WeaponInventory::kBareHands
                                      : WeaponInventory::kMeleeSlot);
    }
    // A grenade in hand takes over the fire button, and the return keeps the same press from also
    // firing or reloading the weapon.
    if (thrower_ && thrower_->holding()) {
        if (Input::GetButtonDown(fireButton)) thrower_->ThrowGrenade();
        return;
    }
    Weapon* weapon = inventory_ ? inventory_->attackWeapon() : nullptr;
    if (!weapon) return;
    if (Input::GetKeyDown(reloadKey))
        if (auto* gun = dynamic_cast<Gun*>(weapon)) gun->Reload();
    // The press frame calls Attack alone; AttackHeld starts on the following frames while the
    // button stays down.
    if (Input::GetButtonDown(fireButton))
        weapon->Attack();
    else if (Input::GetButton(fireButton))
        weapon->AttackHeld();
}

}  // namespace titan
