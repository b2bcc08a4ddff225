#include "engine/physics/ContactTracker.h"

#include <btBulletDynamicsCommon.h>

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

enum class Phase { Enter, Stay, Exit };

// A contact this close counts as touching: resting bodies hover within Bullet's margins.
constexpr float kTouchDistance = 0.01f;

// Every enabled component of the collider's object and, when different, of its body's object.
template <class Fn>
void Deliver(Collider& self, Rigidbody* body, Fn&& fn) {
    GameObject* targets[2] = {self.gameObject(), body ? body->gameObject() : nullptr};
    if (targets[1] == targets[0]) targets[1] = nullptr;
    for (GameObject* object : targets) {
        if (!object || !object->activeInHierarchy() || object->pendingDestroy()) continue;
        std::vector<Ref<Component>> components;
        for (const auto& c : object->components())
            components.emplace_back(c.get());
        for (auto& ref : components) {
            Component* c = ref.get();
            if (c && c->awoken() && c->isActiveAndEnabled() && !c->pendingDestroy()) fn(*c);
        }
    }
}

Vector3 VelocityOf(const Rigidbody* rb, const std::unordered_map<const Rigidbody*, Vector3>* before) {
    if (!rb) return Vector3(0.0f);
    if (before)
        if (auto it = before->find(rb); it != before->end()) return it->second;
    return rb->velocity();
}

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

void SendCollision(Phase phase, Collider& self, Rigidbody* selfBody, Collider& other, Rigidbody* otherBody,
                   std::vector<ContactPoint> contacts, const Vector3& relativeVelocity) {
    Collision collision;
    collision.collider = &other;
    collision.rigidbody = otherBody;
    collision.gameObject = other.gameObject();
    collision.transform = otherBody ? otherBody->transform() : other.transform();
    collision.contacts = std::move(contacts);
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

std::vector<ContactPoint> Mirrored(const std::vector<ContactPoint>& points) {
    std::vector<ContactPoint> out = points;
    for (auto& p : out) {
        p.normal = -p.normal;
        std::swap(p.thisCollider, p.otherCollider);
    }
    return out;
}

}  // namespace

ContactTracker::ContactTracker() = default;
ContactTracker::~ContactTracker() = default;

void ContactTracker::Update(btDispatcher& dispatcher,
                            const std::unordered_map<const Rigidbody*, Vector3>& preStepVelocity) {
    struct Current {
        Collider* a;
        Collider* b;
        bool trigger;
        std::vector<ContactPoint> contacts;  // seen from a
    };
    std::map<Key, Current> current;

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
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& p = m->getContactPoint(k);
            if (p.getDistance() > (trigger ? 0.0f : kTouchDistance)) continue;
            Collider* c0 = b0->ColliderAt(p.m_index0);
            Collider* c1 = b1->ColliderAt(p.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            const bool swap = c1->instanceId() < c0->instanceId();
            Collider* a = swap ? c1 : c0;
            Collider* b = swap ? c0 : c1;
            auto& entry =
                current.try_emplace(Key{a->instanceId(), b->instanceId()}, Current{a, b, trigger, {}})
                    .first->second;
            if (trigger) continue;
            ContactPoint cp;
            cp.point = FromBt(swap ? p.getPositionWorldOnB() : p.getPositionWorldOnA());
            // Bullet's normal points from body 1 towards body 0.
            const Vector3 n = FromBt(p.m_normalWorldOnB);
            cp.normal = swap ? -n : n;
            cp.separation = p.getDistance();
            cp.thisCollider = a;
            cp.otherCollider = b;
            entry.contacts.push_back(cp);
        }
    }

    struct Event {
        Phase phase;
        Key key;
        Pair pair;
        std::vector<ContactPoint> contacts;
    };
    std::vector<Event> exits, enters, stays;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (current.count(it->first)) {
            ++it;
            continue;
        }
        exits.push_back({Phase::Exit, it->first, it->second, {}});
        it = pairs_.erase(it);
    }
    for (auto& [key, cur] : current) {
        auto it = pairs_.find(key);
        if (it == pairs_.end()) {
            Pair p;
            p.a = cur.a;
            p.b = cur.b;
            p.trigger = cur.trigger;
            pairs_.emplace(key, p);
            enters.push_back({Phase::Enter, key, p, std::move(cur.contacts)});
        } else {
            stays.push_back({Phase::Stay, key, it->second, std::move(cur.contacts)});
        }
    }

    // Callbacks may disable, move or destroy anything: every delivery re-checks that the pair is
    // still there and both colliders are still in a world.
    auto run = [&](Event& e) {
        Collider* a = e.pair.a.get();
        Collider* b = e.pair.b.get();
        if (!a || !b) return;
        if (e.phase != Phase::Exit) {
            auto it = pairs_.find(e.key);
            if (it == pairs_.end() || !a->world() || !b->world()) return;
        }
        for (int side = 0; side < 2; ++side) {
            Collider* self = side == 0 ? a : b;
            Collider* other = side == 0 ? b : a;
            if (e.phase != Phase::Exit) {
                auto it = pairs_.find(e.key);
                if (it == pairs_.end() || !self->world() || !other->world()) return;
                if (e.phase == Phase::Enter) (side == 0 ? it->second.enteredA : it->second.enteredB) = true;
                // A stay never reaches a side whose enter was skipped.
                if (e.phase == Phase::Stay && !(side == 0 ? it->second.enteredA : it->second.enteredB))
                    continue;
            } else if (!(side == 0 ? e.pair.enteredA : e.pair.enteredB) || !self->world()) {
                continue;
            }
            Rigidbody* selfBody = self->attachedRigidbody();
            Rigidbody* otherBody = other->attachedRigidbody();
            if (e.pair.trigger) {
                SendTrigger(e.phase, *self, selfBody, *other);
            } else {
                const auto* before = e.phase == Phase::Enter ? &preStepVelocity : nullptr;
                const Vector3 rel = VelocityOf(otherBody, before) - VelocityOf(selfBody, before);
                SendCollision(e.phase, *self, selfBody, *other, otherBody,
                              side == 0 ? e.contacts : Mirrored(e.contacts), rel);
            }
        }
    };
    for (auto& e : exits)
        run(e);
    for (auto& e : enters)
        run(e);
    for (auto& e : stays)
        run(e);
}

void ContactTracker::Forget(Collider& removed, Rigidbody* removedBody) {
    std::vector<Pair> gone;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->second.a.get() == &removed || it->second.b.get() == &removed) {
            gone.push_back(it->second);
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
    for (Pair& p : gone) {
        const bool removedIsA = p.a.get() == &removed;
        Collider* survivor = removedIsA ? p.b.get() : p.a.get();
        const bool entered = removedIsA ? p.enteredB : p.enteredA;
        if (!survivor || !entered || !survivor->world()) continue;
        Rigidbody* survivorBody = survivor->attachedRigidbody();
        if (p.trigger) {
            SendTrigger(Phase::Exit, *survivor, survivorBody, removed);
        } else {
            const Vector3 rel = VelocityOf(removedBody, nullptr) - VelocityOf(survivorBody, nullptr);
            SendCollision(Phase::Exit, *survivor, survivorBody, removed, removedBody, {}, rel);
        }
    }
}

}  // namespace titan
