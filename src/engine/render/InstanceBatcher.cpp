/*
 * Turns a frame's draw items into batches over one flat array of model matrices, where each batch
 * owns a contiguous range. Opaque items are counted, given ranges and then written in a second
 * pass; see-through items are sorted and appended behind them. Each Build replaces the previous
 * result but reuses its memory.
 */
#include "engine/render/InstanceBatcher.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

namespace titan {

namespace {
struct Key {
    const Mesh* mesh;
    int submesh;
    const Material* material;
    bool operator==(const Key&) const = default;
};
struct KeyHash {
    size_t operator()(const Key& k) const {
        size_t h = std::hash<const void*>()(k.mesh);
        h ^= std::hash<const void*>()(k.material) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        return h ^ static_cast<size_t>(k.submesh);
    }
};
}  // namespace

void InstanceBatcher::Build(std::vector<DrawItem>& items) {
    batches_.clear();
    instances_.clear();
    instances_.reserve(items.size());

    // Opaque: group by key, first-seen order, via counting.
    std::unordered_map<Key, uint32_t, KeyHash> batchOf;
    // UINT32_MAX marks see-through items, which the opaque fill pass skips.
    std::vector<uint32_t> itemBatch(items.size(), UINT32_MAX);
    for (size_t i = 0; i < items.size(); ++i) {
        const DrawItem& it = items[i];
        if (it.transparent) continue;
        auto [pos, fresh] = batchOf.try_emplace(Key{it.mesh, it.submesh, it.material},
                                                static_cast<uint32_t>(batches_.size()));
        if (fresh) batches_.push_back(DrawBatch{it.mesh, it.submesh, it.material, false, 0, 0});
        ++batches_[pos->second].instanceCount;
        itemBatch[i] = pos->second;
    }
    uint32_t next = 0;
    for (auto& b : batches_) {
        b.firstInstance = next;
        next += b.instanceCount;
        // The count is reset to serve as the write cursor and is back at its total after the fill.
        // Batches of 2 and 3 items start at 0 and 2.
        b.instanceCount = 0;
    }
    instances_.resize(next);
    for (size_t i = 0; i < items.size(); ++i) {
        if (itemBatch[i] == UINT32_MAX) continue;
        DrawBatch& b = batches_[itemBatch[i]];
        instances_[b.firstInstance + b.instanceCount++] = items[i].model;
    }

    // See-through: far to near.
    order_.clear();
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].transparent) order_.push_back(static_cast<uint32_t>(i));
    // Stable, so items at equal depth keep their submission order and do not swap between frames
    // that submit alike.
    std::stable_sort(order_.begin(), order_.end(),
                     [&](uint32_t a, uint32_t b) { return items[a].viewDepth > items[b].viewDepth; });
    for (uint32_t i : order_) {
        const DrawItem& it = items[i];
        if (!batches_.empty()) {
            DrawBatch& last = batches_.back();
            // Only the last batch is compared, so the sorted run A A B A yields three batches. The
            // transparent test keeps the first see-through item out of the last opaque batch.
            if (last.transparent && last.mesh == it.mesh && last.submesh == it.submesh &&
                last.material == it.material) {
                instances_.push_back(it.model);
                ++last.instanceCount;
                continue;
            }
        }
        batches_.push_back(
            DrawBatch{it.mesh, it.submesh, it.material, true, static_cast<uint32_t>(instances_.size()), 1});
        instances_.push_back(it.model);
    }
}

}  // namespace titan
