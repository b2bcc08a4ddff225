#pragma once

#include <functional>
#include <map>

#include "engine/core/Component.h"
#include "kits/shooter/Weapon.h"

namespace titan {

// The character's weapon slots: 0 bare hands, 1 to 3 firearms, 7 melee (any 0..9 works). Only
// the equipped weapon's object is active.
class WeaponInventory : public Component {
    TITAN_COMPONENT(WeaponInventory, Component)

public:
    static void Bind(ClassBinder<WeaponInventory>& b);

    static constexpr int kBareHands = 0;
    static constexpr int kMeleeSlot = 7;
    static constexpr int kSlotCount = 10;

    int startSlot = 0;
    // What the fire button does in bare hands: a weapon of no slot of its own (fists), which
    // never gets switched off. Unset, bare hands do nothing.
    Ref<Weapon> fists;

    // Puts a weapon into its own slot (replacing what was there).
    void Add(Weapon* weapon);
    Weapon* WeaponIn(int slot) const;
    bool HasSlot(int slot) const;

    // Slot 0 always works; a slot with no weapon logs and keeps the current one.
    bool EquipSlot(int slot);
    int currentSlot() const { return current_; }
    Weapon* currentWeapon() const { return WeaponIn(current_); }
    // The weapon the fire button uses now: the equipped one, or the fists in bare hands.
    Weapon* attackWeapon() const;

    // Game hook: after every change of slot.
    std::function<void(WeaponInventory&, int slot)> onSwitchHook;

    void Start() override;

private:
    std::map<int, Ref<Weapon>> slots_;
    int current_ = 0;
};

}  // namespace titan
