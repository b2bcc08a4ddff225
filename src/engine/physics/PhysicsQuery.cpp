/*
 * Answers ray and sphere queries in two passes over a PhysicsWorld: first the moving bodies,
 * culled by their broadphase bounds, then the static tree. Tree entries marked as solid boxes are
 * tested by their own box volume; the rest go through Bullet, which reports to RayCallback or
 * SphereCallback. Both callbacks map the part that was hit to its collider and apply the same
 * Accepts filter. Rays must pass PrepareRay first, because the later steps rely on a unit
 * direction and a positive length capped at kMaxRayLength.
 */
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
#include "engine/physics/StaticTree.h"

namespace titan {
using bt::FromBt;
using bt::ToBt;

namespace {

// A null collider is a normal input here, since a batch keeps a null entry for each collider
// removed from it. The null test must stay first because the later tests dereference c.
bool Accepts(const Collider* c, int mask, bool hitTriggers) {
    return c && c->world() && LayerMask::Contains(mask, c->gameObject()->layer()) &&
           (hitTriggers || !c->isTrigger());
}

RaycastHit MakeHit(Collider* c, const Vector3& point, const Vector3& normal, float distance) {
    RaycastHit h;
    h.point = point;
    h.normal = normal;
    h.distance = distance;
    h.collider = c;
    h.rigidbody = c->attachedRigidbody();
    // A collider attached to a rigidbody reports the body's transform; h.collider still tells
    // which part of the body was hit.
    h.transform = h.rigidbody ? h.rigidbody->transform() : c->transform();
    return h;
}

class RayCallback : public btCollisionWorld::RayResultCallback {
public:
    RayCallback(const Vector3& origin, const Vector3& dir, float length, int mask, bool triggers, bool all)
        : origin_(origin), dir_(dir), length_(length), mask_(mask), triggers_(triggers), all_(all) {}

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        const PhysicsBody* body = PhysicsWorld::BodyOf(r.m_collisionObject);
        const int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        // A merged box answers through its solid volume, not its triangles.
        if (body && body->kind == PhysicsBody::Kind::Batch && part >= 0 &&
            part < static_cast<int>(body->triangleOwner.size()) &&
            body->solidOwner[body->triangleOwner[part]])
            return m_closestHitFraction;
        Collider* c = body ? body->ColliderAt(part) : nullptr;
        // Returning the unchanged fraction drops the hit without shortening the ray, so a filtered
        // collider never hides one behind it.
        if (!Accepts(c, mask_, triggers_)) return m_closestHitFraction;
        btVector3 n = normalInWorld
                          ? r.m_hitNormalLocal
                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // A zero normal is passed on as it is, since normalizing it would divide by zero.
        if (n.length2() > 0) n.normalize();
        return Add(c, r.m_hitFraction, FromBt(n));
    }

    // A hit at `fraction` of the ray; returns the fraction that still counts.
    float Add(Collider* c, float fraction, const Vector3& normal) {
        // Fractions are relative to the whole ray: 0.25 of a ray of length 20 is a distance of 5.
        const float distance = fraction * length_;
        // When collecting all hits, m_closestHitFraction is left alone, so neither Bullet nor the
        // tree walk is cut short. One collider can be hit several times, for example on several
        // triangles of a mesh, and only its nearest hit stays.
        if (all_) {
            RaycastHit hit = MakeHit(c, origin_ + dir_ * distance, normal, distance);
            auto [it, inserted] = nearest.try_emplace(c, hit);
            if (!inserted && hit.distance < it->second.distance) it->second = hit;
            return m_closestHitFraction;
        }
        if (fraction > m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = fraction;
        best = MakeHit(c, origin_ + dir_ * distance, normal, distance);
        return fraction;
    }

    bool accepts(const Collider* c) const { return Accepts(c, mask_, triggers_); }
    bool triggers() const { return triggers_; }

    // Filled only when a single hit is wanted; a null collider in it means that nothing was hit.
    RaycastHit best;
    std::unordered_map<Collider*, RaycastHit> nearest;

private:
    Vector3 origin_, dir_;
    float length_;
    int mask_;
    bool triggers_, all_;
};

bool Overlaps(const btVector3& lo, const btVector3& hi, const Vector3& qlo, const Vector3& qhi) {
    // Bounds that merely touch count as overlapping. A ray along one axis needs this, because its
    // own bounds have no thickness on the other two.
    return lo.x() <= qhi.x && lo.y() <= qhi.y && lo.z() <= qhi.z && qlo.x <= hi.x() && qlo.y <= hi.y() &&
           qlo.z <= hi.z();
}

// Bullet's broadphase visits every object along a ray and cannot stop at the nearest hit, so rays
// walk our own static tree (nearest first, clipped by the best hit so far) and test the few
// moving bodies by their bounds.
void CastRay(const PhysicsWorld& world, const Vector3& origin, const Vector3& dir, float length,
             RayCallback& cb) {
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    btTransform fromPose(btQuaternion::getIdentity(), from), toPose(btQuaternion::getIdentity(), to);
    const Vector3 rayLo = glm::min(origin, origin + dir * length),
                  rayHi = glm::max(origin, origin + dir * length);
    auto bulletTest = [&](const PhysicsBody& body) {
        btCollisionObject* object = body.object.get();
        btCollisionWorld::rayTestSingle(fromPose, toPose, object, object->getCollisionShape(),
                                        object->getWorldTransform(), cb);
    };
    // Moving bodies go first so that a hit on one already shortens the tree walk: with length 100
    // and a hit at fraction 0.3, the tree is searched only up to 30. Layers are not checked here
    // but in the callback.
    for (const PhysicsBody* moving : world.movingBodies()) {
        const PhysicsBody& body = *moving;
        if (!body.object) continue;
        if (body.isTrigger() && !cb.triggers()) continue;
        const btBroadphaseProxy* proxy = body.object->getBroadphaseHandle();
        if (!proxy || !Overlaps(proxy->m_aabbMin, proxy->m_aabbMax, rayLo, rayHi)) continue;
        bulletTest(body);
    }
    world.staticTree().Ray(
        origin, dir, length * cb.m_closestHitFraction, [&](const StaticTree::Entry& e, float maxT) -> float {
            if (!e.solidBox) {
                bulletTest(*e.body);
            } else {
                // In a batch, box.owner picks the merged collider this box came from; a body that
                // is not a batch uses its first collider.
                Collider* c = e.body->kind == PhysicsBody::Kind::Batch ? e.body->colliders[e.box.owner]
                                                                       : e.body->colliders[0];
                float t;
                Vector3 n;
                // Add does not filter, and MakeHit dereferences the collider, so accepts has to
                // come before it. The box gives a distance t, while Add expects a fraction of the
                // ray.
                if (e.box.Raycast(origin, dir, maxT, t, n) && cb.accepts(c)) cb.Add(c, t / length, n);
            }
            // The returned distance limits the rest of the walk. It shrinks with each nearer hit
            // in single mode and stays at maxT when all hits are collected.
            return std::min(maxT, length * cb.m_closestHitFraction);
        });
}

bool PrepareRay(const Vector3& direction, float maxDistance, Vector3& dir, float& length) {
    if (!(maxDistance >= 0.0f)) return false;  // negative or NaN
    const float d = glm::length(direction);
    // Rejects a zero or nearly zero direction as well as NaN and infinite ones, none of which can
    // be scaled to unit length.
    if (!(d > 1e-12f) || !std::isfinite(d)) return false;
    dir = direction / d;
    // The cap matters for the default infinite distance: multiplying it by a zero direction
    // component would make the ray's end point NaN. A maximum distance of zero passes the first
    // test and is rejected on the next line, which also keeps t / length in CastRay from dividing
    // by zero.
    length = std::min(maxDistance, PhysicsQuery::kMaxRayLength);
    return length > 0.0f;
}

class SphereCallback : public btCollisionWorld::ContactResultCallback {
public:
    SphereCallback(const btCollisionObject* query, int mask, bool triggers, std::vector<Collider*>& out)
        : query_(query), mask_(mask), triggers_(triggers), out_(out) {}

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet can also report points that are close but still apart; only touching or
        // overlapping ones count.
        if (cp.getDistance() > 0.0f) return 0;
        // The query sphere may be on either side of the pair, so the other object and its part
        // index must both be taken from the opposite side.
        const bool queryIsFirst = w0->getCollisionObject() == query_;
        const btCollisionObject* other = queryIsFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        const PhysicsBody* body = PhysicsWorld::BodyOf(other);
        const int part = queryIsFirst ? index1 : index0;
        // Merged boxes are answered by their solid volumes.
        if (body && body->kind == PhysicsBody::Kind::Batch && part >= 0 &&
            part < static_cast<int>(body->triangleOwner.size()) &&
            body->solidOwner[body->triangleOwner[part]])
            return 0;
        Add(body ? body->ColliderAt(part) : nullptr);
        return 0;
    }

    void Add(Collider* c) {
        // One collider can produce many contacts, so seen_ lets it into the list once. Entries are
        // appended, and what out_ already held is neither cleared nor compared.
        if (Accepts(c, mask_, triggers_) && seen_.insert(c).second) out_.push_back(c);
    }
    bool accepts(const Collider* c) const { return Accepts(c, mask_, triggers_); }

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
    CastRay(world, origin, dir, length, cb);
    // On a miss the caller's hit is left untouched.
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
    CastRay(world, origin, dir, length, cb);
    std::vector<RaycastHit> hits;
    hits.reserve(cb.nearest.size());
    for (auto& [c, h] : cb.nearest)
        hits.push_back(h);
    // The map has no useful order, so the nearest-first order comes from this sort alone; hits at
    // equal distance may come in either order.
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

void PhysicsQuery::OverlapSphere(const PhysicsWorld& world, const Vector3& center, float radius,
                                 int layerMask, bool hitTriggers, std::vector<Collider*>& out) {
    // One NaN or infinite coordinate makes the sum non-finite, so a single test covers all three.
    if (!(radius >= 0.0f) || !std::isfinite(radius) || !std::isfinite(center.x + center.y + center.z)) return;
    // Radius zero is allowed and acts as a point query; Bullet then gets a sphere of 0.0001, while
    // the bounds and the solid boxes use the radius as given.
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject query;
    query.setCollisionShape(&sphere);
    query.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    SphereCallback cb(&query, layerMask, hitTriggers, out);
    btCollisionWorld& bullet = world.dynamics();
    // Bounds first (our static tree, the moving bodies' broadphase boxes), then one exact test each.
    const Vector3 lo = center - Vector3(radius), hi = center + Vector3(radius);
    for (const PhysicsBody* moving : world.movingBodies()) {
        const PhysicsBody& body = *moving;
        if (!body.object) continue;
        if (body.isTrigger() && !hitTriggers) continue;
        const btBroadphaseProxy* proxy = body.object->getBroadphaseHandle();
        if (proxy && Overlaps(proxy->m_aabbMin, proxy->m_aabbMax, lo, hi))
            bullet.contactPairTest(&query, body.object.get(), cb);
    }
    world.staticTree().Overlap(lo, hi, [&](const StaticTree::Entry& e) {
        if (!e.solidBox) {
            bullet.contactPairTest(&query, e.body->object.get(), cb);
            return;
        }
        Collider* c =
            e.body->kind == PhysicsBody::Kind::Batch ? e.body->colliders[e.box.owner] : e.body->colliders[0];
        // The cheap filter runs before the geometry test and also stops null entries of a batch.
        if (cb.accepts(c) && e.box.OverlapsSphere(center, radius)) cb.Add(c);
    });
}

}  // namespace titan
