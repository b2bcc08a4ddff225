/*
 * Connects the engine's fixed step and scene switches to the physics world of the active scene.
 * Worlds are scene extensions, so this code holds none itself and looks one up on each call.
 * Objects of the persistent scene have no lasting world: they are placed in the active scene's
 * world and re-added after a switch.
 */
#include "engine/physics/PhysicsSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"

namespace titan {

PhysicsSystem::PhysicsSystem() {
    Physics::ResetSettings();
}
PhysicsSystem::~PhysicsSystem() = default;

PhysicsWorld* PhysicsSystem::WorldFor(GameObject& object) {
    Engine* engine = Engine::Current();
    if (!engine || !object.scene()) return nullptr;
    Scene* scene = object.scene();
    // Persistent objects must collide with the level, so they share the active scene's world.
    if (scene == &engine->scenes().persistent()) scene = &engine->scenes().active();
    return &scene->Extension<PhysicsWorld>();
}

void PhysicsSystem::OnFixedStep() {
    if (PhysicsWorld* w = Physics::activeWorld()) w->Step(Time::fixedDeltaTime());
}

void PhysicsSystem::OnSceneActivated(Scene&) {
    // The old world went with the old scene: bring the surviving objects into the new one.
    Engine* engine = Engine::Current();
    if (!engine) return;
    PhysicsWorld& world = engine->scenes().active().Extension<PhysicsWorld>();
    std::vector<GameObject*> objects;
    for (GameObject* root : engine->scenes().persistent().GetRootGameObjects())
        root->CollectSubtree(objects, false);
    // Bodies go in before colliders so that attaching finds them; the other order would first
    // build static objects and then tear them down.
    for (GameObject* o : objects)
        for (Rigidbody* rb : o->GetComponents<Rigidbody>())
            if (rb->live() && !rb->world()) world.AddRigidbody(*rb);
    for (GameObject* o : objects)
        for (Collider* c : o->GetComponents<Collider>())
            if (c->live() && !c->world()) world.AddCollider(*c);
}

bool PhysicsSystem::ParticleSegmentQuery(const Vector3& from, const Vector3& to, int layerMask,
                                         Vector3& hitPoint, Vector3& hitNormal, GameObject*& hitObject) {
    RaycastHit hit;
    // On a miss the three outputs keep their old values.
    if (!Physics::Linecast(from, to, hit, layerMask)) return false;
    hitPoint = hit.point;
    hitNormal = hit.normal;
    hitObject = hit.collider->gameObject();
    return true;
}

}  // namespace titan
