#include "engine/physics/PhysicsQuery.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace titan {
using bt::FromBt;
using bt::ToBt;

namespace {

bool Accepts(const Collider* c, int mask, bool hitTriggers) {
    return c && c->world() && LayerMask::Contains(mask, c->gameObject()->layer()) &&
           (hitTriggers || !c->isTrigger());
}

bool ProxyAccepted(btBroadphaseProxy* proxy, bool hitTriggers) {
    const PhysicsBody* body = PhysicsWorld::BodyOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
    return body && (hitTriggers || !body->isTrigger());
}

RaycastHit MakeHit(Collider* c, const Vector3& point, const Vector3& normal, float distance) {
    RaycastHit h;
    h.point = point;
    h.normal = normal;
    h.distance = distance;
    h.collider = c;
    h.rigidbody = c->attachedRigidbody();
    h.transform = h.rigidbody ? h.rigidbody->transform() : c->transform();
    return h;
}

class RayCallback : public btCollisionWorld::RayResultCallback {
public:
    RayCallback(const Vector3& origin, const Vector3& dir, float length, int mask, bool triggers, bool all)
        : origin_(origin), dir_(dir), length_(length), mask_(mask), triggers_(triggers), all_(all) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return ProxyAccepted(proxy, triggers_); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        const PhysicsBody* body = PhysicsWorld::BodyOf(r.m_collisionObject);
        const int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = body ? body->ColliderAt(part) : nullptr;
        if (!Accepts(c, mask_, triggers_)) return m_closestHitFraction;
        btVector3 n = normalInWorld
                          ? r.m_hitNormalLocal
                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (n.length2() > 0) n.normalize();
        const float distance = r.m_hitFraction * length_;
        RaycastHit hit = MakeHit(c, origin_ + dir_ * distance, FromBt(n), distance);
        m_collisionObject = r.m_collisionObject;
        if (all_) {
            auto [it, inserted] = nearest.try_emplace(c, hit);
            if (!inserted && hit.distance < it->second.distance) it->second = hit;
            return m_closestHitFraction;
        }
        m_closestHitFraction = r.m_hitFraction;
        best = hit;
        return r.m_hitFraction;
    }

    RaycastHit best;
    std::unordered_map<Collider*, RaycastHit> nearest;

private:
    Vector3 origin_, dir_;
    float length_;
    int mask_;
    bool triggers_, all_;
};

bool PrepareRay(const Vector3& direction, float maxDistance, Vector3& dir, float& length) {
    if (!(maxDistance >= 0.0f)) return false;  // negative or NaN
    const float d = glm::length(direction);
    if (!(d > 1e-12f) || !std::isfinite(d)) return false;
    dir = direction / d;
    length = std::min(maxDistance, PhysicsQuery::kMaxRayLength);
    return length > 0.0f;
}

class SphereCallback : public btCollisionWorld::ContactResultCallback {
public:
    SphereCallback(const btCollisionObject* query, int mask, bool triggers, std::vector<Collider*>& out)
        : query_(query), mask_(mask), triggers_(triggers), out_(out) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return ProxyAccepted(proxy, triggers_); }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (cp.getDistance() > 0.0f) return 0;
        const bool queryIsFirst = w0->getCollisionObject() == query_;
        const btCollisionObject* other = queryIsFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        const PhysicsBody* body = PhysicsWorld::BodyOf(other);
        Collider* c = body ? body->ColliderAt(queryIsFirst ? index1 : index0) : nullptr;
        if (Accepts(c, mask_, triggers_) && seen_.insert(c).second) out_.push_back(c);
        return 0;
    }

private:
    const btCollisionObject* query_;
    int mask_;
    bool triggers_;
    std::vector<Collider*>& out_;
    std::unordered_set<Collider*> seen_;
};

}  // namespace

bool PhysicsQuery::Raycast(const PhysicsWorld& world, const Vector3& origin, const Vector3& direction,
                           RaycastHit& hit, float maxDistance, int layerMask, bool hitTriggers) {
    Vector3 dir;
    float length;
    if (!PrepareRay(direction, maxDistance, dir, length)) return false;
    RayCallback cb(origin, dir, length, layerMask, hitTriggers, false);
    world.dynamics().rayTest(ToBt(origin), ToBt(origin + dir * length), cb);
    if (!cb.best.collider) return false;
    hit = cb.best;
    return true;
}

std::vector<RaycastHit> PhysicsQuery::RaycastAll(const PhysicsWorld& world, const Vector3& origin,
                                                 const Vector3& direction, float maxDistance, int layerMask,
                                                 bool hitTriggers) {
    Vector3 dir;
    float length;
    if (!PrepareRay(direction, maxDistance, dir, length)) return {};
    RayCallback cb(origin, dir, length, layerMask, hitTriggers, true);
    world.dynamics().rayTest(ToBt(origin), ToBt(origin + dir * length), cb);
    std::vector<RaycastHit> hits;
    hits.reserve(cb.nearest.size());
    for (auto& [c, h] : cb.nearest)
        hits.push_back(h);
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

void PhysicsQuery::OverlapSphere(const PhysicsWorld& world, const Vector3& center, float radius,
                                 int layerMask, bool hitTriggers, std::vector<Collider*>& out) {
    if (!(radius >= 0.0f) || !std::isfinite(radius)) return;
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject query;
    query.setCollisionShape(&sphere);
    query.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    SphereCallback cb(&query, layerMask, hitTriggers, out);
    world.dynamics().contactTest(&query, cb);
}

}  // namespace titan
