/*
 * Equips the player robot for shooting and registers the projectile templates and gun sounds it
 * relies on. Arm is the entry point: it registers the templates if they are missing, then adds the
 * sound manager, an audio source and the weapon input to a robot that has a WeaponInventory. A
 * hook on the inventory's weapon switch keeps the sound manager in step with the gun in hand.
 * Templates and clips are global and shared by name, while the components belong to one robot.
 */
#include "content/combat/PlayerArsenal.h"

#include "combat/GunsClipSoundManagerPlayer.h"
#include "combat/MissileMover.h"
#include "combat/PlayerBulletMover.h"
#include "combat/PlayerWeaponInput.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplates.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "kits/shooter/WeaponInventory.h"

namespace titan {

namespace {

// The robot template keeps weapon-screen weapon k (1 to 4) in inventory slot k; weapon 0 is the
// robot's fists, its bare hands, and has no gun.
constexpr int kWeaponCount = 5;
// Indexed by weapon, which is also the slot number. Entry 0 is null because fists have no gun
// sound, so code must check for an index of at least 1 before reading it.
constexpr const char* kSounds[kWeaponCount] = {nullptr, "gunRiffle", "gunBazooka", "gunGatling",
                                               "gunRiffle2"};
constexpr int kGatling = 3;

// The first clip stands for all four: if it is registered, the rest are taken to be there too. New
// clips must be added after the check, in the same batch.
void RegisterSounds() {
    if (AudioClips::Has(kSounds[1])) return;
    AudioClips::Register(AudioClip::NoiseBurst(kSounds[1], 0.16f, 0.05f));
    AudioClips::Register(AudioClip::NoiseBurst(kSounds[2], 0.45f, 0.2f));
    AudioClips::Register(AudioClip::NoiseBurst(kSounds[3], 0.08f, 0.02f));
    AudioClips::Register(AudioClip::NoiseBurst(kSounds[4], 0.2f, 0.06f));
}

GameObject* Projectile(Scene& scene, Transform* parent, const char* name, float radius) {
    GameObject* o = scene.CreateObject(name, parent);
    auto* body = o->AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetMass(0.1f);
    o->AddComponent<SphereCollider>()->SetRadius(radius);
    return o;
}

}  // namespace

// Index 0 and out-of-range values give an empty string, so the caller never receives the null
// entry.
const char* PlayerArsenal::SoundOf(int weaponIndex) {
    return weaponIndex >= 1 && weaponIndex < kWeaponCount ? kSounds[weaponIndex] : "";
}

void PlayerArsenal::Register() {
    RegisterSounds();
    ObjectTemplates::Register(kBulletTemplate, [](Scene& scene, Transform* parent) {
        GameObject* o = Projectile(scene, parent, kBulletTemplate, 0.1f);
        auto* mover = o->AddComponent<PlayerBulletMover>();
        mover->Lifetime = 3;
        // Light body: the push of 80 flies it at 800 m/s.
        return o;
    });
    ObjectTemplates::Register(kMissileTemplate, [](Scene& scene, Transform* parent) {
        GameObject* o = Projectile(scene, parent, kMissileTemplate, 0.3f);
        auto* mover = o->AddComponent<MissileMover>();
        mover->Lifetime = 6;
        mover->damage = 40.0f;
        // Refers to the burst by template name, so it must match the name registered below.
        mover->collisionEffect = kMissileBurstTemplate;
        return o;
    });
    ObjectTemplates::Register(kMissileBurstTemplate, [](Scene& scene, Transform* parent) {
        return scene.CreateObject(kMissileBurstTemplate, parent);
    });
}

void PlayerArsenal::Arm(GameObject* robot) {
    if (!robot) return;
    // Only the bullet template is tested, so Register has to keep registering all of them
    // together.
    if (!ObjectTemplates::Has(kBulletTemplate)) Register();
    auto* inventory = robot->GetComponent<WeaponInventory>();
    if (!inventory) return;
    GunsClipSoundManagerPlayer* sounds = robot->GetComponent<GunsClipSoundManagerPlayer>();
    if (!sounds) sounds = robot->AddComponent<GunsClipSoundManagerPlayer>();
    if (!sounds->sound) sounds->sound = robot->AddComponent<AudioSource>();
    Ref<GunsClipSoundManagerPlayer> soundRef(sounds);
    // The sound follows the equipped firearm. The gatling model has no single barrel group to spin,
    // so its frontRotater stays unset.
    inventory->onSwitchHook = [soundRef](WeaponInventory&, int slot) {
        if (!soundRef) return;
        // Bare hands and the blade in slot 7 fall outside 1 to 4, so switching to them leaves the
        // last gun's sound settings in place.
        if (slot < 1 || slot >= kWeaponCount) return;
        soundRef->gunSound = kSounds[slot];
        // Set on every firearm switch, so leaving slot 3 for another gun clears the flag again.
        soundRef->isMiniGun = slot == kGatling;
    };
    if (!robot->GetComponent<PlayerWeaponInput>()) robot->AddComponent<PlayerWeaponInput>();
}

}  // namespace titan
