/*
 * Holds the shared firing rules of a droid's weapon. A caller tests IsInRange, may aim with Seek,
 * and calls Fire, which starts the derived class's Firing sequence. Two separate locks guard Fire:
 * the cooldown, counted from lastFireTime, and isFiring, which the sequence has to clear itself.
 */
#include "actors/WeaponAI.h"

#include "actors/AISight.h"
#include "engine/anim/Animator.h"
#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace titan {

TITAN_DEFINE_COMPONENT(WeaponAI)

void WeaponAI::Bind(ClassBinder<WeaponAI>& b) {
    b.Field("weaponTransform", &WeaponAI::weaponTransform)
        .Field("cooldown", &WeaponAI::cooldown)
        .Field("seek", &WeaponAI::seek)
        .Field("seekSpeed", &WeaponAI::seekSpeed)
        .Field("seekMaxAngle", &WeaponAI::seekMaxAngle)
        .Field("animator", &WeaponAI::animator)
        .Field("rangeMax", &WeaponAI::rangeMax)
        .Field("rangeMin", &WeaponAI::rangeMin)
        .Field("fov", &WeaponAI::fov)
        .Field("isFiring", &WeaponAI::isFiring)
        .Field("lastFireTime", &WeaponAI::lastFireTime)
        .Op("CanFire", &WeaponAI::CanFire)
        .Op("IsCoolingDown", &WeaponAI::IsCoolingDown)
        .Op("Fire", &WeaponAI::Fire);
}

void WeaponAI::Awake() {
    if (!weaponTransform) weaponTransform = Ref<Transform>(transform());
    if (!animator) animator = Ref<Animator>(GetComponent<Animator>());
    // With a cooldown of 2 this is -2, so at time 0 the test 0 < -2 + 2 fails and the weapon is
    // ready.
    lastFireTime = -cooldown;
}

Transform* WeaponAI::Muzzle() const {
    return weaponTransform ? weaponTransform.get() : transform();
}

bool WeaponAI::IsInRange(const Collider* target) const {
    return target && AISight::InCone(*Muzzle(), target->bounds(), fov, rangeMin, rangeMax);
}

bool WeaponAI::IsCoolingDown() const {
    return Time::time() < lastFireTime + cooldown;
}

// Both marks are set before the sequence starts, so a sequence that clears isFiring at once is not
// overruled afterwards. A shot that runs longer than the cooldown still blocks the next one.
void WeaponAI::Fire() {
    if (IsCoolingDown() || !CanFire()) return;
    isFiring = true;
    lastFireTime = Time::time();
    if (Animator* anim = animator.get()) anim->SetTrigger("fire");
    StartSequence(Firing());
}

void WeaponAI::Seek(const Collider* target) {
    if (!seek || !target) return;
    Transform* weapon = Muzzle();
    const Vector3 to = target->bounds().center - weapon->position();
    // A target at the muzzle itself gives no direction to look in.
    if (glm::length(to) < 1e-5f) return;
    float pitch = Mathf::EulerAngles(Mathf::LookRotation(to)).x;
    // Pitch is read as 0 to 360, so a tilt the other way shows up just below 360. With a limit of
    // 45, a pitch of 60 becomes 45, 350 stays, and 300 becomes 315. Yaw and roll are then zeroed,
    // leaving the heading to the weapon's parent.
    if (pitch <= 180.0f)
        pitch = Mathf::Clamp(pitch, 0.0f, seekMaxAngle);
    else
        pitch = Mathf::Clamp(pitch, 360.0f - seekMaxAngle, 360.0f);
    weapon->SetLocalRotation(Mathf::Euler(pitch, 0.0f, 0.0f));
}

}  // namespace titan
