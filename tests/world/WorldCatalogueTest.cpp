/*
 * Pins the layer numbers, tags and object names that are matched by exact text, and the subscribe,
 * raise and reset cycle of the death events. Both register calls write to the one LayerMask table,
 * so the layer tests register before they read it.
 */
#include "world/WorldCatalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/LayerMask.h"
#include "world/DeathEvents.h"
#include "world/WorldLayers.h"
#include "world/WorldNames.h"
#include "world/WorldTags.h"

namespace titan {
namespace {

TEST(WorldCatalogue, LayerNamesRegisterAndRoundTrip) {
    WorldCatalogue::RegisterLayers();
    for (const auto& layer : WorldCatalogue::kLayers) {
        SCOPED_TRACE(std::string(layer.name));
        EXPECT_EQ(LayerMask::NameToLayer(layer.name), layer.number);
        EXPECT_EQ(LayerMask::LayerToName(layer.number), layer.name);
    }
    // Literal numbers catch an edit to kLayers itself, which the loop above would accept. The mask
    // sets bits 0, 10 and 11: 1 + 1024 + 2048 = 3073.
    EXPECT_EQ(LayerMask::NameToLayer("Collector"), 10);
    EXPECT_EQ(LayerMask::NameToLayer("Pedestrian"), 19);
    EXPECT_EQ(WorldCatalogue::RunOverMask(), (1 << 0) | (1 << 10) | (1 << 11));
}

TEST(WorldCatalogue, AgreesWithTheCityLayerNames) {
    // Whichever registers last, a layer keeps one name.
    WorldLayers::RegisterNames();
    // Holds the names as they stand after the first registration, to compare with those after the
    // second.
    std::vector<std::string> cityNames;
    for (int i = 0; i < LayerMask::kLayerCount; ++i)
        cityNames.push_back(LayerMask::LayerToName(i));
    WorldCatalogue::RegisterLayers();
    for (int i = 0; i < LayerMask::kLayerCount; ++i)
        EXPECT_EQ(LayerMask::LayerToName(i), cityNames[i]) << i;
}

TEST(WorldCatalogue, TagsAndNamesAreExact) {
    EXPECT_TRUE(WorldTags::IsKnown("Player"));
    EXPECT_TRUE(WorldTags::IsKnown("head"));
    EXPECT_FALSE(WorldTags::IsKnown("player"));  // case matters
    EXPECT_FALSE(WorldTags::IsKnown(""));
    EXPECT_EQ(WorldNames::CloneName(WorldNames::kTransformernewEnemy), WorldNames::kTransformernewEnemyClone);
    EXPECT_EQ(WorldNames::BranchName(2), "2");
}

TEST(DeathEvents, RaiseWithoutSubscriberIsHarmlessAndResetDropsSubscribers) {
    DeathEvents::enemyDeath1.Raise(3);
    int seen = -1;
    DeathEvents::enemyDeath.Subscribe([&](int id) { seen = id; });
    DeathEvents::enemyDeath.Raise(4);
    EXPECT_EQ(seen, 4);
    // The subscriber captures a local by reference, so it must be gone before the test returns.
    // With it dropped, raising 5 leaves seen at 4.
    DeathEvents::Reset();
    DeathEvents::enemyDeath.Raise(5);
    EXPECT_EQ(seen, 4);
    EXPECT_EQ(DeathEvents::enemyDeath.subscriberCount(), 0u);
}

}  // namespace
}  // namespace titan
