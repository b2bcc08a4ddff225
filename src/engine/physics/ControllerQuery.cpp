#include "engine/physics/ControllerQuery.h"

#include <algorithm>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace titan {
using bt::FromBt;
using bt::ToBt;

namespace {

// Room kept between what a query can reach and the faces a cut-down box gains.
constexpr btScalar kClipPad = 0.5f;
// Boxes that would lose less than this on every side are used as they are.
constexpr btScalar kWorthClipping = 2.0f;

class CollectCallback : public btBroadphaseAabbCallback {
public:
    bool process(const btBroadphaseProxy* proxy) override {
        found.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
    std::vector<btCollisionObject*> found;
};

class SweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SweepCallback(const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), dir_((to - from).normalized()) {}

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        const btVector3 n = normalInWorld
                                ? r.m_hitNormalLocal
                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // A surface we are leaving or sliding along does not stop us.
        if (n.dot(dir_) >= -1e-4f) return m_closestHitFraction;
        part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
    }

    int part = -1;

private:
    btVector3 dir_;
};

class PenetrationCallback : public btCollisionWorld::ContactResultCallback {
public:
    explicit PenetrationCallback(const btCollisionObject* probe) : probe_(probe) {}

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        const btScalar depth = -cp.getDistance();
        if (depth <= 0.0f) return 0;
        // Bullet's normal points from object 1 towards object 0.
        const btVector3 n = w0->getCollisionObject() == probe_ ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        // Only what the pushes so far do not already cover: two triangles of one face, or a box
        // and a merged copy of it, would otherwise push twice as far.
        push += n * std::max<btScalar>(0.0f, depth - push.dot(n));
        return 0;
    }

    btVector3 push{0, 0, 0};

private:
    const btCollisionObject* probe_;
};

// The part of `box` (at `pose`) inside the world bounds lo..hi, as a smaller box at `clippedPose`;
// false when the box does not reach into them at all. Null `out` when cutting is not worth it.
bool Clip(const btBoxShape& box, const btTransform& pose, const btVector3& lo, const btVector3& hi,
          std::unique_ptr<btBoxShape>& out, btTransform& clippedPose) {
    const btVector3 half = box.getHalfExtentsWithMargin();
    const btMatrix3x3& basis = pose.getBasis();
    const btVector3 localCenter = pose.invXform((lo + hi) * 0.5f);
    const btVector3 extent = (hi - lo) * 0.5f;
    const btMatrix3x3 absBasis = basis.absolute();
    btVector3 a, b;
    bool worth = false;
    for (int i = 0; i < 3; ++i) {
        // The bounds' reach along the box's own axis i.
        const btScalar reach = absBasis.getColumn(i).dot(extent);
        a[i] = std::max(-half[i], localCenter[i] - reach);
        b[i] = std::min(half[i], localCenter[i] + reach);
        if (a[i] >= b[i]) return false;
        // Never thinner than twice the rounding, growing into the box: all of it is still solid.
        const btScalar least = std::min(half[i] * 2.0f, box.getMargin() * 4.0f + 0.1f);
        if (b[i] - a[i] < least) {
            a[i] = std::min(a[i], half[i] - least);
            b[i] = a[i] + least;
        }
        worth = worth || (half[i] - b[i] > kWorthClipping) || (a[i] + half[i] > kWorthClipping);
    }
    out.reset();
    if (!worth) return true;
    const btVector3 clippedHalf = (b - a) * 0.5f;
    out = std::make_unique<btBoxShape>(btVector3(0, 0, 0));
    out->setMargin(box.getMargin());
    out->setImplicitShapeDimensions(clippedHalf - btVector3(1, 1, 1) * box.getMargin());
    clippedPose = btTransform(basis, pose * ((a + b) * 0.5f));
    return true;
}

}  // namespace

ControllerQuery::ControllerQuery(const PhysicsWorld& world, const btCollisionObject* self, int layer)
    : world_(world), self_(self), layer_(layer) {}

std::vector<ControllerQuery::Nearby> ControllerQuery::Gather(const btVector3& lo, const btVector3& hi,
                                                             const btVector3& origin) const {
    CollectCallback collect;
    world_.dynamics().getBroadphase()->aabbTest(lo, hi, collect);
    std::vector<Nearby> nearby;
    for (btCollisionObject* object : collect.found) {
        if (object == self_) continue;
        const PhysicsBody* body = PhysicsWorld::BodyOf(object);
        if (!body || body->isTrigger() || Physics::GetIgnoreLayerCollision(layer_, body->layer())) continue;
        Nearby n;
        n.object = object;
        n.shape = object->getCollisionShape();
        n.pose = object->getWorldTransform();
        if (n.shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            btTransform clippedPose;
            if (!Clip(*static_cast<const btBoxShape*>(n.shape), n.pose, lo, hi, n.clipped, clippedPose))
                continue;
            if (n.clipped) {
                n.shape = n.clipped.get();
                n.pose = clippedPose;
            }
        }
        n.pose.setOrigin(n.pose.getOrigin() - origin);
        nearby.push_back(std::move(n));
    }
    return nearby;
}

bool ControllerQuery::Sweep(const btConvexShape& shape, const Vector3& from, const Vector3& to,
                            Hit& hit) const {
    const btVector3 origin = ToBt(from);
    const btTransform start(btMatrix3x3::getIdentity(), btVector3(0, 0, 0));
    const btTransform end(btMatrix3x3::getIdentity(), ToBt(to - from));
    btVector3 lo0, hi0, lo1, hi1;
    shape.getAabb(start, lo0, hi0);
    shape.getAabb(end, lo1, hi1);
    lo0.setMin(lo1);
    hi0.setMax(hi1);
    const btVector3 pad(kClipPad, kClipPad, kClipPad);
    const std::vector<Nearby> nearby = Gather(origin + lo0 - pad, origin + hi0 + pad, origin);
    SweepCallback cb(start.getOrigin(), end.getOrigin());
    for (const Nearby& n : nearby)
        btCollisionWorld::objectQuerySingle(&shape, start, end, n.object, n.shape, n.pose, cb, 0.0f);
    if (!cb.hasHit()) return false;
    hit.fraction = cb.m_closestHitFraction;
    hit.normal = FromBt(cb.m_hitNormalWorld.normalized());
    hit.point = FromBt(cb.m_hitPointWorld + origin);
    hit.object = cb.m_hitCollisionObject;
    hit.part = cb.part;
    return true;
}

Vector3 ControllerQuery::Penetration(const btConvexShape& shape, const Vector3& pos) const {
    const btVector3 origin = ToBt(pos);
    const btTransform at(btMatrix3x3::getIdentity(), btVector3(0, 0, 0));
    btVector3 lo, hi;
    shape.getAabb(at, lo, hi);
    const btVector3 pad(kClipPad, kClipPad, kClipPad);
    const std::vector<Nearby> nearby = Gather(origin + lo - pad, origin + hi + pad, origin);
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btConvexShape*>(&shape));
    probe.setWorldTransform(at);
    PenetrationCallback cb(&probe);
    for (const Nearby& n : nearby) {
        btCollisionObject other;
        other.setCollisionShape(const_cast<btCollisionShape*>(n.shape));
        other.setWorldTransform(n.pose);
        other.setUserPointer(n.object->getUserPointer());
        world_.dynamics().contactPairTest(&probe, &other, cb);
    }
    return FromBt(cb.push);
}

}  // namespace titan
