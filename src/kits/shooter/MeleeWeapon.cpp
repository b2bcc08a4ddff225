/*
 * Runs a melee swing: a cooldown, a strike and an optional pivot animation. Attack strikes in one
 * of two ways: with a strike volume it switches that object on for the length of the swing,
 * otherwise HitAround hits everything in a sphere at once. Update animates the pivot and calls
 * EndSwing when time is up; OnDisable does the same for a swing cut short. EndSwing switches the
 * volume off and restores the pivot's rest rotation.
 */
#include "kits/shooter/MeleeWeapon.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "kits/shooter/HitInfo.h"

namespace titan {

TITAN_DEFINE_COMPONENT(MeleeWeapon)

void MeleeWeapon::Bind(ClassBinder<MeleeWeapon>& b) {
    b.Field("damage", &MeleeWeapon::damage)
        .Field("reach", &MeleeWeapon::reach)
        .Field("radius", &MeleeWeapon::radius)
        .Field("cooldown", &MeleeWeapon::cooldown)
        .Field("strikeTime", &MeleeWeapon::strikeTime)
        .ReadOnly("swinging", &MeleeWeapon::swinging);
}

void MeleeWeapon::Start() {
    // Off until the first attack, so that touching it beforehand does not count as a strike.
    if (GameObject* volume = strikeVolume.get()) volume->SetActive(false);
}

bool MeleeWeapon::Attack() {
    if (!isActiveAndEnabled() || Time::time() < nextSwing_) return false;
    // Counted from the start of the swing, not its end.
    nextSwing_ = Time::time() + cooldown;
    if (onSwingHook) onSwingHook(*this);
    // The rest pose is taken once. If the cooldown is shorter than the swing, a later attack would
    // otherwise store a half-turned pivot as its rest.
    if (Transform* pivot = swingPivot.get(); pivot && !restTaken_) {
        pivotRest_ = pivot->localRotation();
        restTaken_ = true;
    }
    swingStart_ = Time::time();
    // The minimum length keeps Update from dividing by zero when strikeTime is 0.
    swingEnd_ = swingStart_ + std::max(strikeTime, 0.01f);
    if (GameObject* volume = strikeVolume.get()) {
        // Off and on again, so a target already inside counts as a fresh entry.
        volume->SetActive(false);
        volume->SetActive(true);
        lastHitCount_ = 0;
    } else {
        HitAround();
    }
    return true;
}

void MeleeWeapon::HitAround() {
    GameObject* me = ownerObject();
    const Transform* body = me->transform();
    // With forward along +z and a reach of 1.5, the sphere sits 1.5 m ahead of the owner's origin,
    // raised by `height`.
    Vector3 center = body->position() + body->forward() * reach + Vec3::up * height;
    std::vector<GameObject*> struck;
    for (Collider* c : Physics::OverlapSphere(center, radius, hitMask, false)) {
        GameObject* o = c->gameObject();
        // An object with several colliders is struck once.
        if (IsOwnPart(o->transform()) || std::find(struck.begin(), struck.end(), o) != struck.end()) continue;
        struck.push_back(o);
    }
    // Hits go out after the search is finished, so handlers do not run while the overlap results
    // are being walked.
    for (GameObject* o : struck) {
        HitInfo hit;
        hit.position = o->transform()->position();
        // Points back towards the attacker.
        hit.normal = -body->forward();
        hit.damage = damage;
        hit.attacker = me;
        hit.target = o;
        hit.kind = HitKind::Melee;
        DeliverHit(hit);
    }
    lastHitCount_ = static_cast<int>(struck.size());
}

void MeleeWeapon::Update() {
    if (!swinging()) return;
    const float now = Time::time();
    if (now >= swingEnd_) {
        EndSwing();
        return;
    }
    if (Transform* pivot = swingPivot.get()) {
        // Out and back: a sine arc over the swing.
        const float t = (now - swingStart_) / (swingEnd_ - swingStart_);
        // Zero at both ends and the full swingAngle halfway; a quarter of the way in it is about
        // 71% of it.
        const float angle = swingAngle * std::sin(t * Mathf::kPi);
        // Built from the stored rest rotation each frame, so the turns do not add up.
        pivot->SetLocalRotation(pivotRest_ * Mathf::Euler(angle, 0.0f, 0.0f));
    }
}

void MeleeWeapon::OnDisable() {
    // Ends the swing here so that the volume is not left on, nor the pivot tilted, if the weapon
    // is disabled midway.
    if (swinging()) EndSwing();
}

void MeleeWeapon::EndSwing() {
    swingEnd_ = 0.0f;
    if (GameObject* volume = strikeVolume.get()) volume->SetActive(false);
    if (Transform* pivot = swingPivot.get(); pivot && restTaken_) pivot->SetLocalRotation(pivotRest_);
}

}  // namespace titan
