#include "kits/shooter/MeleeWeapon.h"

#include <algorithm>
#include <vector>

#include "engine/core/ClassBinder.h"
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
        .Field("cooldown", &MeleeWeapon::cooldown);
}

bool MeleeWeapon::Attack() {
    if (!isActiveAndEnabled() || Time::time() < nextSwing_) return false;
    nextSwing_ = Time::time() + cooldown;
    GameObject* me = ownerObject();
    const Transform* body = me->transform();
    Vector3 center = body->position() + body->forward() * reach + Vec3::up * height;
    std::vector<GameObject*> struck;
    for (Collider* c : Physics::OverlapSphere(center, radius, hitMask, false)) {
        GameObject* o = c->gameObject();
        if (IsOwnPart(o->transform()) || std::find(struck.begin(), struck.end(), o) != struck.end()) continue;
        struck.push_back(o);
    }
    for (GameObject* o : struck) {
        HitInfo hit;
        hit.position = o->transform()->position();
        hit.normal = -body->forward();
        hit.damage = damage;
        hit.attacker = me;
        hit.target = o;
        hit.kind = HitKind::Melee;
        DeliverHit(hit);
    }
    lastHitCount_ = static_cast<int>(struck.size());
    return true;
}

}  // namespace titan
