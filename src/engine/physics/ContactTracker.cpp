/*
 * Matches Bullet's manifolds against a map of known touching pairs and tells both sides what
 * changed. Update first stamps each pair it finds with the step number, then sorts the map into
 * exits, enters and stays, and calls components only after both walks are done. Run looks live
 * pairs up again before each side's call, because a callback may remove a collider and so reach
 * Forget, which ends that collider's pairs at once. Both paths go through SendTrigger or
 * SendCollision to Deliver, which picks the receiving components.
 */
#include "engine/physics/ContactTracker.h"

#include <btBulletDynamicsCommon.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace titan {
using bt::FromBt;

namespace {

// A contact this close counts as touching: resting bodies hover within Bullet's margins.
constexpr float kTouchDistance = 0.01f;

// Buffers for one delivery. Callbacks may cause deliveries of their own (a removal's Exit), so
// each nesting depth has its own, and none is allocated again once grown.
struct Scratch {
    std::vector<Ref<Component>> components;
    Collision collision;
    std::vector<ContactPoint> mirrored;
};

// Hands out buffers like a stack, one per nesting level and thread. A collision takes level 0 and
// its Deliver level 1; an Exit sent from inside that callback takes levels 2 and 3. The pool holds
// pointers, so a Scratch in use stays put when the pool grows.
class ScratchLease {
public:
    ScratchLease() {
        if (depth_ == pool_.size()) pool_.push_back(std::make_unique<Scratch>());
        scratch_ = pool_[depth_++].get();
    }
    ~ScratchLease() { --depth_; }
    ScratchLease(const ScratchLease&) = delete;
    ScratchLease& operator=(const ScratchLease&) = delete;
    Scratch& operator*() const { return *scratch_; }
    Scratch* operator->() const { return scratch_; }

private:
    Scratch* scratch_;
    static thread_local inline std::vector<std::unique_ptr<Scratch>> pool_;
    static thread_local inline size_t depth_ = 0;
};

// Every enabled component of the collider's object and, when different, of its body's object.
template <class Fn>
void Deliver(Collider& self, Rigidbody* body, Fn&& fn) {
    GameObject* targets[2] = {self.gameObject(), body ? body->gameObject() : nullptr};
    // A body on the collider's own object would otherwise make its components hear the event
    // twice.
    if (targets[1] == targets[0]) targets[1] = nullptr;
    for (GameObject* object : targets) {
        if (!object || !object->activeInHierarchy() || object->pendingDestroy()) continue;
        ScratchLease lease;
        std::vector<Ref<Component>>& components = lease->components;
        components.clear();
        // The list is copied before any call, since a callback may add or remove components while
        // it is being walked. Components added meanwhile miss this event.
        for (const auto& c : object->components())
            components.emplace_back(c.get());
        for (auto& ref : components) {
            Component* c = ref.get();
            // Checked just before each call, so a component disabled by an earlier callback is
            // skipped.
            if (c && c->awoken() && c->isActiveAndEnabled() && !c->pendingDestroy()) fn(*c);
        }
    }
}

Vector3 VelocityOf(const Rigidbody* rb, bool beforeStep) {
    if (!rb) return Vector3(0.0f);
    // After the step the solver has already changed the velocity: a body that hit a wall at 10 and
    // stopped would read 0. The stored velocity is used when known, the current one otherwise.
    if (beforeStep)
        if (const PhysicsBody* body = rb->body(); body && body->preStepKnown) return body->preStepVelocity;
    return rb->velocity();
}

// Phase is deduced because ContactTracker::Phase is private and cannot be named by this free
// function.
template <class Phase>
void SendTrigger(Phase phase, Collider& self, Rigidbody* selfBody, Collider& other) {
    Deliver(self, selfBody, [&](Component& c) {
        if (phase == Phase::Enter)
            c.OnTriggerEnter(other);
        else if (phase == Phase::Stay)
            c.OnTriggerStay(other);
        else
            c.OnTriggerExit(other);
    });
}

// `contacts` are seen from `self` unless `mirror`, when they are seen from `other`.
template <class Phase>
void SendCollision(Phase phase, Collider& self, Rigidbody* selfBody, Collider& other, Rigidbody* otherBody,
                   const std::vector<ContactPoint>& contacts, bool mirror, const Vector3& relativeVelocity) {
    ScratchLease lease;
    Collision& collision = lease->collision;
    collision.collider = &other;
    collision.rigidbody = otherBody;
    collision.gameObject = other.gameObject();
    collision.transform = otherBody ? otherBody->transform() : other.transform();
    // Copied before delivery: the source may belong to a pair that a callback erases.
    collision.contacts.assign(contacts.begin(), contacts.end());
    // For the second side a normal of (0, 1, 0) becomes (0, -1, 0) and the colliders trade places;
    // separation is the same from both sides.
    if (mirror)
        for (auto& p : collision.contacts) {
            p.normal = -p.normal;
            std::swap(p.thisCollider, p.otherCollider);
        }
    collision.relativeVelocity = relativeVelocity;
    Deliver(self, selfBody, [&](Component& c) {
        if (phase == Phase::Enter)
            c.OnCollisionEnter(collision);
        else if (phase == Phase::Stay)
            c.OnCollisionStay(collision);
        else
            c.OnCollisionExit(collision);
    });
}

const std::vector<ContactPoint> kNoContacts;

}  // namespace

ContactTracker::ContactTracker() = default;
ContactTracker::~ContactTracker() = default;

void ContactTracker::Update(btDispatcher& dispatcher) {
    // The first step is 1, so the default 0 in a pair's seen and rested never matches a real step.
    const uint64_t step = ++step_;
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const PhysicsBody* b0 = PhysicsWorld::BodyOf(m->getBody0());
        const PhysicsBody* b1 = PhysicsWorld::BodyOf(m->getBody1());
        if (!b0 || !b1) continue;
        const bool trigger = b0->isTrigger() || b1->isTrigger();
        // Controllers report their own touches through OnControllerColliderHit.
        if (!trigger &&
            (b0->kind == PhysicsBody::Kind::Controller || b1->kind == PhysicsBody::Kind::Controller))
            continue;
        // Bullet leaves the points of two resting bodies as they were: the pairs hold, silently.
        const bool resting = !trigger && b0->resting() && b1->resting();
        const Collider* lastA = nullptr;
        const Collider* lastB = nullptr;
        Pair* kept = nullptr;
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& p = m->getContactPoint(k);
            // A gap of 0.004 counts as touching for solid colliders but not for triggers, which
            // need zero or less.
            if (p.getDistance() > (trigger ? 0.0f : kTouchDistance)) continue;
            // A body can hold several colliders; the contact's index selects the one that was
            // touched.
            Collider* c0 = b0->ColliderAt(p.m_index0);
            Collider* c1 = b1->ColliderAt(p.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            // Ordering by id gives one key per pair whichever body Bullet lists first: ids 7 and 3
            // swap into the key {3, 7}, with a being 3.
            const bool swap = c1->instanceId() < c0->instanceId();
            Collider* a = swap ? c1 : c0;
            Collider* b = swap ? c0 : c1;
            const Key key{a->instanceId(), b->instanceId()};
            if (resting) {
                if (a != lastA || b != lastB) {  // one lookup per pair, not per point
                    lastA = a;
                    lastB = b;
                    auto it = pairs_.find(key);
                    // Null when the pair is unknown or already stamped seen this step. A new touch
                    // with four points therefore misses once, and all four points take the normal
                    // path below.
                    kept = it != pairs_.end() && it->second.seen != step ? &it->second : nullptr;
                }
                if (kept) {
                    // Spares the pair from the exit pass without listing it for a Stay; its
                    // earlier contacts remain.
                    kept->rested = step;
                    continue;
                }
                // A new touch (static geometry moved onto a sleeper) still enters.
            }
            auto [it, inserted] = pairs_.try_emplace(key);
            Pair& pair = it->second;
            if (inserted) {
                pair.a = a;
                pair.b = b;
                pair.trigger = trigger;
            }
            // The pair's first point this step clears the previous step's points; later ones add
            // to them.
            if (pair.seen != step) {
                pair.seen = step;
                pair.contacts.clear();
            }
            if (trigger) continue;
            ContactPoint cp;
            // The point on a's own surface: after a swap, a belongs to body 1, which Bullet calls
            // B.
            cp.point = FromBt(swap ? p.getPositionWorldOnB() : p.getPositionWorldOnA());
            // Bullet's normal points from body 1 towards body 0.
            const Vector3 n = FromBt(p.m_normalWorldOnB);
            // The stored normal must point towards a, so it is reversed when a belongs to body 1.
            cp.normal = swap ? -n : n;
            cp.separation = p.getDistance();
            cp.thisCollider = a;
            cp.otherCollider = b;
            pair.contacts.push_back(cp);
        }
    }

    // In key order, as each list is delivered.
    std::vector<Ended> exits = std::move(exits_);
    std::vector<Key> enters = std::move(enters_), stays = std::move(stays_);
    exits.clear();
    enters.clear();
    stays.clear();
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        Pair& p = it->second;
        // A pair touching in steps 5 and 6, resting in 7 and gone in 8 gives Enter, Stay, nothing,
        // Exit.
        if (p.seen == step) {
            (p.fresh ? enters : stays).push_back(it->first);
            p.fresh = false;
        } else if (p.rested != step) {
            // The entry is erased before any callback runs, so what its Exit needs is copied out,
            // including which sides had their Enter.
            exits.push_back({p.a, p.b, p.trigger, p.enteredA, p.enteredB});
            it = pairs_.erase(it);
            continue;
        }
        ++it;
    }

    // Exits go first, so a component that leaves one collider and meets another in the same step
    // hears them in that order. Enters and stays are held as keys, since callbacks may erase map
    // entries.
    for (auto& e : exits)
        Run(Phase::Exit, {}, e);
    for (const Key& key : enters)
        Run(Phase::Enter, key, {});
    for (const Key& key : stays)
        Run(Phase::Stay, key, {});
    exits_ = std::move(exits);
    enters_ = std::move(enters);
    stays_ = std::move(stays);
}

// Callbacks may disable, move or destroy anything: every delivery re-checks that the pair is
// still there and both colliders are still in a world.
void ContactTracker::Run(Phase phase, const Key& key, const Ended& ended) {
    // An Exit takes everything from ended, as its pair has left the map; the other phases read the
    // live pair by key.
    Ref<Collider> refA = ended.a, refB = ended.b;
    bool trigger = ended.trigger;
    if (phase != Phase::Exit) {
        auto it = pairs_.find(key);
        if (it == pairs_.end()) return;
        refA = it->second.a;
        refB = it->second.b;
        trigger = it->second.trigger;
    }
    Collider* a = refA.get();
    Collider* b = refB.get();
    if (!a || !b) return;
    if (phase != Phase::Exit && (!a->world() || !b->world())) return;
    for (int side = 0; side < 2; ++side) {
        Collider* self = side == 0 ? a : b;
        Collider* other = side == 0 ? b : a;
        const std::vector<ContactPoint>* contacts = &kNoContacts;
        if (phase != Phase::Exit) {
            // Looked up again for each side, because the first side's callback may have removed
            // the pair.
            auto it = pairs_.find(key);
            if (it == pairs_.end() || !self->world() || !other->world()) return;
            bool& entered = side == 0 ? it->second.enteredA : it->second.enteredB;
            // Set before the call, so that if this side's callback disables the other collider,
            // Forget sees the flag and sends the matching Exit. The other side, not yet told, gets
            // neither call.
            if (phase == Phase::Enter) entered = true;
            // A stay never reaches a side whose enter was skipped.
            if (phase == Phase::Stay && !entered) continue;
            contacts = &it->second.contacts;
        } else if (!(side == 0 ? ended.enteredA : ended.enteredB) || !self->world()) {
            // An Exit goes only to a side that had its Enter and is still in a world.
            continue;
        }
        Rigidbody* selfBody = self->attachedRigidbody();
        Rigidbody* otherBody = other->attachedRigidbody();
        if (trigger) {
            SendTrigger(phase, *self, selfBody, *other);
        } else {
            const bool beforeStep = phase == Phase::Enter;
            // With the other side still and the receiver moving at -10 along an axis, this gives
            // +10.
            const Vector3 rel = VelocityOf(otherBody, beforeStep) - VelocityOf(selfBody, beforeStep);
            // Contacts are stored as seen from a, so b's delivery has them mirrored.
            SendCollision(phase, *self, selfBody, *other, otherBody, *contacts, side == 1, rel);
        }
    }
}

void ContactTracker::Forget(Collider& removed, Rigidbody* removedBody) {
    // Pairs are collected and erased before any callback, so a nested removal or a pending Enter
    // or Stay in Run no longer finds them, and no Exit is sent twice.
    std::vector<Ended> gone;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        const Pair& p = it->second;
        if (p.a.get() == &removed || p.b.get() == &removed) {
            gone.push_back({p.a, p.b, p.trigger, p.enteredA, p.enteredB});
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
    for (Ended& p : gone) {
        const bool removedIsA = p.a.get() == &removed;
        Collider* survivor = removedIsA ? p.b.get() : p.a.get();
        const bool entered = removedIsA ? p.enteredB : p.enteredA;
        // A survivor that never had its Enter, or has left its world as well, is owed no Exit.
        if (!survivor || !entered || !survivor->world()) continue;
        Rigidbody* survivorBody = survivor->attachedRigidbody();
        if (p.trigger) {
            SendTrigger(Phase::Exit, *survivor, survivorBody, removed);
        } else {
            // An Exit uses current velocities. The removed side's body comes from the caller,
            // while the survivor's is asked for here.
            const Vector3 rel = VelocityOf(removedBody, false) - VelocityOf(survivorBody, false);
            SendCollision(Phase::Exit, *survivor, survivorBody, removed, removedBody, kNoContacts, false,
                          rel);
        }
    }
}

}  // namespace titan
