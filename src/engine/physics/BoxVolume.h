#pragma once

#include "engine/core/VectorTypes.h"

namespace titan {

// A solid oriented box in world space, tested exactly (no margins): static boxes and the boxes
// merged into a static batch answer ray casts and sphere overlaps through it. Internal.
struct BoxVolume {
    Vector3 center{0.0f};
    Vector3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // unit length
    Vector3 half{0.0f};
    Vector3 lo{0.0f}, hi{0.0f};  // world bounds
    int owner = -1;              // in a batch: index of the collider in the batch's list

    // `basis` columns are the box's (scaled) local axes; their lengths multiply `halfSize`.
    static BoxVolume Make(const Vector3& center, const glm::mat3& basis, const Vector3& halfSize);
    // Entry along origin + dir * t, 0 <= t <= maxT. A ray starting inside does not hit.
    bool Raycast(const Vector3& origin, const Vector3& dir, float maxT, float& t, Vector3& normal) const;
    bool OverlapsSphere(const Vector3& c, float radius) const;
};

}  // namespace titan
