#include "engine/physics/StaticTree.h"

#include <algorithm>
#include <numeric>

namespace titan {

namespace {

constexpr int kMaxLeaf = 4;
constexpr int kBins = 16;
// Past this depth ranges are halved, which keeps every walk within the fixed stack.
constexpr int kMedianDepth = 32;

float HalfArea(const Vector3& lo, const Vector3& hi) {
    const Vector3 d = glm::max(hi - lo, Vector3(0.0f));
    return d.x * d.y + d.y * d.z + d.z * d.x;
}

}  // namespace

void StaticTree::Build(std::vector<Entry> entries) {
    nodes_.clear();
    bounds_.clear();
    entries_.clear();
    if (entries.empty()) return;
    const int n = static_cast<int>(entries.size());
    std::vector<Vector3> centres(entries.size());
    bounds_.resize(entries.size());
    for (int i = 0; i < n; ++i) {
        centres[i] = (entries[i].lo + entries[i].hi) * 0.5f;
        for (int a = 0; a < 3; ++a) {
            bounds_[i].b[0][a] = entries[i].lo[a];
            bounds_[i].b[1][a] = entries[i].hi[a];
        }
    }
    std::vector<int> order(entries.size());
    std::iota(order.begin(), order.end(), 0);
    nodes_.reserve(entries.size() + 1);
    BuildRange(0, n, 0, order, centres);
    // Leaves index the entries in tree order.
    std::vector<Box> treeBounds(entries.size());
    entries_.reserve(entries.size());
    for (int i = 0; i < n; ++i) {
        entries_.push_back(std::move(entries[order[i]]));
        treeBounds[i] = bounds_[order[i]];
    }
    bounds_ = std::move(treeBounds);
}

int StaticTree::BuildRange(int first, int count, int depth, std::vector<int>& order,
                           const std::vector<Vector3>& centres) {
    const int index = static_cast<int>(nodes_.size());
    nodes_.push_back({});
    Vector3 lo(INFINITY), hi(-INFINITY), clo(INFINITY), chi(-INFINITY);
    for (int i = first; i < first + count; ++i) {
        const Box& b = bounds_[order[i]];
        lo = glm::min(lo, Vector3(b.b[0][0], b.b[0][1], b.b[0][2]));
        hi = glm::max(hi, Vector3(b.b[1][0], b.b[1][1], b.b[1][2]));
        clo = glm::min(clo, centres[order[i]]);
        chi = glm::max(chi, centres[order[i]]);
    }
    for (int a = 0; a < 3; ++a) {
        nodes_[index].b[0][a] = lo[a];
        nodes_[index].b[1][a] = hi[a];
    }
    auto makeLeaf = [&] {
        nodes_[index].index = first;
        nodes_[index].count = count;
        return index;
    };
    if (count <= 2) return makeLeaf();

    // Binned surface-area split: the cost of a split is what a ray that meets this node expects
    // to test below it, against testing every entry here.
    const Vector3 spread = chi - clo;
    const float area = HalfArea(lo, hi);
    int bestAxis = -1, bestSplit = 0;
    float bestCost = static_cast<float>(count);
    if (depth < kMedianDepth && area > 0.0f) {
        for (int a = 0; a < 3; ++a) {
            if (!(spread[a] > 0.0f)) continue;
            const float scale = kBins / spread[a];
            int binCount[kBins] = {};
            Vector3 binLo[kBins], binHi[kBins];
            std::fill(std::begin(binLo), std::end(binLo), Vector3(INFINITY));
            std::fill(std::begin(binHi), std::end(binHi), Vector3(-INFINITY));
            for (int i = first; i < first + count; ++i) {
                const int e = order[i];
                const int bin = std::min(kBins - 1, static_cast<int>((centres[e][a] - clo[a]) * scale));
                ++binCount[bin];
                const Box& b = bounds_[e];
                binLo[bin] = glm::min(binLo[bin], Vector3(b.b[0][0], b.b[0][1], b.b[0][2]));
                binHi[bin] = glm::max(binHi[bin], Vector3(b.b[1][0], b.b[1][1], b.b[1][2]));
            }
            float rightArea[kBins];
            int rightCount[kBins];
            Vector3 rlo(INFINITY), rhi(-INFINITY);
            int rn = 0;
            for (int s = kBins - 1; s > 0; --s) {
                rlo = glm::min(rlo, binLo[s]);
                rhi = glm::max(rhi, binHi[s]);
                rn += binCount[s];
                rightArea[s] = rn > 0 ? HalfArea(rlo, rhi) : 0.0f;
                rightCount[s] = rn;
            }
            Vector3 llo(INFINITY), lhi(-INFINITY);
            int ln = 0;
            for (int s = 1; s < kBins; ++s) {
                llo = glm::min(llo, binLo[s - 1]);
                lhi = glm::max(lhi, binHi[s - 1]);
                ln += binCount[s - 1];
                if (ln == 0 || rightCount[s] == 0) continue;
                const float cost = 1.0f + (HalfArea(llo, lhi) * ln + rightArea[s] * rightCount[s]) / area;
                if (cost < bestCost) {
                    bestCost = cost;
                    bestAxis = a;
                    bestSplit = s;
                }
            }
        }
    }
    if (bestAxis < 0 && count <= kMaxLeaf) return makeLeaf();

    int half = 0;
    if (bestAxis >= 0) {
        const float scale = kBins / spread[bestAxis];
        const float base = clo[bestAxis];
        auto mid = std::partition(order.begin() + first, order.begin() + first + count, [&](int e) {
            return std::min(kBins - 1, static_cast<int>((centres[e][bestAxis] - base) * scale)) < bestSplit;
        });
        half = static_cast<int>(mid - (order.begin() + first));
    }
    if (half <= 0 || half >= count) {
        // No useful surface split (deep, flat or identical centres): halve along the widest spread.
        const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
        half = count / 2;
        std::nth_element(order.begin() + first, order.begin() + first + half, order.begin() + first + count,
                         [&](int a, int b) { return centres[a][axis] < centres[b][axis]; });
    }
    BuildRange(first, half, depth + 1, order, centres);
    const int right = BuildRange(first + half, count - half, depth + 1, order, centres);
    nodes_[index].index = right;
    nodes_[index].count = 0;
    return index;
}

}  // namespace titan
