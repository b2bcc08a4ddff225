/*
 * Launches projectiles and finds what they hit by casting rays along their travel instead of
 * waiting for contacts. Ahead looks along the coming step and Behind along the distance already
 * covered; both hand their two end points to Cast. The class keeps no state, so a caller of Behind
 * has to remember its own starting point.
 */
#include "combat/ProjectileSweep.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace titan {

void ProjectileSweep::Launch(Component& mover, float speed) {
    if (auto* body = mover.GetComponent<Rigidbody>())
        body->AddForce(mover.transform()->forward() * speed, ForceMode::Impulse);
}

namespace {

// The largest extent on any axis over all the colliders, so extents of 0.1, 0.1 and 0.4 give 0.4.
// With no colliders it is 0 and the cast gets no margin.
float OwnReach(Component& mover) {
    float reach = 0.0f;
    for (Collider* own : mover.gameObject()->GetComponentsInChildren<Collider>()) {
        Vector3 extents = own->bounds().extents;
        reach = std::max(reach, std::max(extents.x, std::max(extents.y, extents.z)));
    }
    return reach;
}

bool Cast(Component& mover, const Vector3& from, const Vector3& to, float reach, RaycastHit& hit,
          bool hitTriggers) {
    Vector3 delta = to - from;
    float length = Mathf::Distance(to, from);
    // A projectile that has hardly moved has no usable direction, and dividing by a length near
    // zero would spoil it, so this counts as no hit.
    if (length <= 1e-5f) return false;
    Vector3 direction = delta / length;
    // Start behind the projectile's own extent, so a wall it already touches counts.
    Vector3 origin = from - direction * reach;
    // The ray runs from one reach behind the start to one reach past the end: travel 1.6 with
    // reach 0.2 casts 2.0. The first foreign hit is returned, so the result is the nearest only
    // while RaycastAll lists hits by distance.
    for (const RaycastHit& h :
         Physics::RaycastAll(origin, direction, length + 2.0f * reach, -1, hitTriggers)) {
        // The origin is pulled back into the projectile itself, so its own colliders can turn up
        // before the wall does.
        if (h.collider->transform()->IsChildOf(*mover.transform())) continue;
        hit = h;
        return true;
    }
    return false;
}

}  // namespace

Vector3 ProjectileSweep::Position(Component& mover) {
    if (auto* body = mover.GetComponent<Rigidbody>()) return body->position();
    return mover.transform()->position();
}

bool ProjectileSweep::Ahead(Component& mover, RaycastHit& hit, bool hitTriggers) {
    auto* body = mover.GetComponent<Rigidbody>();
    if (!body) return false;
    Vector3 from = body->position();
    return Cast(mover, from, from + body->velocity() * Time::fixedDeltaTime(), OwnReach(mover), hit,
                hitTriggers);
}

bool ProjectileSweep::Behind(Component& mover, const Vector3& from, RaycastHit& hit, bool hitTriggers) {
    return Cast(mover, from, Position(mover), OwnReach(mover), hit, hitTriggers);
}

void ProjectileSweep::Remove(Component& mover) {
    GameObject* object = mover.gameObject();
    object->SetActive(false);
    Object::Destroy(object);
}

}  // namespace titan
