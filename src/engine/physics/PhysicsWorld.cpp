/*
 * Keeps Bullet's collision world in step with scene transforms. A PhysicsBody ties one Bullet
 * object to its colliders: a compound for a rigid body, a single object for a static collider,
 * trigger or controller, or a merged batch. Attaching and detaching colliders creates, rebuilds or
 * deletes these bodies, and the Bullet user pointer leads back to them. Step pushes transforms in,
 * simulates, writes poses back and then updates contacts, in that order. Queries use two lazily
 * refreshed caches, a tree of static bodies and a list of the others, which are marked stale as
 * bodies come, go or move.
 */
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsQuery.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/StaticGeometryBatch.h"
#include "engine/physics/StaticTree.h"

namespace titan {
using bt::FromBt;
using bt::ToBt;

namespace {

// The layer matrix and the trigger rules decide which pairs exist at all; Bullet's 16-bit groups
// cannot hold 32 layers.
class LayerFilter : public btOverlapFilterCallback {
public:
    // Bullet asks this as two bounding boxes begin to overlap and keeps the pair if it is
    // accepted. Both bodies must therefore be fully filled in before their objects join the world.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* a = PhysicsWorld::BodyOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        auto* b = PhysicsWorld::BodyOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        if (!a || !b) return true;
        // The null check matters: two plain static colliders both have no rigidbody and must not
        // count as parts of one. Triggers carry the rigidbody they ride on, so they ignore its own
        // colliders.
        if (a->rigidbody && a->rigidbody == b->rigidbody) return false;
        if (a->kind == PhysicsBody::Kind::Controller && b->kind == PhysicsBody::Kind::Controller)
            return false;
        const bool trigger = a->isTrigger() || b->isTrigger();
        if (trigger) {
            if (!a->hasBody() && !b->hasBody()) return false;
            // Both sides are asked, since each may be a trigger with its own rules; a non-trigger
            // agrees to everything here.
            if (!a->TriggerMeets(*b) || !b->TriggerMeets(*a)) return false;
        } else if (!a->dynamic() && !b->dynamic()) {
            return false;
        }
        return Physics::GetIgnoreLayerCollision(a->layer(), b->layer()) == false;
    }
};

// Bullet skips pairs of two static or kinematic objects; a trigger must still see a kinematic body
// or a character controller.
class PhysicsDispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        // One trigger in the pair is enough, hence the OR of the flags. Pairs that should not
        // exist were already refused by LayerFilter.
        if ((a->getCollisionFlags() | b->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE)
            return true;
        return btCollisionDispatcher::needsCollision(a, b);
    }
};

btTransform FramePose(const Collider& c) {
    return bt::Pose(c.framePosition(), c.frameRotation());
}

// The transform's version moved on: was it a real move? Setting the same pose again is not one
// (it must not wake a sleeping body). Takes the new matrix and version either way.
bool Moved(PhysicsBody& body, const Transform& t) {
    // Recorded even if the matrix proves equal, so the same version is not compared again next
    // step.
    body.syncedVersion = t.version();
    const Matrix4& m = t.localToWorldMatrix();
    bool same = true;
    for (int i = 0; i < 4 && same; ++i)
        same = m[i] == body.synced[i];
    if (same) return false;
    body.synced = m;
    return true;
}

// Unity-style drag (v /= 1 + drag * dt each step) as Bullet's per-second damping.
float DampingFor(float drag, float dt) {
    if (drag <= 0.0f || dt <= 0.0f) return 0.0f;
    // Bullet multiplies velocity by (1 - damping)^dt, so the per-step factor is raised to 1/dt to
    // cancel that. With drag 1 and dt 0.02 the factor is 1/1.02 = 0.980, its 50th power is about
    // 0.372, and the damping is about 0.628. The result depends on dt, which is why Step rebuilds
    // bodies when dt changes.
    const float perStep = 1.0f / (1.0f + drag * dt);
    return std::clamp(1.0f - std::pow(perStep, 1.0f / dt), 0.0f, 1.0f);
}

}  // namespace

// Member order matters: the world keeps pointers to the four objects declared above it, so they
// must be built earlier and destroyed later.
struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config;
    PhysicsDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    LayerFilter filter;
    // Shared shape for rigid bodies without colliders, as Bullet needs some shape on each object.
    btEmptyShape empty;
    Impl() {
        world.getPairCache()->setOverlapFilterCallback(&filter);
        // Static objects are refreshed by hand when they move; thousands of buildings stay put.
        world.setForceUpdateAllAabbs(false);
    }
};

// [SECTION] PhysicsBody

bool PhysicsBody::dynamic() const {
    // Bullet counts zero mass as static, and BuildRigid gives kinematic bodies mass 0, so neither
    // passes as dynamic.
    if (kind != Kind::Rigid || !object) return false;
    return !object->isStaticOrKinematicObject();
}

// True for static bodies and for dynamic ones that Bullet has put to sleep. A kinematic body is
// not resting even while it stands still, because it can be moved at any step.
bool PhysicsBody::resting() const {
    if (isStatic()) return true;
    return kind == Kind::Rigid && object && !object->isStaticOrKinematicObject() && !object->isActive();
}

// One side's opinion only: a body that is not a trigger, or has lost its collider, accepts the
// other. LayerFilter asks both ways round.
bool PhysicsBody::TriggerMeets(const PhysicsBody& other) const {
    if (kind != Kind::Trigger || colliders.empty() || !colliders[0]) return true;
    const Collider& c = *colliders[0];
    if (other.isStatic() && !c.triggerMeetsStatic()) return false;
    if (other.isTrigger() && !c.triggerMeetsTriggers()) return false;
    return LayerMask::Contains(c.triggerLayers(), other.layer());
}

// Turns the part index of a Bullet hit into a collider. For a batch it is a triangle index, looked
// up through triangleOwner; for a rigid body it is the compound child, which matches because
// BuildRigid adds children in the order of the list. A batch can yield null, either for an index
// out of range or for a merged collider that was since detached; other kinds fall back to the
// first collider.
Collider* PhysicsBody::ColliderAt(int part) const {
    if (colliders.empty()) return nullptr;
    if (kind == Kind::Batch) {
        if (part < 0 || part >= static_cast<int>(triangleOwner.size())) return nullptr;
        return colliders[triangleOwner[part]];
    }
    if (kind == Kind::Rigid && part >= 0 && part < static_cast<int>(colliders.size())) return colliders[part];
    return colliders[0];
}

int PhysicsBody::layer() const {
    // The rigidbody's own object decides for the whole compound, whatever layers its child
    // colliders have. A trigger riding on a body skips this and uses its collider's layer.
    if (kind == Kind::Rigid && rigidbody) return rigidbody->gameObject()->layer();
    // Batches may hold null slots, so the first collider still present gives the layer.
    for (Collider* c : colliders)
        if (c) return c->gameObject()->layer();
    return 0;
}

// [SECTION] World

PhysicsWorld::PhysicsWorld()
    : impl_(std::make_unique<Impl>()),
      contacts_(std::make_unique<ContactTracker>()),
      staticTree_(std::make_unique<StaticTree>()) {
    SetGravity(Physics::gravity());
}

PhysicsWorld::~PhysicsWorld() {
    // Objects that outlive the scene (moved to the persistent scene) must not point here.
    contacts_->Clear();
    for (auto& b : bodies_) {
        // Trigger bodies also point at a rigidbody, but only the Rigid body owns that link and may
        // reset it.
        if (b->rigidbody && b->kind == PhysicsBody::Kind::Rigid) {
            b->rigidbody->SetWorld({}, nullptr, nullptr);
        }
        for (Collider* c : b->colliders)
            if (c) {
                c->SetWorld({}, nullptr);
                c->SetBody({}, nullptr);
            }
        // Bullet holds raw pointers, so objects leave its world before bodies_ frees them. Its
        // dynamics world passes rigid bodies on to removeRigidBody.
        if (b->object) impl_->world.removeCollisionObject(b->object.get());
    }
    bodies_.clear();
}

btDiscreteDynamicsWorld& PhysicsWorld::dynamics() const {
    return impl_->world;
}

// Works because each Bullet object made here gets its PhysicsBody as user pointer before it joins
// the world.
PhysicsBody* PhysicsWorld::BodyOf(const btCollisionObject* object) {
    return object ? static_cast<PhysicsBody*>(object->getUserPointer()) : nullptr;
}

void PhysicsWorld::SetGravity(const Vector3& g) {
    impl_->world.setGravity(ToBt(g));
}

// The returned reference stays valid while the list grows or is reordered, since the bodies live
// on the heap and only their pointers move. index must match the slot, because DeleteBody relies
// on it.
PhysicsBody& PhysicsWorld::NewBody() {
    movingStale_ = true;
    bodies_.push_back(std::make_unique<PhysicsBody>());
    bodies_.back()->index = bodies_.size() - 1;
    return *bodies_.back();
}

// Takes the object out of Bullet, then frees the body, so the reference is dead afterwards.
// Callers must clear the colliders' links to it and must not be looping over bodies_, whose order
// changes here.
void PhysicsWorld::DeleteBody(PhysicsBody& body) {
    movingStale_ = true;
    if (body.isStatic()) {
        // One that came and went before any query never reached the tree.
        if (body.inTree)
            treeChanged_ = true;
        else
            --staticPending_;
    }
    if (body.object) {
        if (auto* rb = btRigidBody::upcast(body.object.get()))
            impl_->world.removeRigidBody(rb);
        else
            impl_->world.removeCollisionObject(body.object.get());
    }
    // Swap with the last entry and pop, so nothing else shifts. Deleting index 1 of four bodies
    // moves the one at index 3 into slot 1 and updates its index to 1.
    const size_t i = body.index;
    std::swap(bodies_[i], bodies_.back());
    bodies_[i]->index = i;
    bodies_.pop_back();
}

// Climbs from the collider's own object to the nearest ancestor whose Rigidbody is in this world
// and has a body. One that is being removed has already lost its world, so the search passes over
// it to the next one up.
Rigidbody* PhysicsWorld::FindBody(const Collider& collider) const {
    for (GameObject* o = collider.gameObject(); o; o = o->parentObject())
        if (auto* rb = o->GetComponent<Rigidbody>(); rb && rb->world() == this && rb->body()) return rb;
    return nullptr;
}

// [SECTION] Colliders

void PhysicsWorld::AddCollider(Collider& collider) {
    // Being in any world, this one included, makes the call a no-op; a collider must be removed
    // before it can change worlds.
    if (collider.world()) return;
    collider.SetWorld({}, this);
    AttachCollider(collider);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    if (collider.world() != this) return;
    // Read before DetachCollider cuts the link to the body; the contact tracker is given both.
    Rigidbody* rb = collider.attachedRigidbody();
    DetachCollider(collider);
    collider.SetWorld({}, nullptr);
    contacts_->Forget(collider, rb);
}

// Detaching and attaching again also lets the collider change kind, for example from static to
// trigger, or join a different body after its parent changed. The contact tracker is not told, so
// contacts survive. Merged colliders are left alone because their triangles are frozen in the
// batch.
void PhysicsWorld::RefreshCollider(Collider& collider) {
    if (collider.world() != this || collider.merged()) return;
    DetachCollider(collider);
    AttachCollider(collider, true);
}

void PhysicsWorld::AttachCollider(Collider& collider, bool rebuildShape) {
    collider.PrepareAttach({}, rebuildShape);
    // The order of the tests decides the kind. Controllers and triggers get an object of their own
    // even below a Rigidbody; only solid colliders become part of its compound.
    if (dynamic_cast<CharacterController*>(&collider)) {
        CreateSingle(collider, PhysicsBody::Kind::Controller);
    } else if (collider.isTrigger()) {
        CreateSingle(collider, PhysicsBody::Kind::Trigger);
    } else if (Rigidbody* rb = FindBody(collider)) {
        rb->body()->colliders.push_back(&collider);
        // Rebuilding the compound also sets the collider's link to the body.
        BuildRigid(*rb->body());
    } else {
        CreateSingle(collider, PhysicsBody::Kind::Static);
    }
}

// Undoes AttachCollider according to the kind of body: a batch keeps its shape, a rigid body is
// rebuilt without the collider, and a single-collider body is deleted. A collider without a body
// is left as it is.
void PhysicsWorld::DetachCollider(Collider& collider) {
    PhysicsBody* body = collider.body();
    collider.SetBody({}, nullptr);
    if (!body) return;
    if (body->kind == PhysicsBody::Kind::Batch) {
        // The slot is blanked and not erased, because triangleOwner stores indices into this list
        // and erasing would shift the owners of later triangles.
        std::replace(body->colliders.begin(), body->colliders.end(), &collider,
                     static_cast<Collider*>(nullptr));
    } else if (body->kind == PhysicsBody::Kind::Rigid) {
        std::erase(body->colliders, &collider);
        BuildRigid(*body);
    } else {
        DeleteBody(*body);
    }
}

// Builds the Bullet object for a collider that is not part of a compound. The groups do not decide
// which pairs form, as LayerFilter takes the place of Bullet's own group test.
void PhysicsWorld::CreateSingle(Collider& collider, PhysicsBodyKind kind) {
    PhysicsBody& body = NewBody();
    body.kind = kind;
    body.colliders = {&collider};
    std::unique_ptr<btCollisionObject> object;
    int group = btBroadphaseProxy::StaticFilter;
    if (kind == PhysicsBody::Kind::Trigger) {
        object = std::make_unique<btGhostObject>();
        object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // A trigger stays separate but remembers the body it rides on, so LayerFilter can skip
        // that body's own colliders.
        body.rigidbody = FindBody(collider);
        group = btBroadphaseProxy::SensorTrigger;
    } else {
        object = std::make_unique<btCollisionObject>();
        if (kind == PhysicsBody::Kind::Controller) {
            object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
            // Keeps the controller from falling asleep, so Bullet goes on refreshing its bounds
            // although forced updates are off.
            object->setActivationState(DISABLE_DEACTIVATION);
            group = btBroadphaseProxy::CharacterFilter;
        }
    }
    object->setCollisionShape(collider.shape());
    object->setWorldTransform(FramePose(collider));
    object->setUserPointer(&body);
    // Remembering the current pose keeps the next sync from taking it for a move.
    body.synced = collider.transform()->localToWorldMatrix();
    body.syncedVersion = collider.transform()->version();
    // Stored before the object joins the world, because adding it can already run LayerFilter,
    // which reads the body.
    body.object = std::move(object);
    // Marks the static tree as stale until the next rebuild; DeleteBody takes the count back if
    // the body goes before that.
    if (kind == PhysicsBody::Kind::Static) ++staticPending_;
    impl_->world.addCollisionObject(body.object.get(), group, btBroadphaseProxy::AllFilter);
    collider.SetBody({}, &body);
}

// [SECTION] Rigid bodies

void PhysicsWorld::AddRigidbody(Rigidbody& rb) {
    if (rb.world()) return;
    PhysicsBody& body = NewBody();
    body.kind = PhysicsBody::Kind::Rigid;
    body.rigidbody = &rb;
    // Must come before the loop below: FindBody accepts only rigidbodies that already have a world
    // and a body.
    rb.SetWorld({}, this, &body);
    const Transform* t = rb.transform();
    // Created once and kept across rebuilds; BuildRigid only updates the pose inside it.
    body.motion = std::make_unique<btDefaultMotionState>(bt::Pose(t->position(), t->rotation()));

    // Claim the colliders below that have no nearer body; move riding triggers onto this body.
    for (Collider* c : rb.gameObject()->GetComponentsInChildren<Collider>(false)) {
        // A collider whose nearest body is another Rigidbody further down stays with that one.
        if (c->world() != this || FindBody(*c) != &rb) continue;
        if (c->body() && c->body()->kind == PhysicsBody::Kind::Trigger) {
            c->body()->rigidbody = &rb;
            continue;
        }
        if (c->merged() || dynamic_cast<CharacterController*>(c)) continue;
        // Deletes the collider's static body, or rebuilds the outer rigid body that held it until
        // now. BuildRigid then runs once for the new body, after all claims.
        DetachCollider(*c);
        body.colliders.push_back(c);
    }
    BuildRigid(body);
}

void PhysicsWorld::RemoveRigidbody(Rigidbody& rb) {
    if (rb.world() != this || !rb.body()) return;
    PhysicsBody* body = rb.body();
    // Saved on the component so that BuildRigid can start from it if the body is added again, when
    // no old Bullet object exists to read from.
    if (auto* handle = rb.handle())
        rb.KeepVelocity({}, FromBt(handle->getLinearVelocity()), FromBt(handle->getAngularVelocity()));
    // A copy, since the body and its list are gone before the colliders are attached again.
    std::vector<Collider*> orphans = body->colliders;
    // Must precede the AttachCollider calls, or FindBody would hand the colliders back to the body
    // being removed. They now join an outer Rigidbody or become static.
    rb.SetWorld({}, nullptr, nullptr);
    for (Collider* c : orphans)
        c->SetBody({}, nullptr);
    body->colliders.clear();
    DeleteBody(*body);
    for (Collider* c : orphans)
        AttachCollider(*c);
    // Riding triggers were not in the collider list. They would keep a pointer to the removed
    // rigidbody, so each looks for its nearest one again.
    for (auto& b : bodies_)
        if (b->kind == PhysicsBody::Kind::Trigger && b->rigidbody == &rb)
            b->rigidbody = FindBody(*b->colliders[0]);
}

void PhysicsWorld::RefreshRigidbody(Rigidbody& rb) {
    if (rb.world() == this && rb.body()) BuildRigid(*rb.body());
}

// Creates the Bullet body from scratch out of the component's settings and the current collider
// list; any change to shape, mass or flags goes through here. The PhysicsBody itself stays, so
// pointers to it remain valid, while pointers to the old btRigidBody do not.
void PhysicsWorld::BuildRigid(PhysicsBody& body) {
    Rigidbody& rb = *body.rigidbody;
    Vector3 velocity = rb.keptVelocity(), angular = rb.keptAngularVelocity();
    // An existing Bullet body has the up-to-date velocity and overrides the kept one. It must
    // leave the world before the compound it uses is replaced below.
    if (auto* old = body.object ? btRigidBody::upcast(body.object.get()) : nullptr) {
        velocity = FromBt(old->getLinearVelocity());
        angular = FromBt(old->getAngularVelocity());
        impl_->world.removeRigidBody(old);
    }
    const Transform* t = rb.transform();
    const btTransform pose = bt::Pose(t->position(), t->rotation());
    const btTransform inverse = pose.inverse();
    body.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(body.colliders.size()));
    for (Collider* c : body.colliders) {
        // Children are stored relative to the body. With the body at x = 10 and a collider frame
        // at x = 12, both unrotated, the child sits at x = 2.
        body.compound->addChildShape(inverse * FramePose(*c), c->shape());
        c->SetBody({}, &body);
    }
    btCollisionShape* shape = body.colliders.empty() ? static_cast<btCollisionShape*>(&impl_->empty)
                                                     : static_cast<btCollisionShape*>(body.compound.get());
    const float mass = rb.isKinematic() ? 0.0f : rb.mass();
    btVector3 inertia(0, 0, 0);
    if (mass > 0.0f) {
        // Without colliders there is no shape to derive inertia from, so it gets that of a solid
        // sphere of radius 0.5, 0.4 * m * 0.25: mass 10 gives 1 on each axis. Zero inertia would
        // keep the body from turning under torque.
        if (body.colliders.empty())
            inertia = btVector3(1, 1, 1) * (0.4f * mass * 0.25f);
        else
            body.compound->calculateLocalInertia(mass, inertia);
    }
    // The Bullet constructor takes its start pose from the motion state, so this must be current
    // first.
    body.motion->setWorldTransform(pose);
    btRigidBody::btRigidBodyConstructionInfo info(mass, body.motion.get(), shape, inertia);
    auto handle = std::make_unique<btRigidBody>(info);
    handle->setUserPointer(&body);
    int flags = handle->getFlags();
    // Without this flag, adding the body and the setGravity call in each Step would give it world
    // gravity again.
    if (!rb.useGravity()) flags |= BT_DISABLE_WORLD_GRAVITY;
    handle->setFlags(flags);
    if (rb.isKinematic()) {
        handle->setCollisionFlags(handle->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Bullet does not read the motion state of a sleeping kinematic body, so it must stay
        // awake to follow its targets.
        handle->setActivationState(DISABLE_DEACTIVATION);
    } else {
        handle->setLinearVelocity(ToBt(velocity));
        handle->setAngularVelocity(ToBt(angular));
    }
    handle->setDamping(DampingFor(rb.drag(), dt_), DampingFor(rb.angularDrag(), dt_));
    const int c = rb.constraints();
    // A factor of 0 on an axis cancels motion along it, so a set freeze bit maps to 0.
    handle->setLinearFactor(
        btVector3(c & kFreezePositionX ? 0 : 1, c & kFreezePositionY ? 0 : 1, c & kFreezePositionZ ? 0 : 1));
    handle->setAngularFactor(
        btVector3(c & kFreezeRotationX ? 0 : 1, c & kFreezeRotationY ? 0 : 1, c & kFreezeRotationZ ? 0 : 1));
    // The body must own the new object before addRigidBody, since LayerFilter can run during that
    // call and asks the body whether it is dynamic.
    body.object = std::move(handle);
    body.synced = t->localToWorldMatrix();
    body.syncedVersion = t->version();
    auto* added = btRigidBody::upcast(body.object.get());
    impl_->world.addRigidBody(
        added, rb.isKinematic() ? btBroadphaseProxy::KinematicFilter : btBroadphaseProxy::DefaultFilter,
        btBroadphaseProxy::AllFilter);
    if (!rb.useGravity()) added->setGravity(btVector3(0, 0, 0));
}

// [SECTION] Static batches

int PhysicsWorld::MergeStatic(const std::vector<Collider*>& colliders) {
    std::vector<Collider*> picked;
    for (Collider* c : colliders) {
        // Takes only plain static colliders of this world; null entries, merged ones, triggers and
        // those in a compound are skipped without an error.
        if (!c || c->world() != this || c->merged() || c->isTrigger() || !c->body() ||
            !StaticGeometryBatch::CanMerge(*c) || c->body()->kind != PhysicsBody::Kind::Static)
            continue;
        picked.push_back(c);
    }
    if (picked.empty()) return 0;
    PhysicsBody& body = NewBody();
    body.kind = PhysicsBody::Kind::Batch;
    // Counted before the build, so that DeleteBody can take it back on the failure path.
    ++staticPending_;
    body.ownedShape = StaticGeometryBatch::Build(picked, body.triangleOwner, body.mergedBoxes);
    // Marks the merged colliders that are also stored as exact box volumes; owner is an index into
    // picked.
    body.solidOwner.assign(picked.size(), false);
    for (const BoxVolume& b : body.mergedBoxes)
        body.solidOwner[b.owner] = true;
    // The colliders have not been detached yet, so on failure they simply keep their own static
    // bodies.
    if (!body.ownedShape) {
        DeleteBody(body);
        return 0;
    }
    for (Collider* c : picked) {
        // Deletes the collider's single static body; the batch then takes its place, with the last
        // argument marking the collider as merged.
        DetachCollider(*c);
        c->SetBody({}, &body, true);
    }
    body.colliders = std::move(picked);
    // No pose is set, so the object keeps Bullet's identity transform and the merged shape is
    // taken as world space.
    body.object = std::make_unique<btCollisionObject>();
    body.object->setCollisionShape(body.ownedShape.get());
    body.object->setUserPointer(&body);
    impl_->world.addCollisionObject(body.object.get(), btBroadphaseProxy::StaticFilter,
                                    btBroadphaseProxy::AllFilter);
    // DeleteBody above may have reordered the list; the batch's own index is still right.
    return static_cast<int>(body.colliders.size());
}

// [SECTION] Static tree

const StaticTree& PhysicsWorld::staticTree() const {
    // Several static changes between two queries cost one rebuild, paid by the next query. This
    // const call can therefore write the cached state.
    if (treeChanged_ || staticPending_ > 0) RebuildStaticTree();
    return *staticTree_;
}

const std::vector<PhysicsBody*>& PhysicsWorld::movingBodies() const {
    if (movingStale_) {
        // Bodies come and go with every shot; this list is cheap, the tree is not.
        movingStale_ = false;
        moving_.clear();
        // The raw pointers last until a body is deleted, and DeleteBody marks the list stale.
        for (const auto& body : bodies_)
            if (body->object && !body->isStatic()) moving_.push_back(body.get());
    }
    return moving_;
}

// Rebuilds the tree from all static bodies that have a Bullet object, and marks them as inTree so
// that later moves or deletions make it stale.
void PhysicsWorld::RebuildStaticTree() const {
    treeChanged_ = false;
    staticPending_ = 0;
    ++staticTreeBuilds_;
    std::vector<StaticTree::Entry> entries;
    for (const auto& bodyPtr : bodies_) {
        PhysicsBody& body = *bodyPtr;
        if (!body.object || !body.isStatic()) continue;
        body.inTree = true;
        if (body.kind == PhysicsBody::Kind::Batch) {
            // Each merged box gets an entry of its own, so a query can test it apart from the
            // triangle mesh.
            for (const BoxVolume& b : body.mergedBoxes) {
                StaticTree::Entry e{b.lo, b.hi, &body, true, b};
                entries.push_back(e);
            }
            // If some colliders did not become boxes, the whole mesh is entered as well: a batch
            // of 10 colliders with 4 boxes gives 5 entries. Detached colliders leave null slots,
            // so the size still counts them.
            if (body.mergedBoxes.size() == body.colliders.size()) continue;  // boxes only
        }
        StaticTree::Entry e;
        btVector3 lo, hi;
        const btCollisionShape* shape = body.object->getCollisionShape();
        const btTransform& pose = body.object->getWorldTransform();
        shape->getAabb(pose, lo, hi);
        e.lo = FromBt(lo);
        e.hi = FromBt(hi);
        e.body = &body;
        // The type check makes the cast below valid. A single box is stored as an oriented volume,
        // and its bounds replace those taken from Bullet.
        if (body.kind == PhysicsBody::Kind::Static && shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            const auto* box = static_cast<const btBoxShape*>(shape);
            glm::mat3 basis;
            for (int c = 0; c < 3; ++c)
                basis[c] = FromBt(pose.getBasis().getColumn(c));
            e.solidBox = true;
            // Bullet keeps a box's half extents reduced by the collision margin; this getter adds
            // it back to give the full size.
            e.box = BoxVolume::Make(FromBt(pose.getOrigin()), basis, FromBt(box->getHalfExtentsWithMargin()));
            e.lo = e.box.lo;
            e.hi = e.box.hi;
        }
        entries.push_back(e);
    }
    staticTree_->Build(std::move(entries));
}

// [SECTION] Stepping

void PhysicsWorld::SyncFromTransforms() {
    // A scale change rebuilds the shape, which may reorder the list: collect first.
    std::vector<Collider*> rescaled;
    for (auto& bodyPtr : bodies_) {
        PhysicsBody& body = *bodyPtr;
        // Batches are frozen in place, so their colliders' transforms are not followed.
        if (body.kind == PhysicsBody::Kind::Batch) continue;
        if (body.kind == PhysicsBody::Kind::Rigid) {
            Rigidbody& rb = *body.rigidbody;
            auto* handle = btRigidBody::upcast(body.object.get());
            const Transform* t = rb.transform();
            if (t->version() != body.syncedVersion && Moved(body, *t)) {
                const btTransform pose = bt::Pose(t->position(), t->rotation());
                handle->setWorldTransform(pose);
                // Bullet derives a kinematic body's velocity from the gap between this transform
                // and the motion state. Setting both to the new pose makes the move a teleport,
                // without a burst of speed that would push other bodies.
                handle->setInterpolationWorldTransform(pose);
                body.motion->setWorldTransform(pose);
                if (!rb.isKinematic()) handle->activate(true);
                impl_->world.updateSingleAabb(handle);
            }
            Vector3 movePosition;
            Quaternion moveRotation;
            if (rb.TakeMoveTarget({}, movePosition, moveRotation)) {
                const btTransform target = bt::Pose(movePosition, moveRotation);
                if (rb.isKinematic()) {
                    body.motion->setWorldTransform(target);  // Bullet derives the sweep's velocity
                } else {
                    // A dynamic body jumps to the target and keeps its velocity. This comes after
                    // the transform sync, so a pending target wins over a pose set by hand.
                    handle->setWorldTransform(target);
                    handle->setInterpolationWorldTransform(target);
                    handle->activate(true);
                }
            }
            rb.ApplyPendingBeforeStep(dt_);
            // Read after ApplyPendingBeforeStep, so it includes any velocity change made there but
            // nothing from the coming simulation step.
            body.preStepVelocity = FromBt(handle->getLinearVelocity());
            body.preStepKnown = true;
            for (Collider* c : body.colliders)
                if (c->ParentChanged()) rescaled.push_back(c);
            continue;
        }
        // Static, trigger and controller bodies hold exactly one collider.
        Collider& c = *body.colliders[0];
        // Checked before the pose, as a new parent can mean a different Rigidbody even if the
        // collider stays in place.
        if (c.ParentChanged()) {
            rescaled.push_back(&c);
            continue;
        }
        if (c.transform()->version() == body.syncedVersion || !Moved(body, *c.transform())) continue;
        if (c.ScaleChanged()) {
            rescaled.push_back(&c);
            continue;
        }
        body.object->setWorldTransform(FramePose(c));
        // Needed because forced updates are off and Bullet would leave the bounds of an inactive
        // object at the old place.
        impl_->world.updateSingleAabb(body.object.get());
        // A static body that is not yet in the tree is already counted in staticPending_.
        if (body.kind == PhysicsBody::Kind::Static && body.inTree) treeChanged_ = true;
    }
    for (Collider* c : rescaled)
        RefreshCollider(*c);
}

void PhysicsWorld::WriteBack() {
    for (auto& bodyPtr : bodies_) {
        PhysicsBody& body = *bodyPtr;
        if (body.kind != PhysicsBody::Kind::Rigid) continue;
        auto* handle = btRigidBody::upcast(body.object.get());
        const bool kinematic = body.rigidbody->isKinematic();
        // Sleeping bodies have not moved, and writing the same pose would only raise the
        // transform's version.
        if (!kinematic && !handle->isActive()) continue;
        Transform* t = body.rigidbody->transform();
        btTransform pose = handle->getWorldTransform();
        // The motion state holds the target set by a pending move, and Bullet does not write to it
        // for kinematic bodies.
        if (kinematic) body.motion->getWorldTransform(pose);
        const Vector3 p = FromBt(pose.getOrigin());
        const Quaternion q = FromBt(pose.getRotation());
        if (kinematic && p == t->position() && q == t->rotation()) continue;
        t->SetPositionAndRotation(p, q);
        // Remembers the pose just written, so the next sync does not mistake it for a move by hand
        // and wake or teleport the body.
        body.synced = t->localToWorldMatrix();
        body.syncedVersion = t->version();
    }
}

void PhysicsWorld::Step(float dt) {
    if (dt <= 0.0f) return;
    // Damping is worked out from dt, so a new step length means rebuilding the rigid bodies.
    // BuildRigid carries velocities over and does not touch the list being walked.
    if (dt != dt_) {
        dt_ = dt;
        for (auto& b : bodies_)
            if (b->kind == PhysicsBody::Kind::Rigid) BuildRigid(*b);
    }
    // Read again each step, so a change to the shared setting takes effect without notifying the
    // world.
    impl_->world.setGravity(ToBt(Physics::gravity()));
    SyncFromTransforms();  // also records each body's velocity before the step
    // Zero substeps makes Bullet take a single step of exactly dt, with no leftover time carried
    // over and no interpolated poses.
    impl_->world.stepSimulation(dt, 0, dt);
    WriteBack();
    // Runs last, so contact callbacks see the new transforms and no loop over bodies_ is under way
    // if they add or remove objects.
    contacts_->Update(impl_->dispatcher);
}

}  // namespace titan

namespace titan {

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                           float maxDistance, int layerMask, bool hitTriggers) const {
    return PhysicsQuery::Raycast(*this, origin, direction, hit, maxDistance, layerMask, hitTriggers);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, int layerMask, bool hitTriggers) const {
    return PhysicsQuery::RaycastAll(*this, origin, direction, maxDistance, layerMask, hitTriggers);
}

void PhysicsWorld::OverlapSphere(const Vector3& center, float radius, int layerMask, bool hitTriggers,
                                 std::vector<Collider*>& out) const {
    PhysicsQuery::OverlapSphere(*this, center, radius, layerMask, hitTriggers, out);
}

}  // namespace titan
