/*
 * Stores a box as center and half size and derives its corners on each call, so both tests assume
 * non-negative extents.
 */
#pragma once

#include <glm/vector_relational.hpp>

#include "engine/core/VectorTypes.h"

namespace titan {

// An axis-aligned box in world space.
struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};  // half the size

    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }
    bool Contains(const Vector3& p) const {
        return glm::all(glm::lessThanEqual(min(), p)) && glm::all(glm::lessThanEqual(p, max()));
    }
    // Touching counts: x ranges 0..1 and 1..2 intersect as long as y and z overlap too.
    bool Intersects(const Bounds& o) const {
        return glm::all(glm::lessThanEqual(min(), o.max())) && glm::all(glm::lessThanEqual(o.min(), max()));
    }
};

}  // namespace titan
