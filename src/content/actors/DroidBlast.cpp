/*
 * Deals its damage once, in Start, to the health owners the overlap query finds round its
 * position, then schedules its own object for removal after lifeTime. The amount is the same at
 * any distance within the radius.
 */
#include "content/actors/DroidBlast.h"

#include <algorithm>
#include <vector>

#include "actors/DamageInfo.h"
#include "actors/HealthInterface.h"
#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "world/WorldTags.h"

namespace titan {

TITAN_DEFINE_COMPONENT(DroidBlast)

void DroidBlast::Bind(ClassBinder<DroidBlast>& b) {
    b.Field("radius", &DroidBlast::radius)
        .Field("damage", &DroidBlast::damage)
        .Field("lifeTime", &DroidBlast::lifeTime);
}

void DroidBlast::Start() {
    const Vector3 at = transform()->position();
    std::vector<GameObject*> struck;
    for (Collider* c : Physics::OverlapSphere(at, radius, -1, false)) {
        Rigidbody* body = c->attachedRigidbody();
        GameObject* owner = body ? body->gameObject() : c->gameObject();
        // Droids do not hurt each other; a body with several colliders is hurt once.
        if (owner->CompareTag(WorldTags::kDroidEnemy)) continue;
        if (std::find(struck.begin(), struck.end(), owner) != struck.end()) continue;
        HealthInterface* health = c->gameObject()->GetComponent<HealthInterface>();
        if (!health) health = owner->GetComponent<HealthInterface>();
        if (!health) continue;
        // Recorded only once a health is found, so a collider without one does not keep a later
        // collider of the same body from being hurt.
        struck.push_back(owner);
        Vector3 direction = owner->transform()->position() - at;
        // An owner standing right at the centre keeps the near-zero vector, as normalizing a zero
        // one would divide by zero.
        if (glm::length(direction) > 1e-4f) direction = glm::normalize(direction);
        DamageInfo hit(DamageType::Explosion, damage, direction);
        hit.point = at;
        health->OnDamage(hit);
    }
    Object::Destroy(gameObject(), lifeTime);
}

}  // namespace titan
