/*
 * Checks how a list of draw items is packed into batches for instanced drawing. Build fills two
 * results that belong together: the instance matrices, and batches that each name a mesh, submesh,
 * material and a run of those matrices. Opaque items are grouped wherever they stand in the input.
 * Transparent items follow, sorted far to near, and merge just with neighbours that share their
 * key.
 */
#include "engine/render/InstanceBatcher.h"

#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace titan::test {
namespace {

// The x given here ends up in column 3 of the matrix, where the tests read it back to tell which
// item an instance came from.
Matrix4 At(float x) {
    return glm::translate(Matrix4(1.0f), Vector3(x, 0.0f, 0.0f));
}

TEST(InstanceBatcherTest, GroupsOpaqueItemsByMeshSubmeshAndMaterial) {
    const auto cube = Mesh::Builtin(PrimitiveType::Cube);
    const auto sphere = Mesh::Builtin(PrimitiveType::Sphere);
    std::vector<std::shared_ptr<Material>> mats;
    for (int i = 0; i < 5; ++i)
        mats.push_back(Material::Create(Color(0.1f * i, 0, 0, 1)));

    // 1,000 renderers over 10 mesh/material pairs, interleaved.
    std::vector<DrawItem> items;
    for (int i = 0; i < 1000; ++i) {
        const Mesh* mesh = (i % 2) ? cube.get() : sphere.get();
        // The mesh alternates and the material changes after two items, so the pairs repeat after
        // 10 items and 1,000 items give 100 per pair.
        items.push_back(DrawItem{mesh, 0, mats[(i / 2) % 5].get(), At(static_cast<float>(i)), 0.0f, false});
    }
    // Same mesh and material but another submesh is another draw.
    items.push_back(DrawItem{cube.get(), 1, mats[0].get(), At(-1.0f), 0.0f, false});

    InstanceBatcher batcher;
    batcher.Build(items);
    // Ten mesh and material pairs plus the single submesh 1 item.
    ASSERT_EQ(batcher.batches().size(), 11u);
    EXPECT_EQ(batcher.instances().size(), items.size());
    // The runs must lie end to end from 0, with no gap or overlap: 0, 100, 200 and so on.
    uint32_t expectedFirst = 0;
    for (const DrawBatch& b : batcher.batches()) {
        EXPECT_FALSE(b.transparent);
        EXPECT_EQ(b.firstInstance, expectedFirst);
        expectedFirst += b.instanceCount;
        // Every instance in the batch came from an item with the batch's key.
        for (uint32_t k = 0; k < b.instanceCount; ++k) {
            // Comparing floats exactly works because the x values are distinct whole numbers from
            // -1 to 999.
            const float x = batcher.instances()[b.firstInstance + k][3].x;
            const auto it = std::find_if(items.begin(), items.end(),
                                         [&](const DrawItem& d) { return d.model[3].x == x; });
            ASSERT_NE(it, items.end());
            EXPECT_EQ(it->mesh, b.mesh);
            EXPECT_EQ(it->material, b.material);
            EXPECT_EQ(it->submesh, b.submesh);
        }
    }
    EXPECT_EQ(batcher.batches()[0].instanceCount, 100u);
    EXPECT_EQ(batcher.batches().back().instanceCount, 1u);
}

TEST(InstanceBatcherTest, TransparentItemsFollowOpaqueFarToNearMergingOnlyNeighbours) {
    const auto quad = Mesh::Builtin(PrimitiveType::Quad);
    const auto glass = Material::Create(Color(1, 1, 1, 0.5f));
    // Same colour as glass but another Material object, so the key has to be the object and not
    // its values.
    const auto smoke = Material::Create(Color(1, 1, 1, 0.5f));
    const auto wall = Material::Create(Color(1));
    std::vector<DrawItem> items = {
        {quad.get(), 0, glass.get(), At(1), 5.0f, true},  {quad.get(), 0, wall.get(), At(2), 1.0f, false},
        {quad.get(), 0, smoke.get(), At(3), 9.0f, true},  {quad.get(), 0, glass.get(), At(4), 20.0f, true},
        {quad.get(), 0, glass.get(), At(5), 19.0f, true},
    };
    InstanceBatcher batcher;
    batcher.Build(items);
    const auto& b = batcher.batches();
    ASSERT_EQ(b.size(), 4u);
    EXPECT_FALSE(b[0].transparent);
    EXPECT_EQ(b[1].material, glass.get());  // depths 20 and 19 merge
    EXPECT_EQ(b[1].instanceCount, 2u);
    EXPECT_EQ(b[2].material, smoke.get());  // 9
    EXPECT_EQ(b[3].material, glass.get());  // 5: not merged across the smoke
    // x = 4 marks the item at depth 20, so the farther item also comes first inside a merged
    // batch.
    EXPECT_EQ(batcher.instances()[b[1].firstInstance][3].x, 4.0f);
    EXPECT_EQ(batcher.instances()[b[3].firstInstance][3].x, 1.0f);
}

TEST(InstanceBatcherTest, RebuildStartsAfresh) {
    const auto cube = Mesh::Builtin(PrimitiveType::Cube);
    const auto m = Material::Create(Color(1));
    std::vector<DrawItem> items(3, DrawItem{cube.get(), 0, m.get(), Matrix4(1.0f), 0.0f, false});
    InstanceBatcher batcher;
    batcher.Build(items);
    // An empty list must leave nothing behind from the previous build.
    items.clear();
    batcher.Build(items);
    EXPECT_TRUE(batcher.batches().empty());
    EXPECT_TRUE(batcher.instances().empty());
}

}  // namespace
}  // namespace titan::test
