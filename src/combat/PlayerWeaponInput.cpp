/*
 * Turns the player's weapon, melee and grenade input into calls on the inventory and the grenade
 * thrower beside it, and keeps the on-screen buttons in step. Start first installs callbacks on
 * the shooter kit, then equips the chosen weapon; from there the kit calls back into the handlers
 * here. The handlers share three mode flags plus temp and counter, which walk the owned-weapon
 * list. Inventory, thrower, UI and data singletons are looked up at each use and may be absent.
 */
#include "combat/PlayerWeaponInput.h"

#include "combat/DamageDispatch.h"
#include "combat/GrenadeHandlerScript.h"
#include "combat/GunsClipSoundManagerPlayer.h"
#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "frontend/DataHolderScript.h"
#include "frontend/GunSelection.h"
#include "kits/shooter/GrenadeThrower.h"
#include "kits/shooter/Gun.h"
#include "kits/shooter/ShooterInput.h"
#include "kits/shooter/WeaponInventory.h"
#include "play/UIManager.h"

namespace titan {

TITAN_DEFINE_COMPONENT(PlayerWeaponInput)

namespace {

// Takes a pointer to a UIManager member, so a caller names the button without first checking that
// the manager exists. With no manager, or an empty reference in it, the call does nothing.
void Show(Ref<GameObject> UIManager::*button, bool shown) {
    if (!UIManager::instance) return;
    if (GameObject* o = (UIManager::instance.get()->*button).get()) o->SetActive(shown);
}

}  // namespace

void PlayerWeaponInput::Bind(ClassBinder<PlayerWeaponInput>& b) {
    b.Field("counter", &PlayerWeaponInput::counter)
        .Field("temp", &PlayerWeaponInput::temp)
        .Field("isWepeapon", &PlayerWeaponInput::isWepeapon)
        .Field("isMelee", &PlayerWeaponInput::isMelee)
        .Field("grenadeMode", &PlayerWeaponInput::grenadeMode)
        .Op("weaponSwither", &PlayerWeaponInput::weaponSwither)
        .Op("SwitchWeapon", &PlayerWeaponInput::SwitchWeapon)
        .Op("meleeSwitcher", &PlayerWeaponInput::meleeSwitcher)
        .Op("PutWeaponAway", &PlayerWeaponInput::PutWeaponAway)
        .Op("GrenadePressed", &PlayerWeaponInput::GrenadePressed);
}

WeaponInventory* PlayerWeaponInput::inventory() const {
    return GetComponent<WeaponInventory>();
}
GrenadeThrower* PlayerWeaponInput::thrower() const {
    return GetComponent<GrenadeThrower>();
}

void PlayerWeaponInput::Start() {
    HookKit();
    // The weapon last chosen on the weapon screen; without that screen's record the inventory's
    // own start slot stays.
    if (GunSelection::instance) weaponSwither(GunSelection::instance->GunCounter);
    Show(&UIManager::zoomButton, true);
}

void PlayerWeaponInput::HookKit() {
    // The hooks hold a Ref instead of a bare this and test it on each call, so a hook that
    // outlives this component does nothing.
    Ref<PlayerWeaponInput> self(this);
    if (auto* input = GetComponent<ShooterInput>()) {
        input->grenadeInputHook = [self](ShooterInput&) {
            if (self) self->GrenadePressed();
        };
        input->switchInputHook = [self](ShooterInput&) {
            if (self) self->SwitchWeapon();
        };
        input->meleeInputHook = [self](ShooterInput&) {
            if (self) self->meleeSwitcher();
        };
    }
    if (GrenadeThrower* t = thrower()) {
        // The grenade count is touched at the throw, not in GrenadePressed, so taking a grenade in
        // hand and putting it back does not go through the counter.
        t->onThrowHook = [](GrenadeThrower&) {
            if (GrenadeHandlerScript::Instance) GrenadeHandlerScript::Instance->ReductingGrenadeCount();
        };
        t->onExplodeHook = [self](GrenadeThrower&, const std::vector<GameObject*>&) {
            if (self) self->AfterGrenadeBlast();
        };
    }
    // Guns are gathered once, when Start runs; a gun attached under the player later gets neither
    // the round sound nor the extra shot damage from here.
    for (Gun* gun : gameObject()->GetComponentsInChildren<Gun>(true)) {
        gun->onRoundHook = [](Gun&) {
            if (GunsClipSoundManagerPlayer::instance) GunsClipSoundManagerPlayer::instance->soundPlay();
        };
        // A shot whose ray met nothing arrives with no collider, so the test has to come before
        // its object is read.
        gun->onProjectileShotHook = [](Gun&, const RaycastHit& hit) {
            if (hit.collider) GunShotExtras(hit.collider->gameObject());
        };
    }
}

void PlayerWeaponInput::CancelGrenade() {
    if (GrenadeThrower* t = thrower()) t->CancelGrenade();
}

void PlayerWeaponInput::weaponSwither(int number) {
    if (number >= WeaponInventory::kBareHands && number <= kLastFirearmSlot)
        if (WeaponInventory* inv = inventory()) inv->EquipSlot(number);
    // Runs for refused numbers too: weaponSwither(7) leaves the inventory alone but still cancels
    // the grenade.
    CancelGrenade();
}

// A two-way toggle on isWepeapon: one press puts the weapon away, the next draws the following
// entry of the owned list.
void PlayerWeaponInput::SwitchWeapon() {
    if (isWepeapon) {
        if (WeaponInventory* inv = inventory()) inv->EquipSlot(WeaponInventory::kBareHands);
        CancelGrenade();
        Show(&UIManager::btnFire, false);
        Show(&UIManager::zoomButton, false);
        isWepeapon = false;
        return;
    }
    Show(&UIManager::btnMeleeSwitcher, false);
    Show(&UIManager::btnFire, true);
    SendMessage("PlayerVoices");
    // The index moves before it is read. With temp 0 and an owned list of {0, 2, 3}, the first
    // draw reads entry 1 and gets slot 2, the second gets slot 3, and the third finds temp at 3,
    // past the end, and falls back to temp 0 and slot 0.
    temp += 1;
    const std::vector<int>* owned =
        DataHolderScript::Instance ? &DataHolderScript::Instance->weaonHolder : nullptr;
    // temp is a bound field and may hold any value, so it is compared as a signed number first; a
    // negative one cast straight to size_t would become a huge index. A missing data holder takes
    // the same fallback as the end of the list.
    if (owned && temp >= 0 && temp < static_cast<int>(owned->size())) {
        counter = (*owned)[static_cast<size_t>(temp)];
    } else {
        temp = 0;
        counter = 0;
    }
    // An owned entry above slot 3 is not drawn here. isWepeapon stays false while temp has already
    // moved on, so the next press tries the entry after it.
    if (counter > kLastFirearmSlot) return;
    weaponSwither(counter);
    Show(&UIManager::zoomButton, true);
    isWepeapon = true;
}

// Toggles between the melee slot and bare hands by isMelee alone; the firearm flag isWepeapon is
// neither read nor changed.
void PlayerWeaponInput::meleeSwitcher() {
    WeaponInventory* inv = inventory();
    if (isMelee) {
        Show(&UIManager::btnFire, false);
        if (inv) inv->EquipSlot(WeaponInventory::kBareHands);
        isMelee = false;
        return;
    }
    if (inv) inv->EquipSlot(WeaponInventory::kMeleeSlot);
    CancelGrenade();
    Show(&UIManager::btnMeleeSwitcher, false);
    Show(&UIManager::btnFire, true);
    isMelee = true;
}

void PlayerWeaponInput::PutWeaponAway() {
    if (WeaponInventory* inv = inventory()) inv->EquipSlot(WeaponInventory::kBareHands);
    Show(&UIManager::zoomButton, false);
    CancelGrenade();
}

void PlayerWeaponInput::GrenadePressed() {
    GrenadeHandlerScript* handler = GrenadeHandlerScript::Instance.get();
    if (!handler) return;
    // With none left the press opens the offer screen and leaves grenadeMode as it was; a count of
    // 1 is enough to go on.
    if (handler->ShownCount() < 1) {
        if (handler->rewardedVideoScreen) handler->rewardedVideoScreen->SetActive(true);
        return;
    }
    if (!grenadeMode) {
        if (GrenadeThrower* t = thrower()) t->TakeGrenade();
        grenadeMode = true;
    } else {
        CancelGrenade();
        Show(&UIManager::btnFire, true);
        grenadeMode = false;
    }
}

void PlayerWeaponInput::AfterGrenadeBlast() {
    WeaponInventory* inv = inventory();
    // Asks the inventory for the slot in use instead of the mode flags, so the melee slot counts
    // as armed as well. Without an inventory the player counts as bare-handed and the fire button
    // is hidden.
    bool armed = inv && inv->currentSlot() != WeaponInventory::kBareHands;
    if (armed) {
        Show(&UIManager::btnMeleeSwitcher, false);
        Show(&UIManager::btnFire, true);
    } else {
        Show(&UIManager::btnFire, false);
    }
}

// Makes all four calls whatever was struck, without choosing by kind of target: 10 to each of the
// two blast receivers, 30 to the civilian one and 10 to the robot one.
void PlayerWeaponInput::GunShotExtras(GameObject* struck) {
    if (!struck) return;
    const DamageDispatch::Receivers names = DamageDispatch::receivers;
    // Each call asks the Ref for the object anew, since the damage dealt by an earlier call may
    // have destroyed it.
    Ref<GameObject> target(struck);
    DamageDispatch::Call(target.get(), names.blast, names.blastOp,
                         DamageDispatch::BlastArgument(kShotBlastDamage, target.get()));
    DamageDispatch::Call(target.get(), names.blast2, names.blastOp,
                         DamageDispatch::BlastArgument(kShotBlastDamage, target.get()));
    DamageDispatch::Call(target.get(), names.civilian, names.civilianOp, Value(kShotCivilianDamage));
    DamageDispatch::Call(target.get(), names.robot, names.robotOp, Value(kShotRobotDamage));
}

}  // namespace titan
