/*
 * Moves a thrown grenade by hand, without a rigid body, and deals its blast. Throw arms it; each
 * Update then ages the fuse and, unless the grenade rests, sweeps a ray along the frame's step to
 * find bounces. Explode gathers the colliders in range, asks Reaches about cover, sends one hit
 * per object, spawns the effect, calls the hook and destroys the grenade. Until Throw is called,
 * Update does nothing, so a grenade held in a hand does not burn down.
 */
#include "kits/shooter/Grenade.h"

#include <algorithm>

#include "engine/core/ClassBinder.h"
#include "engine/core/Mathf.h"
#include "engine/core/ObjectTemplates.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace titan {

TITAN_DEFINE_COMPONENT(Grenade)

void Grenade::Bind(ClassBinder<Grenade>& b) {
    b.Field("fuse", &Grenade::fuse)
        .Field("radius", &Grenade::radius)
        .Field("damage", &Grenade::damage)
        .Field("lineOfSight", &Grenade::lineOfSight)
        .Field("blastTemplate", &Grenade::blastTemplate)
        .ReadOnly("thrown", &Grenade::thrown)
        .ReadOnly("exploded", &Grenade::exploded)
        .Op("Explode", &Grenade::Explode);
}

void Grenade::Throw(const Vector3& velocity) {
    velocity_ = velocity;
    thrown_ = true;
    resting_ = false;
    age_ = 0.0f;
}

bool Grenade::IsThrowerPart(const Transform* t) const {
    const GameObject* o = thrower.get();
    return t && o && (t == o->transform() || t->IsChildOf(*o->transform()));
}

void Grenade::Update() {
    if (!thrown_ || exploded_) return;
    const float dt = Time::deltaTime();
    age_ += dt;
    // Tested before the resting check, so a grenade lying still goes off as well.
    if (age_ >= fuse) {
        Explode();
        return;
    }
    if (resting_) return;
    velocity_ += Physics::gravity() * dt;
    Vector3 from = transform()->position();
    Vector3 step = velocity_ * dt;
    float length = glm::length(step);
    // Also covers a frame of zero length; the division below needs a nonzero step.
    if (length < 1e-6f) return;
    // Sweeping the whole step keeps a fast grenade from passing through thin walls. The first
    // accepted hit is used, so this counts on nearest-first results.
    for (const RaycastHit& h : Physics::RaycastAll(from, step / length, length, hitMask)) {
        // The flight starts at the thrower's hand, so without this it would bounce off the thrower
        // or itself.
        if (IsThrowerPart(h.collider->transform()) || h.transform == transform()) continue;
        // Bounce off, losing most of the speed; come to rest once it barely moves.
        transform()->SetPosition(h.point + h.normal * 0.05f);
        // With the default bounce, 10 m/s becomes 3 and then 0.9, at which point it rests.
        velocity_ = glm::reflect(velocity_, h.normal) * bounce;
        if (glm::length(velocity_) < 1.0f) resting_ = true;
        return;
    }
    transform()->SetPosition(from + step);
}

// Casts one ray to the middle of the target's bounds. The grenade, the target with its children,
// and triggers do not count as cover; any other collider in hitMask does, including another
// character.
bool Grenade::Reaches(const Vector3& center, Collider& target) const {
    if (!lineOfSight) return true;
    Bounds box = target.bounds();
    for (const RaycastHit& h : Physics::RaycastAll(center, Mathf::Normalized(box.center - center),
                                                   Mathf::Distance(center, box.center), hitMask)) {
        const Transform* t = h.collider->transform();
        if (h.collider == &target || t == transform() || t->IsChildOf(*transform())) continue;
        if (t == target.transform() || t->IsChildOf(*target.transform())) continue;
        if (h.collider->isTrigger()) continue;
        return false;
    }
    return true;
}

void Grenade::Explode() {
    if (exploded_) return;
    // Set before any hit is sent, so a handler that calls Explode again returns at once.
    exploded_ = true;
    const Vector3 center = transform()->position();
    std::vector<GameObject*> hurt;
    for (Collider* c : Physics::OverlapSphere(center, radius, hitMask, false)) {
        GameObject* o = c->gameObject();
        if (o == gameObject() || std::find(hurt.begin(), hurt.end(), o) != hurt.end()) continue;
        // A shielded collider is not recorded, so another collider of the same object may still be
        // reached.
        if (!Reaches(center, *c)) continue;
        hurt.push_back(o);
        Bounds box = c->bounds();
        // The closest point of the bounds; a centre inside the box gives distance 0 and full
        // damage.
        Vector3 nearest = glm::clamp(center, box.min(), box.max());
        float distance = Mathf::Distance(center, nearest);
        HitInfo hit;
        hit.position = nearest;
        hit.normal = Mathf::Normalized(nearest - center);
        // With the defaults, a target 3.5 m away takes 120 * (1 - 0.5 * 0.5) = 90, and one at 7 m
        // takes 60.
        hit.damage = damage * (1.0f - 0.5f * Mathf::Clamp01(distance / std::max(radius, 1e-3f)));
        hit.attacker = thrower;
        hit.target = o;
        hit.kind = HitKind::Explosion;
        DeliverHit(hit);
    }
    if (!blastTemplate.empty() && ObjectTemplates::Has(blastTemplate))
        if (GameObject* blast = gameObject()->scene()->Instantiate(blastTemplate, center, kIdentityRotation))
            Destroy(blast, blastLifetime);
    if (onExplodeHook) onExplodeHook(*this, hurt);
    Destroy(gameObject());
}

}  // namespace titan
