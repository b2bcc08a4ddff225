#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/VectorTypes.h"
#include "engine/physics/BoxVolume.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define TITAN_STATIC_TREE_SSE 1
#endif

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
    // Four boxes side by side, [min, max][axis][slot], so one vector pass tests them all and a ray
    // picks each axis' near and far planes by its direction sign. An inner node's slots are child
    // nodes; a leaf's are its entries' bounds, so leaves never touch the entries they reject.
    struct alignas(64) Node {
        float b[2][3][4];
        int child[4] = {-1, -1, -1, -1};  // inner: node index, -1 for an empty slot
        int first = 0;                    // leaf: entries [first, first + count)
        int count = 0;                    // 0 for an inner node
    };
    // The binary tree the build splits first; it is then collapsed four-wide.
    struct Split {
        Vector3 lo, hi;
        int first = 0, count = 0;  // leaf when count > 0
        int right = -1;            // inner: the left child follows
    };
    struct RaySetup {
        float origin[3];
        float inv[3];
        int sign[3];  // 1 where the direction is negative: the max plane is met first
    };
    // Every walk pops a node and pushes at most three; the build keeps the depth under 64.
    static constexpr int kStackSize = 256;

    int SplitRange(std::vector<Split>& splits, int first, int count, int depth, std::vector<int>& order,
                   const std::vector<Vector3>& centres, const std::vector<Split>& boxes);
    int Collapse(const std::vector<Split>& splits, int split);
    static int Slabs(const Node& n, const RaySetup& ray, float maxT, float enter[4]);
    static int Overlaps(const Node& n, const Vector3& lo, const Vector3& hi);

    std::vector<Entry> entries_;
    std::vector<Node> nodes_;  // depth first from the root
    // The whole tree's bounds in slot 0, so a ray or box that misses everything stops at once.
    Node root_;
};

inline int StaticTree::Slabs(const Node& n, const RaySetup& ray, float maxT, float enter[4]) {
    const float* nearX = n.b[ray.sign[0]][0];
    const float* farX = n.b[1 - ray.sign[0]][0];
    const float* nearY = n.b[ray.sign[1]][1];
    const float* farY = n.b[1 - ray.sign[1]][1];
    const float* nearZ = n.b[ray.sign[2]][2];
    const float* farZ = n.b[1 - ray.sign[2]][2];
#ifdef TITAN_STATIC_TREE_SSE
    // Same arithmetic and operand order as the scalar path (std::max(a, b) is maxps(b, a)).
    const __m128 ox = _mm_set1_ps(ray.origin[0]), oy = _mm_set1_ps(ray.origin[1]),
                 oz = _mm_set1_ps(ray.origin[2]);
    const __m128 ix = _mm_set1_ps(ray.inv[0]), iy = _mm_set1_ps(ray.inv[1]), iz = _mm_set1_ps(ray.inv[2]);
    const __m128 nx = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(nearX), ox), ix);
    const __m128 ny = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(nearY), oy), iy);
    const __m128 nz = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(nearZ), oz), iz);
    const __m128 fx = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(farX), ox), ix);
    const __m128 fy = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(farY), oy), iy);
    const __m128 fz = _mm_mul_ps(_mm_sub_ps(_mm_load_ps(farZ), oz), iz);
    const __m128 in = _mm_max_ps(_mm_max_ps(_mm_setzero_ps(), nz), _mm_max_ps(ny, nx));
    const __m128 out = _mm_min_ps(_mm_min_ps(_mm_set1_ps(maxT), fz), _mm_min_ps(fy, fx));
    _mm_storeu_ps(enter, in);
    return _mm_movemask_ps(_mm_cmple_ps(in, out));
#else
    float exit[4];
    for (int k = 0; k < 4; ++k) {
        const float nx = (nearX[k] - ray.origin[0]) * ray.inv[0];
        const float ny = (nearY[k] - ray.origin[1]) * ray.inv[1];
        const float nz = (nearZ[k] - ray.origin[2]) * ray.inv[2];
        const float fx = (farX[k] - ray.origin[0]) * ray.inv[0];
        const float fy = (farY[k] - ray.origin[1]) * ray.inv[1];
        const float fz = (farZ[k] - ray.origin[2]) * ray.inv[2];
        enter[k] = std::max(std::max(nx, ny), std::max(nz, 0.0f));
        exit[k] = std::min(std::min(fx, fy), std::min(fz, maxT));
    }
    int mask = 0;
    for (int k = 0; k < 4; ++k)
        mask |= (enter[k] <= exit[k] ? 1 : 0) << k;
    return mask;
#endif
}

inline int StaticTree::Overlaps(const Node& n, const Vector3& lo, const Vector3& hi) {
    int mask = 0;
    for (int k = 0; k < 4; ++k) {
        const bool apart = hi.x < n.b[0][0][k] || hi.y < n.b[0][1][k] || hi.z < n.b[0][2][k] ||
                           n.b[1][0][k] < lo.x || n.b[1][1][k] < lo.y || n.b[1][2][k] < lo.z;
        mask |= (apart ? 0 : 1) << k;
    }
    return mask;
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
    float rootEnter[4];
    if (!(Slabs(root_, ray, maxT, rootEnter) & 1)) return;
    int stackNode[kStackSize];
    float stackEnter[kStackSize];
    int depth = 0;
    int node = 0;
    for (;;) {
        const Node& n = nodes_[node];
        float enter[4];
        int mask = Slabs(n, ray, maxT, enter);
        if (n.count > 0) {
            // Entries in order; a hit found on the way clips the ones behind it.
            for (int k = 0; k < n.count; ++k)
                if ((mask >> k & 1) && enter[k] <= maxT) maxT = visit(entries_[n.first + k], maxT);
        } else if (mask != 0) {
            // Nearest child next, the others stacked farthest first; ties keep slot order.
            int order[4];
            int hits = 0;
            for (int k = 0; k < 4; ++k) {
                if (!(mask >> k & 1)) continue;
                int at = hits++;
                while (at > 0 && enter[order[at - 1]] > enter[k]) {
                    order[at] = order[at - 1];
                    --at;
                }
                order[at] = k;
            }
            for (int h = hits - 1; h > 0; --h) {
                stackNode[depth] = n.child[order[h]];
                stackEnter[depth] = enter[order[h]];
                ++depth;
            }
            node = n.child[order[0]];
            continue;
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
    if (nodes_.empty()) return;
    if (!(Overlaps(root_, lo, hi) & 1)) return;
    int stack[kStackSize];
    int depth = 0;
    int node = 0;
    for (;;) {
        const Node& n = nodes_[node];
        const int mask = Overlaps(n, lo, hi);
        if (n.count > 0) {
            for (int k = 0; k < n.count; ++k)
                if (mask >> k & 1) visit(entries_[n.first + k]);
        } else {
            for (int k = 3; k >= 0; --k)
                if ((mask >> k & 1) && n.child[k] >= 0) stack[depth++] = n.child[k];
        }
        if (depth == 0) return;
        node = stack[--depth];
    }
}

}  // namespace titan
