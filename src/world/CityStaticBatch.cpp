/*
 * Gathers the colliders below the parent of this object and hands them to the physics world as one
 * batch, in Awake or, if that merged none, in Start.
 */
#include "world/CityStaticBatch.h"

#include <vector>

#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "world/WorldLayers.h"

namespace titan {

TITAN_DEFINE_COMPONENT(CityStaticBatch)

void CityStaticBatch::Bind(ClassBinder<CityStaticBatch>& b) {
    b.Field("merged", &CityStaticBatch::merged);
}

void CityStaticBatch::Awake() {
    Merge();
}

// A scene that enabled the colliders later (a build scope) gets its batch here.
void CityStaticBatch::Start() {
    if (merged == 0) Merge();
}

void CityStaticBatch::Merge() {
    Transform* city = transform()->parent();
    if (!city) return;
    std::vector<Collider*> colliders;
    PhysicsWorld* world = nullptr;
    for (Collider* c : city->gameObject()->GetComponentsInChildren<Collider>()) {
        // Skipping colliders that are already merged keeps a second call from adding them twice.
        if (c->gameObject()->layer() == WorldLayers::kWater || c->merged()) continue;
        if (!world) world = c->world();
        colliders.push_back(c);
    }
    // Without an eligible collider there is no world, and merged stays as it was.
    if (world) merged += world->MergeStatic(colliders);
}

}  // namespace titan
