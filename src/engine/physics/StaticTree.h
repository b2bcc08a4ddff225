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
    // One cache-friendly half line: bounds as [min, max][axis] so a ray picks its near and far
    // planes by direction sign instead of sorting them per node.
    struct alignas(32) Box {
        float b[2][3];
        int index = 0;  // inner: the right child (the left follows the node); leaf: first entry
        int count = 0;  // leaf: number of entries; 0 for an inner node
    };
    struct RaySetup {
        float origin[3];
        float inv[3];
        int sign[3];  // 1 where the direction is negative: the max plane is met first
    };
    static constexpr int kStackSize = 64;

    int BuildRange(int first, int count, int depth, std::vector<int>& order,
                   const std::vector<Vector3>& centres);
    static bool Slab(const Box& box, const RaySetup& ray, float maxT, float& enter);
    static bool Overlaps(const Box& box, const Vector3& lo, const Vector3& hi);

    std::vector<Entry> entries_;
    std::vector<Box> nodes_;   // depth first from the root
    std::vector<Box> bounds_;  // per entry, so leaves are tested without touching the entries
};

inline bool StaticTree::Slab(const Box& box, const RaySetup& ray, float maxT, float& enter) {
    const float nx = (box.b[ray.sign[0]][0] - ray.origin[0]) * ray.inv[0];
    const float fx = (box.b[1 - ray.sign[0]][0] - ray.origin[0]) * ray.inv[0];
    const float ny = (box.b[ray.sign[1]][1] - ray.origin[1]) * ray.inv[1];
    const float fy = (box.b[1 - ray.sign[1]][1] - ray.origin[1]) * ray.inv[1];
    const float nz = (box.b[ray.sign[2]][2] - ray.origin[2]) * ray.inv[2];
    const float fz = (box.b[1 - ray.sign[2]][2] - ray.origin[2]) * ray.inv[2];
    enter = std::max(std::max(nx, ny), std::max(nz, 0.0f));
    const float exit = std::min(std::min(fx, fy), std::min(fz, maxT));
    return enter <= exit;
}

inline bool StaticTree::Overlaps(const Box& box, const Vector3& lo, const Vector3& hi) {
    return !(hi.x < box.b[0][0] || hi.y < box.b[0][1] || hi.z < box.b[0][2] || box.b[1][0] < lo.x ||
             box.b[1][1] < lo.y || box.b[1][2] < lo.z);
}

template <class Visit>
void StaticTree::Ray(const Vector3& origin, const Vector3& dir, float maxT, Visit&& visit) const {
    if (nodes_.empty()) return;
    RaySetup ray;
    for (int i = 0; i < 3; ++i) {
        ray.origin[i] = origin[i];
        ray.inv[i] = 1.0f / (std::abs(dir[i]) > 1e-20f ? dir[i] : 1e-20f);
        ray.sign[i] = ray.inv[i] < 0.0f ? 1 : 0;
    }
    int stackNode[kStackSize];
    float stackEnter[kStackSize];
    int depth = 0;
    float enter = 0.0f;
    if (!Slab(nodes_[0], ray, maxT, enter)) return;
    int node = 0;
    for (;;) {
        const Box& n = nodes_[node];
        if (n.count == 0) {
            const int left = node + 1, right = n.index;
            float tl, tr;
            const bool hitL = Slab(nodes_[left], ray, maxT, tl);
            const bool hitR = Slab(nodes_[right], ray, maxT, tr);
            if (hitL && hitR) {
                // Take the nearer now, come back for the farther unless a hit clips it.
                const bool rightFirst = tr < tl;
                stackNode[depth] = rightFirst ? left : right;
                stackEnter[depth] = rightFirst ? tl : tr;
                ++depth;
                node = rightFirst ? right : left;
                continue;
            }
            if (hitL || hitR) {
                node = hitL ? left : right;
                continue;
            }
        } else {
            for (int i = n.index; i < n.index + n.count; ++i) {
                float t;
                if (Slab(bounds_[i], ray, maxT, t)) maxT = visit(entries_[i], maxT);
            }
        }
        do {
            if (depth == 0) return;
            --depth;
        } while (stackEnter[depth] > maxT);
        node = stackNode[depth];
    }
}

template <class Visit>
void StaticTree::Overlap(const Vector3& lo, const Vector3& hi, Visit&& visit) const {
    if (nodes_.empty() || !Overlaps(nodes_[0], lo, hi)) return;
    int stack[kStackSize];
    int depth = 0;
    int node = 0;
    for (;;) {
        const Box& n = nodes_[node];
        if (n.count == 0) {
            const int left = node + 1, right = n.index;
            const bool hitL = Overlaps(nodes_[left], lo, hi), hitR = Overlaps(nodes_[right], lo, hi);
            if (hitL && hitR) stack[depth++] = right;
            if (hitL || hitR) {
                node = hitL ? left : right;
                continue;
            }
        } else {
            for (int i = n.index; i < n.index + n.count; ++i)
                if (Overlaps(bounds_[i], lo, hi)) visit(entries_[i]);
        }
        if (depth == 0) return;
        node = stack[--depth];
    }
}

}  // namespace titan
