/*
 * Answers ray and sphere queries on an oriented box by projecting onto its three axes, which turns
 * each query into one-dimensional range checks. Make normalises the axes those projections depend
 * on, and also derives world bounds.
 */
#include "engine/physics/BoxVolume.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Types.h"

namespace titan {

BoxVolume BoxVolume::Make(const Vector3& center, const glm::mat3& basis, const Vector3& halfSize) {
    BoxVolume b;
    b.center = center;
    Vector3 reach(0.0f);
    for (int i = 0; i < 3; ++i) {
        const float length = glm::length(basis[i]);
        // A collapsed axis falls back to the matching world axis, which avoids a division by zero.
        b.axis[i] = length > 1e-12f ? basis[i] / length : Vector3(i == 0, i == 1, i == 2);
        b.half[i] = std::max(std::abs(halfSize[i]) * length, 1e-4f);
        reach += glm::abs(b.axis[i]) * b.half[i];
    }
    b.lo = center - reach;
    b.hi = center + reach;
    return b;
}

bool BoxVolume::Raycast(const Vector3& origin, const Vector3& dir, float maxT, float& t,
                        Vector3& normal) const {
    const Vector3 rel = origin - center;
    float enter = -INFINITY, exit = INFINITY;
    int enterAxis = 0;
    float enterSign = 1.0f;
    for (int i = 0; i < 3; ++i) {
        const float o = glm::dot(rel, axis[i]);
        const float d = glm::dot(dir, axis[i]);
        // The ray runs parallel to this pair of faces, so it must already lie between them, and
        // dividing by d is avoided.
        if (std::abs(d) < 1e-12f) {
            if (o < -half[i] || o > half[i]) return false;
            continue;
        }
        float t0 = (-half[i] - o) / d, t1 = (half[i] - o) / d;
        float sign = -1.0f;  // entering through the negative face
        if (t0 > t1) {
            std::swap(t0, t1);
            sign = 1.0f;
        }
        if (t0 > enter) {
            enter = t0;
            enterAxis = i;
            enterSign = sign;
        }
        exit = std::min(exit, t1);
        if (enter > exit) return false;
    }
    // With half 1, origin at the center and d = 1, enter is -1, so the ray is rejected.
    if (enter < 0.0f || enter > maxT) return false;
    t = enter;
    normal = axis[enterAxis] * enterSign;
    return true;
}

bool BoxVolume::OverlapsSphere(const Vector3& c, float radius) const {
    const Vector3 rel = c - center;
    float distance2 = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float o = glm::dot(rel, axis[i]);
        // Only distance beyond a face adds up, so a center inside the box gives 0.
        const float outside = std::abs(o) - half[i];
        if (outside > 0.0f) distance2 += outside * outside;
    }
    return distance2 <= radius * radius;
}

}  // namespace titan
