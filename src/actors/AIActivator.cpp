/*
 * Swaps parent and child between an activator and its droid. Asleep, the inactive droid hangs
 * under the activator; awake, the activator hangs under the active droid and travels with it.
 * Contacts with player-tagged colliders drive Wake and Sleep, and both return early when the
 * hierarchy is already the way they would leave it. That parent link is the only record of being
 * awake. The two methods just note the radius they want, and Update applies it to the sphere.
 */
#include "actors/AIActivator.h"

#include <algorithm>

#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "world/WorldTags.h"

namespace titan {

TITAN_DEFINE_COMPONENT(AIActivator)

void AIActivator::Bind(ClassBinder<AIActivator>& b) {
    b.Field("targetCharacter", &AIActivator::targetCharacter)
        .Field("sphereCollider", &AIActivator::sphereCollider)
        .Field("activeRadius", &AIActivator::activeRadius)
        .ReadOnly("awake", &AIActivator::awake);
}

void AIActivator::Awake() {
    if (!targetCharacter)
        if (Transform* parent = transform()->parent())
            targetCharacter = Ref<GameObject>(parent->gameObject());
    if (!sphereCollider) sphereCollider = Ref<SphereCollider>(GetComponent<SphereCollider>());
    // Read before a Wake can enlarge the sphere, so both wanted radii derive from the original
    // size.
    if (SphereCollider* sphere = sphereCollider.get()) activeRadius = sphere->radius();
}

void AIActivator::OnEnable() {
    // With no sphere PlayerOverlaps answers false, so the droid is put to sleep.
    if (!PlayerOverlaps()) Sleep();
}

bool AIActivator::awake() const {
    const GameObject* character = targetCharacter.get();
    return character && transform()->parent() == character->transform();
}

bool AIActivator::PlayerOverlaps() const {
    const SphereCollider* sphere = sphereCollider.get();
    if (!sphere) return false;
    for (Collider* c : Physics::OverlapSphere(sphere->framePosition(), sphere->radius(), -1, true))
        if (c->gameObject()->CompareTag(WorldTags::kPlayer)) return true;
    return false;
}

void AIActivator::Wake() {
    GameObject* character = targetCharacter.get();
    if (!character || character->transform()->parent() != transform()) return;
    // The droid has to move out first, or the activator would become a child of its own child.
    // World > activator > droid turns into world > droid > activator.
    character->transform()->SetParent(transform()->parent());
    character->SetActive(true);
    transform()->SetParent(character->transform());
    // A radius of 10 becomes 11 while awake: the player enters at 10 but has to pass 11 to leave.
    wantedRadius_ = activeRadius * kHysteresis;
}

void AIActivator::Sleep() {
    GameObject* character = targetCharacter.get();
    if (!character || transform()->parent() != character->transform()) return;
    // The activator leaves the droid before the droid is switched off, so it stays active and can
    // notice the player again.
    transform()->SetParent(character->transform()->parent());
    character->transform()->SetParent(transform());
    character->SetActive(false);
    wantedRadius_ = activeRadius;
}

// The sphere is reshaped outside the contact callbacks, which are walking the world's pairs.
void AIActivator::Update() {
    SphereCollider* sphere = sphereCollider.get();
    // Zero means neither Wake nor Sleep has swapped anything yet, and the sphere keeps its size.
    if (sphere && wantedRadius_ > 0.0f && sphere->radius() != wantedRadius_) sphere->SetRadius(wantedRadius_);
}

void AIActivator::OnTriggerEnter(Collider& other) {
    if (!other.gameObject()->CompareTag(WorldTags::kPlayer)) return;
    if (std::find(inside_.begin(), inside_.end(), Ref<Collider>(&other)) == inside_.end())
        inside_.emplace_back(&other);
    Wake();
}

void AIActivator::OnTriggerExit(Collider& other) {
    if (!other.gameObject()->CompareTag(WorldTags::kPlayer)) return;
    // A player being destroyed (the scene unloading) leaves the hierarchy as it is: reparenting
    // now would hide the activator from the unload that is walking the tree.
    if (other.pendingDestroy() || other.gameObject()->pendingDestroy() || gameObject()->pendingDestroy())
        return;
    // A body of several colliders leaves only with the last of them; gone ones count as left.
    std::erase_if(inside_, [&](const Ref<Collider>& c) { return !c || c.get() == &other; });
    if (inside_.empty()) Sleep();
}

}  // namespace titan
