#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/VectorTypes.h"
#include "engine/physics/RaycastHit.h"

namespace titan {

class Collider;
class PhysicsWorld;

// Queries against the active scene's physics world, and the settings every world shares (gravity
// and the layer collision matrix; PhysicsSystem resets them when it is created).
// Layer masks hold one bit per layer (0 to 31); -1 is every layer.
class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Nearest hit along a ray. A zero direction or a negative maximum distance hits nothing;
    // triggers are hit only when asked. A ray starting inside a convex shape does not hit it.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, int layerMask = -1, bool hitTriggers = false);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                        int layerMask = -1, bool hitTriggers = false);
    static bool Linecast(const Vector3& from, const Vector3& to, RaycastHit& hit, int layerMask = -1);
    // One hit per collider (its nearest), nearest first.
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = kInfinity, int layerMask = -1,
                                              bool hitTriggers = false);
    // Every collider whose shape touches or overlaps the sphere (an exact test, not bounding boxes).
    // Triggers count unless told otherwise; a merged box still counts as a solid box.
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask = -1,
                                                bool hitTriggers = true);
    // Fills at most `size` entries; returns how many were written.
    static int OverlapSphereNonAlloc(const Vector3& center, float radius, Collider** buffer, int size,
                                     int layerMask = -1, bool hitTriggers = true);

    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    static Vector3 gravity() { return gravity_; }
    static void SetGravity(const Vector3& g) { gravity_ = g; }
    static void ResetSettings();

    // The active scene's world; null without a running engine.
    static PhysicsWorld* activeWorld();

private:
    static inline Vector3 gravity_{0.0f, -9.81f, 0.0f};
    static inline uint32_t ignored_[32] = {};
};

}  // namespace titan
