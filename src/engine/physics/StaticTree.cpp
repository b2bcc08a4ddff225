#include "engine/physics/StaticTree.h"

#include <algorithm>

namespace titan {

namespace {
constexpr int kLeafSize = 4;
}

void StaticTree::Build(std::vector<Entry> entries) {
    entries_ = std::move(entries);
    nodes_.clear();
    if (entries_.empty()) return;
    nodes_.reserve(entries_.size() * 2 / kLeafSize + 2);
    BuildRange(0, static_cast<int>(entries_.size()));
}

int StaticTree::BuildRange(int first, int count) {
    const int index = static_cast<int>(nodes_.size());
    nodes_.push_back({});
    Vector3 lo(INFINITY), hi(-INFINITY), clo(INFINITY), chi(-INFINITY);
    for (int i = first; i < first + count; ++i) {
        lo = glm::min(lo, entries_[i].lo);
        hi = glm::max(hi, entries_[i].hi);
        const Vector3 c = (entries_[i].lo + entries_[i].hi) * 0.5f;
        clo = glm::min(clo, c);
        chi = glm::max(chi, c);
    }
    nodes_[index].lo = lo;
    nodes_[index].hi = hi;
    if (count <= kLeafSize) {
        nodes_[index].first = first;
        nodes_[index].count = count;
        return index;
    }
    // Median split along the widest spread of centres keeps the depth at log2(n).
    const Vector3 spread = chi - clo;
    const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
    const int half = count / 2;
    std::nth_element(
        entries_.begin() + first, entries_.begin() + first + half, entries_.begin() + first + count,
        [axis](const Entry& a, const Entry& b) { return a.lo[axis] + a.hi[axis] < b.lo[axis] + b.hi[axis]; });
    BuildRange(first, half);
    const int right = BuildRange(first + half, count - half);
    nodes_[index].right = right;
    return index;
}

}  // namespace titan
