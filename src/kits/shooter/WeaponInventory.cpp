/*
 * Maps slot numbers to weapons and switches their objects on and off so that they follow the
 * current slot. Add files a weapon under its own slot number, and EquipSlot changes the current
 * slot, updates the objects and then calls the hook.
 */
#include "kits/shooter/WeaponInventory.h"

#include <string>

#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace titan {

TITAN_DEFINE_COMPONENT(WeaponInventory)

void WeaponInventory::Bind(ClassBinder<WeaponInventory>& b) {
    b.Field("startSlot", &WeaponInventory::startSlot)
        .ReadOnly("currentSlot", &WeaponInventory::currentSlot)
        .Op("EquipSlot", &WeaponInventory::EquipSlot);
}

void WeaponInventory::Add(Weapon* weapon) {
    if (!weapon) return;
    // Slot 0 stands for bare hands and cannot hold a weapon, so 1 to 9 are accepted.
    if (weapon->slot <= kBareHands || weapon->slot >= kSlotCount) {
        Log::Warning("WeaponInventory: weapon slot " + std::to_string(weapon->slot) + " is outside 1.." +
                     std::to_string(kSlotCount - 1) + "; not added");
        return;
    }
    slots_[weapon->slot] = weapon;
    // A weapon added to the slot in use becomes active at once, without the switch hook.
    weapon->gameObject()->SetActive(weapon->slot == current_);
}

Weapon* WeaponInventory::WeaponIn(int slot) const {
    auto it = slots_.find(slot);
    return it == slots_.end() ? nullptr : it->second.get();
}

Weapon* WeaponInventory::attackWeapon() const {
    return current_ == kBareHands ? fists.get() : currentWeapon();
}

bool WeaponInventory::HasSlot(int slot) const {
    // A slot whose reference no longer yields a weapon counts as empty.
    return slot == kBareHands || WeaponIn(slot) != nullptr;
}

bool WeaponInventory::EquipSlot(int slot) {
    if (!HasSlot(slot)) {
        Log::Warning("WeaponInventory: no weapon in slot " + std::to_string(slot) + "; keeping slot " +
                     std::to_string(current_));
        return false;
    }
    current_ = slot;
    for (auto& [s, w] : slots_)
        if (Weapon* weapon = w.get()) weapon->gameObject()->SetActive(s == slot);
    // Runs last, so the hook sees the new current slot and the objects already switched.
    if (onSwitchHook) onSwitchHook(*this, slot);
    return true;
}

void WeaponInventory::Start() {
    // Bare hands cannot be refused, so a start slot with no weapon still ends in a valid state.
    if (!EquipSlot(startSlot)) EquipSlot(kBareHands);
}

}  // namespace titan
