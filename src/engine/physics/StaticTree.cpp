/*
 * Builds a four-wide bounding-volume tree in stages. SplitRange first makes a binary tree over a
 * list of entry indices, choosing splits by surface area. The entries are then moved into that
 * order, so each leaf is a contiguous range, and Collapse folds the binary tree into nodes with up
 * to four children. Collapse copies leaf bounds from the reordered entries, so it has to run last.
 */
#include "engine/physics/StaticTree.h"

#include <algorithm>
#include <numeric>

#include "engine/core/Types.h"

namespace titan {

namespace {

// Must not exceed the four slots of a Node, because Collapse gives each leaf entry its own slot.
constexpr int kMaxLeaf = 4;
constexpr int kBins = 16;
// Past this depth ranges are halved, which keeps every walk within the fixed stack (at most three
// pushes per level).
constexpr int kMedianDepth = 32;

// Half the surface is enough, as areas are just compared or divided by each other: a 1 by 2 by 3
// box gives 11. Clamping makes an inverted, empty box count as zero.
float HalfArea(const Vector3& lo, const Vector3& hi) {
    const Vector3 d = glm::max(hi - lo, Vector3(0.0f));
    return d.x * d.y + d.y * d.z + d.z * d.x;
}

}  // namespace

void StaticTree::Build(std::vector<Entry> entries) {
    // Clearing first means empty input leaves an empty tree, on which the walks return at once.
    nodes_.clear();
    entries_.clear();
    if (entries.empty()) return;
    const int n = static_cast<int>(entries.size());
    std::vector<Vector3> centres(entries.size());
    std::vector<Split> boxes(entries.size());
    for (int i = 0; i < n; ++i) {
        centres[i] = (entries[i].lo + entries[i].hi) * 0.5f;
        boxes[i].lo = entries[i].lo;
        boxes[i].hi = entries[i].hi;
    }
    std::vector<int> order(entries.size());
    std::iota(order.begin(), order.end(), 0);
    std::vector<Split> splits;
    splits.reserve(entries.size() + 1);
    SplitRange(splits, 0, n, 0, order, centres, boxes);
    // Leaves index the entries in tree order.
    entries_.reserve(entries.size());
    for (int i = 0; i < n; ++i)
        entries_.push_back(std::move(entries[order[i]]));
    // The walks read just slot 0 of the root test; filling all four gives the other slots defined
    // values.
    for (int a = 0; a < 3; ++a)
        for (int k = 0; k < 4; ++k) {
            root_.b[0][a][k] = splits[0].lo[a];
            root_.b[1][a][k] = splits[0].hi[a];
        }
    nodes_.reserve(splits.size() / 2 + 1);
    Collapse(splits, 0);
}

int StaticTree::Collapse(const std::vector<Split>& splits, int split) {
    const int index = static_cast<int>(nodes_.size());
    nodes_.emplace_back();
    for (int a = 0; a < 3; ++a)
        for (int k = 0; k < 4; ++k) {
            nodes_[index].b[0][a][k] = INFINITY;  // an empty slot no ray or box meets
            nodes_[index].b[1][a][k] = -INFINITY;
        }
    const Split& s = splits[split];
    if (s.count > 0) {
        nodes_[index].first = s.first;
        nodes_[index].count = s.count;
        for (int k = 0; k < s.count; ++k)
            for (int a = 0; a < 3; ++a) {
                nodes_[index].b[0][a][k] = entries_[s.first + k].lo[a];
                nodes_[index].b[1][a][k] = entries_[s.first + k].hi[a];
            }
        return index;
    }
    // Open the largest inner child until four slots are used, keeping left-to-right order.
    int slots[4] = {split + 1, s.right, -1, -1};
    int used = 2;
    while (used < 4) {
        int open = -1;
        // Starting below zero lets a child with no area be opened too.
        float openArea = -1.0f;
        for (int k = 0; k < used; ++k) {
            const Split& c = splits[slots[k]];
            if (c.count > 0) continue;
            const float area = HalfArea(c.lo, c.hi);
            if (area > openArea) {
                openArea = area;
                open = k;
            }
        }
        if (open < 0) break;
        const int opened = slots[open];
        // Shifts later slots right to make room: opening the first of {A, B} gives {A1, A2, B}.
        for (int k = used; k > open + 1; --k)
            slots[k] = slots[k - 1];
        slots[open] = opened + 1;
        slots[open + 1] = splits[opened].right;
        ++used;
    }
    for (int k = 0; k < used; ++k) {
        const Split& c = splits[slots[k]];
        for (int a = 0; a < 3; ++a) {
            nodes_[index].b[0][a][k] = c.lo[a];
            nodes_[index].b[1][a][k] = c.hi[a];
        }
        // The result goes into a local before nodes_[index] is addressed, because the recursion
        // can grow nodes_ and move its storage.
        const int child = Collapse(splits, slots[k]);
        nodes_[index].child[k] = child;
    }
    return index;
}

int StaticTree::SplitRange(std::vector<Split>& splits, int first, int count, int depth,
                           std::vector<int>& order, const std::vector<Vector3>& centres,
                           const std::vector<Split>& boxes) {
    // Nodes are reached by index, never by a held reference, since the recursive calls can
    // reallocate splits.
    const int index = static_cast<int>(splits.size());
    splits.emplace_back();
    Vector3 lo(INFINITY), hi(-INFINITY), clo(INFINITY), chi(-INFINITY);
    for (int i = first; i < first + count; ++i) {
        lo = glm::min(lo, boxes[order[i]].lo);
        hi = glm::max(hi, boxes[order[i]].hi);
        clo = glm::min(clo, centres[order[i]]);
        chi = glm::max(chi, centres[order[i]]);
    }
    splits[index].lo = lo;
    splits[index].hi = hi;
    auto makeLeaf = [&] {
        splits[index].first = first;
        splits[index].count = count;
        return index;
    };
    if (count <= 2) return makeLeaf();

    // Binned surface-area split: the cost of a split is what a ray that meets this node expects
    // to test below it, against testing every entry here.
    const Vector3 spread = chi - clo;
    const float area = HalfArea(lo, hi);
    int bestAxis = -1, bestSplit = 0;
    // Testing every entry here is the cost to beat. With 8 entries split 4 and 4, each side a
    // quarter of the parent's area, the split costs 1 + (0.25 * 4 + 0.25 * 4) = 3 and wins.
    float bestCost = static_cast<float>(count);
    if (depth < kMedianDepth && area > 0.0f) {
        for (int a = 0; a < 3; ++a) {
            // Equal centres on an axis cannot be separated, and the next line would divide by
            // zero.
            if (!(spread[a] > 0.0f)) continue;
            const float scale = kBins / spread[a];
            int binCount[kBins] = {};
            Vector3 binLo[kBins], binHi[kBins];
            std::fill(std::begin(binLo), std::end(binLo), Vector3(INFINITY));
            std::fill(std::begin(binHi), std::end(binHi), Vector3(-INFINITY));
            for (int i = first; i < first + count; ++i) {
                const int e = order[i];
                // The farthest centre maps to 16 and is clamped to bin 15. With a spread of 8 the
                // scale is 2, so an offset of 3 lands in bin 6.
                const int bin = std::min(kBins - 1, static_cast<int>((centres[e][a] - clo[a]) * scale));
                ++binCount[bin];
                binLo[bin] = glm::min(binLo[bin], boxes[e].lo);
                binHi[bin] = glm::max(binHi[bin], boxes[e].hi);
            }
            float rightArea[kBins];
            int rightCount[kBins];
            Vector3 rlo(INFINITY), rhi(-INFINITY);
            int rn = 0;
            // Sweeping from the right records the area and count of bins s to 15. The left sweep
            // below can then price each split plane in one step instead of rescanning the bins.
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
                // A plane with nothing on one side divides nothing.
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
    // Larger ranges go on to be split even when no split pays, because a leaf cannot hold more
    // than four.
    if (bestAxis < 0 && count <= kMaxLeaf) return makeLeaf();

    int half = 0;
    if (bestAxis >= 0) {
        const float scale = kBins / spread[bestAxis];
        const float base = clo[bestAxis];
        auto mid = std::partition(order.begin() + first, order.begin() + first + count, [&](int e) {
            // Must repeat the binning formula exactly, so that entries fall on the same side as
            // when the split was priced.
            return std::min(kBins - 1, static_cast<int>((centres[e][bestAxis] - base) * scale)) < bestSplit;
        });
        half = static_cast<int>(mid - (order.begin() + first));
    }
    if (half <= 0 || half >= count) {
        // No useful surface split (deep, flat or identical centres): halve along the widest spread.
        const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
        // Halving by count works even when all centres coincide, so the recursion always ends: 6
        // becomes 3 and 3. nth_element puts the lower half first without a full sort.
        half = count / 2;
        std::nth_element(order.begin() + first, order.begin() + first + half, order.begin() + first + count,
                         [&](int a, int b) { return centres[a][axis] < centres[b][axis]; });
    }
    // The left half must be built first, so that it lands at index + 1. The right child's place
    // depends on the size of the left subtree and is therefore stored.
    SplitRange(splits, first, half, depth + 1, order, centres, boxes);
    const int right = SplitRange(splits, first + half, count - half, depth + 1, order, centres, boxes);
    splits[index].right = right;
    return index;
}

}  // namespace titan
