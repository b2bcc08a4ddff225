#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Types.h"
#include "engine/physics/BoxVolume.h"

namespace titan {

struct PhysicsBody;

// A bounding-volume tree over the world's static geometry (single static colliders, and each box
// of a merged batch), rebuilt when static geometry changes. Ray casts walk it nearest first and
// stop past the nearest hit, which Bullet's broadphase cannot do. Internal.
class StaticTree {
public:
    struct Entry {
        Vector3 lo{0.0f}, hi{0.0f};
        PhysicsBody* body = nullptr;
        bool solidBox = false;  // tested through `box`; otherwise by Bullet against body's object
        BoxVolume box;
    };

    void Build(std::vector<Entry> entries);
    const std::vector<Entry>& entries() const { return entries_; }

    // Calls visit(entry, maxT) for every entry whose bounds the ray meets before maxT, nearer
    // nodes first; visit returns the new maxT (the nearest hit so far, or maxT unchanged).
    template <class Visit>
    void Ray(const Vector3& origin, const Vector3& dir, float maxT, Visit&& visit) const;
    // Calls visit(entry) for every entry whose bounds overlap [lo, hi].
    template <class Visit>
    void Overlap(const Vector3& lo, const Vector3& hi, Visit&& visit) const;

private:
    struct Node {
        Vector3 lo, hi;
        int first = 0, count = 0;  // leaf: entries [first, first + count)
        int right = -1;            // inner: the left child follows the node
    };
    int BuildRange(int first, int count);
    static bool Slab(const Node& n, const Vector3& origin, const Vector3& inv, float maxT, float& enter);

    std::vector<Entry> entries_;
    std::vector<Node> nodes_;
};

inline bool StaticTree::Slab(const Node& n, const Vector3& origin, const Vector3& inv, float maxT,
                             float& enter) {
    const Vector3 t0 = (n.lo - origin) * inv;
    const Vector3 t1 = (n.hi - origin) * inv;
    const Vector3 near = glm::min(t0, t1), far = glm::max(t0, t1);
    enter = std::max(std::max(near.x, near.y), std::max(near.z, 0.0f));
    const float exit = std::min(std::min(far.x, far.y), std::min(far.z, maxT));
    return enter <= exit;
}

template <class Visit>
void StaticTree::Ray(const Vector3& origin, const Vector3& dir, float maxT, Visit&& visit) const {
    if (nodes_.empty()) return;
    Vector3 inv;
    for (int i = 0; i < 3; ++i)
        inv[i] = 1.0f / (std::abs(dir[i]) > 1e-20f ? dir[i] : 1e-20f);
    struct Pending {
        int node;
        float enter;
    };
    Pending stack[64];
    int depth = 0;
    float enter = 0.0f;
    if (!Slab(nodes_[0], origin, inv, maxT, enter)) return;
    stack[depth++] = {0, enter};
    while (depth > 0) {
        const Pending p = stack[--depth];
        if (p.enter > maxT) continue;
        const Node& n = nodes_[p.node];
        if (n.right < 0) {
            for (int i = n.first; i < n.first + n.count; ++i) {
                const Entry& e = entries_[i];
                float t;
                Node bounds{e.lo, e.hi};
                if (Slab(bounds, origin, inv, maxT, t)) maxT = visit(e, maxT);
            }
            continue;
        }
        float tl, tr;
        const int left = p.node + 1;
        const bool hitL = Slab(nodes_[left], origin, inv, maxT, tl);
        const bool hitR = Slab(nodes_[n.right], origin, inv, maxT, tr);
        // Push the farther first so the nearer is taken next.
        if (hitL && hitR && depth + 2 <= 64) {
            if (tl <= tr) {
                stack[depth++] = {n.right, tr};
                stack[depth++] = {left, tl};
            } else {
                stack[depth++] = {left, tl};
                stack[depth++] = {n.right, tr};
            }
        } else if (hitL && depth < 64) {
            stack[depth++] = {left, tl};
        } else if (hitR && depth < 64) {
            stack[depth++] = {n.right, tr};
        }
    }
}

template <class Visit>
void StaticTree::Overlap(const Vector3& lo, const Vector3& hi, Visit&& visit) const {
    if (nodes_.empty()) return;
    int stack[64];
    int depth = 0;
    stack[depth++] = 0;
    while (depth > 0) {
        const Node& n = nodes_[stack[--depth]];
        if (glm::any(glm::lessThan(hi, n.lo)) || glm::any(glm::lessThan(n.hi, lo))) continue;
        if (n.right < 0) {
            for (int i = n.first; i < n.first + n.count; ++i) {
                const Entry& e = entries_[i];
                if (!glm::any(glm::lessThan(hi, e.lo)) && !glm::any(glm::lessThan(e.hi, lo))) visit(e);
            }
            continue;
        }
        if (depth + 2 > 64) continue;
        stack[depth++] = n.right;
        stack[depth++] = static_cast<int>(&n - nodes_.data()) + 1;
    }
}

}  // namespace titan
