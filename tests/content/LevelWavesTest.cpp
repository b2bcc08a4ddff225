#include "content/level/LevelWaves.h"

#include <gtest/gtest.h>

#include <cmath>

#include "content/city/CityBuilder.h"
#include "content/city/CityLayout.h"
#include "play/WaveTable.h"
#include "support/EngineFixture.h"

namespace titan {
namespace {

class LevelWavesTest : public test::EngineFixture {};

// A robot out of range walks its forward line: every spawn point stands on a street, faces along
// it towards the middle of town, and the next 60 m ahead are street too, not a building.
TEST_F(LevelWavesTest, SpawnPointsFaceAlongTheStreets) {
    WaveTable::Loaded table = WaveTable::Load();
    ASSERT_TRUE(table) << table.error();
    const CityPlan plan = CityLayout::Generate(CityBuilder::kDefaultSeed);
    GameObject* root = LevelWaves::SpawnPoints(scene(), *table);
    ASSERT_EQ(root->transform()->childCount(), WaveTable::kKinds1);
    const float lane = plan.halfRoad() - 1.0f;
    auto onStreet = [&](Vector3 p, Vector3 along) {
        if (std::abs(along.z) > 0.99f)
            for (float x : plan.roadsX)
                if (std::abs(p.x - x) < lane) return true;
        if (std::abs(along.x) > 0.99f)
            for (float z : plan.roadsZ)
                if (std::abs(p.z - z) < lane) return true;
        return false;
    };
    for (int k = 0; k < WaveTable::kKinds1; ++k) {
        Transform* kind = root->transform()->GetChild(k);
        for (int i = 0; i < kind->childCount(); ++i) {
            SCOPED_TRACE("kind " + std::to_string(k + 1) + " point " + std::to_string(i));
            const Vector3 at = kind->GetChild(i)->position();
            const Vector3 ahead = kind->GetChild(i)->forward();
            ASSERT_TRUE(onStreet(at, ahead)) << at.x << " " << at.z;
            EXPECT_GT(glm::dot(ahead, Vector3(0.0f, 0.0f, 20.0f) - at), 0.0f) << "walks into town";
            for (float d = 0.0f; d <= 60.0f; d += 2.0f) {
                const Vector3 p = at + ahead * d;
                ASSERT_TRUE(plan.land.Inset(2.0f).Contains({p.x, p.z})) << d;
                ASSERT_FALSE(CityLayout::InsideSolid(plan, {p.x, p.z}, 1.5f)) << d;
            }
        }
    }
}

}  // namespace
}  // namespace titan
