/*
 * Gives physics tests a running engine, short builders for colliders and bodies, and a component
 * that records contact callbacks. A test builds its objects, moves time on with Steps, then reads
 * a ContactLog or queries the world. Builders set the position before adding the collider, so a
 * new shape starts where the test wants it.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/EngineFixture.h"

namespace titan::test {

// Counts every contact callback its object receives.
class ContactLog : public Component {
    TITAN_COMPONENT(ContactLog, Component)

public:
    int triggerEnter = 0, triggerStay = 0, triggerExit = 0;
    int collisionEnter = 0, collisionStay = 0, collisionExit = 0;
    Vector3 enterRelativeVelocity{0.0f};
    Vector3 enterNormal{0.0f};
    // Trigger and collision events share this list in order of arrival. Stay callbacks just count,
    // so the list does not grow while objects rest in contact.
    std::vector<std::string> others;  // "+name" on enter, "-name" on exit

    void OnTriggerEnter(Collider& other) override {
        ++triggerEnter;
        others.push_back("+" + other.gameObject()->name());
    }
    void OnTriggerStay(Collider&) override { ++triggerStay; }
    void OnTriggerExit(Collider& other) override {
        ++triggerExit;
        others.push_back("-" + other.gameObject()->name());
    }
    void OnCollisionEnter(const Collision& c) override {
        ++collisionEnter;
        enterRelativeVelocity = c.relativeVelocity;
        // A collision may arrive without contact points; enterNormal then keeps the value of the
        // enter before it, or zero.
        if (!c.contacts.empty()) enterNormal = c.contacts[0].normal;
        others.push_back("+" + c.gameObject->name());
    }
    void OnCollisionStay(const Collision&) override { ++collisionStay; }
    void OnCollisionExit(const Collision& c) override {
        ++collisionExit;
        others.push_back("-" + c.gameObject->name());
    }
};

// A fresh engine with the physics system registered.
class PhysicsFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine->AddSystem(physics);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        // Physics settings are static and outlive the engine, so a layer pair ignored in one test
        // would otherwise carry over into the next.
        Physics::ResetSettings();
    }

    // size is the full edge length, not half: a box at z 5 with size 2 has its near face at z 4.
    // Without Body the result is static geometry.
    GameObject* Box(const std::string& name, const Vector3& pos, const Vector3& size, bool trigger = false) {
        GameObject* o = Create(name);
        o->transform()->SetPosition(pos);
        auto* box = o->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return o;
    }
    GameObject* Ball(const std::string& name, const Vector3& pos, float radius, bool trigger = false) {
        GameObject* o = Create(name);
        o->transform()->SetPosition(pos);
        auto* s = o->AddComponent<SphereCollider>();
        s->SetRadius(radius);
        s->SetIsTrigger(trigger);
        return o;
    }
    // Call once per object, after Box or Ball. Pass gravity false for a dynamic body that has to
    // stay where it was put.
    Rigidbody* Body(GameObject* o, bool kinematic = false, bool gravity = true) {
        auto* rb = o->AddComponent<Rigidbody>();
        rb->SetIsKinematic(kinematic);
        rb->SetUseGravity(gravity);
        return rb;
    }
    // Runs exactly n physics steps (one fixed step per frame).
    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            engine->Frame(Time::fixedDeltaTime());
    }
    PhysicsWorld& world() { return scene().Extension<PhysicsWorld>(); }

    PhysicsSystem physics;
};

}  // namespace titan::test
