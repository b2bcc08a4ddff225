/*
 * Static front door to the physics queries: each call looks up the active scene's world and
 * forwards to it, and reports no hit or an empty list when no engine is running. The layer matrix
 * and gravity are static state shared by all callers, independent of any one world.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Types.h"
#include "engine/physics/PhysicsWorld.h"

namespace titan {

PhysicsWorld* Physics::activeWorld() {
    Engine* engine = Engine::Current();
    return engine ? &engine->scenes().active().Extension<PhysicsWorld>() : nullptr;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, bool hitTriggers) {
    PhysicsWorld* w = activeWorld();
    return w && w->Raycast(origin, direction, hit, maxDistance, layerMask, hitTriggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      bool hitTriggers) {
    RaycastHit unused;
    return Raycast(origin, direction, unused, maxDistance, layerMask, hitTriggers);
}

bool Physics::Linecast(const Vector3& from, const Vector3& to, RaycastHit& hit, int layerMask) {
    const Vector3 d = to - from;
    const float length = glm::length(d);
    // Two equal points give no direction to divide out, so they hit nothing. From (0,0,0) to
    // (3,0,4) the length is 5 and the direction (0.6,0,0.8). Triggers are left out through
    // Raycast's default.
    return length > 0.0f && Raycast(from, d / length, hit, length, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int layerMask, bool hitTriggers) {
    PhysicsWorld* w = activeWorld();
    if (!w) return {};
    return w->RaycastAll(origin, direction, maxDistance, layerMask, hitTriggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              bool hitTriggers) {
    std::vector<Collider*> out;
    if (PhysicsWorld* w = activeWorld()) w->OverlapSphere(center, radius, layerMask, hitTriggers, out);
    return out;
}

int Physics::OverlapSphereNonAlloc(const Vector3& center, float radius, Collider** buffer, int size,
                                   int layerMask, bool hitTriggers) {
    if (!buffer || size <= 0) return 0;
    // The complete list is gathered first and then cut to size, so a small buffer limits what is
    // returned, not the work done.
    const std::vector<Collider*> all = OverlapSphere(center, radius, layerMask, hitTriggers);
    const int n = std::min(size, static_cast<int>(all.size()));
    std::copy_n(all.begin(), n, buffer);
    return n;
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    // Layers outside 0 to 31 have no row in the table, and shifting by 32 or more is undefined.
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    if (ignore) {
        // Both rows are written so the answer does not depend on argument order: for layers 3 and
        // 5, row 3 gains bit 5 and row 5 gains bit 3.
        ignored_[a] |= 1u << b;
        ignored_[b] |= 1u << a;
    } else {
        ignored_[a] &= ~(1u << b);
        ignored_[b] &= ~(1u << a);
    }
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (ignored_[a] >> b) & 1u;
}

void Physics::ResetSettings() {
    gravity_ = Vector3(0.0f, -9.81f, 0.0f);
    std::fill(std::begin(ignored_), std::end(ignored_), 0u);
}

}  // namespace titan
