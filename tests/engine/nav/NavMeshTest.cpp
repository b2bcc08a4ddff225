/*
 * Checks the static NavMesh queries and the caching in NavMeshBuilder on one small yard. The query
 * tests build the yard into the scene's NavMeshWorld, then sample, plan paths and cast rays
 * against it. The cache tests call the builder directly and watch its running build count to tell
 * a real build from a reused result, first from memory and then from a folder on disk. The memory
 * cache has to be cleared before a file in that folder is consulted again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshWorld.h"
#include "support/EngineFixture.h"

namespace titan::test {
namespace {

// A 20 m square floor with its top at y = 0, a wall across its middle and an unconnected island.
NavGeometry Yard() {
    NavGeometry g;
    // The floor ends at x and z = 10, the wall covers x from -6 to 6, and the island starts at x =
    // 37. That 27 m gap makes the island unreachable.
    g.AddBox({0, -0.5f, 0}, {20, 1, 20});
    g.AddBox({0, 1, 0}, {12, 2, 1}, kIdentityRotation, NavGeometry::kNotWalkable);
    g.AddBox({40, -0.5f, 0}, {6, 1, 6});
    return g;
}

class NavMeshTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_TRUE(scene().Extension<NavMeshWorld>().Build(Yard()));
    }
};

TEST_F(NavMeshTest, SamplePositionFindsTheFloorWithinReachOnly) {
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({3, 1, 3}, hit, 2.0f, NavMesh::kAllAreas));
    EXPECT_TRUE(hit.hit);
    EXPECT_NEAR(hit.position.y, 0.0f, 0.25f);
    EXPECT_NEAR(hit.position.x, 3.0f, 0.01f);
    // The distance includes height: the point is 1 m above the floor. The 0.25 m leaves room for a
    // mesh that does not lie exactly on it.
    EXPECT_NEAR(hit.distance, 1.0f, 0.25f);

    EXPECT_FALSE(NavMesh::SamplePosition({3, 5, 3}, hit, 2.0f, NavMesh::kAllAreas)) << "too high above";
    // The same hit was filled by the successful call above, so a failed query has to clear the
    // flag and not leave it standing.
    EXPECT_FALSE(hit.hit);
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 100}, hit, 5.0f, NavMesh::kAllAreas));
    // The mask has one bit per area, so 1 << 3 accepts area 3 alone.
    EXPECT_FALSE(NavMesh::SamplePosition({3, 0, 3}, hit, 2.0f, 1 << 3)) << "no ground of area 3";
    EXPECT_FALSE(NavMesh::SamplePosition({3, 0, 3}, hit, -1.0f, NavMesh::kAllAreas));
}

TEST_F(NavMeshTest, CalculatePathStatuses) {
    struct Case {
        const char* what;
        Vector3 from, to;
        NavMeshPathStatus status;
        // A partial path also returns true, so a caller who needs to arrive must look at the
        // status, not just the result.
        bool returns;
    };
    const Case cases[] = {
        {"around the wall", {0, 0, -5}, {0, 0, 5}, NavMeshPathStatus::PathComplete, true},
        {"to the island", {0, 0, -5}, {40, 0, 0}, NavMeshPathStatus::PathPartial, true},
        {"from off the mesh", {0, 0, 100}, {0, 0, 5}, NavMeshPathStatus::PathInvalid, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavMeshPath path;
        EXPECT_EQ(NavMesh::CalculatePath(c.from, c.to, NavMesh::kAllAreas, path), c.returns);
        EXPECT_EQ(path.status, c.status);
        if (!c.returns) {
            EXPECT_TRUE(path.corners.empty());
            continue;
        }
        ASSERT_GE(path.corners.size(), 2u);
        EXPECT_NEAR(glm::length(path.corners.front() - c.from), 0.0f, 0.3f);
    }

    NavMeshPath around;
    NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, NavMesh::kAllAreas, around);
    ASSERT_GE(around.corners.size(), 3u) << "a straight line would cross the wall";
    float length = 0;
    for (size_t i = 1; i < around.corners.size(); ++i)
        length += glm::length(around.corners[i] - around.corners[i - 1]);
    // The straight line is 10 m. Round the bare wall's corners at x = 6 the way is 7.5 + 1 + 7.5 =
    // 16 m.
    EXPECT_GT(length, 12.0f);
    EXPECT_NEAR(around.corners.back().z, 5.0f, 0.01f);

    NavMeshPath partial;
    NavMesh::CalculatePath({0, 0, -5}, {40, 0, 0}, NavMesh::kAllAreas, partial);
    // The floor ends at x = 10, but the mesh edge may be drawn in from it by the agent's radius;
    // the range accepts 8.9 to 10.1.
    EXPECT_NEAR(partial.corners.back().x, 9.5f, 0.6f) << "ends at the floor's edge nearest the island";
}

TEST_F(NavMeshTest, RaycastStopsAtTheWall) {
    NavMeshHit hit;
    // True means the ray was blocked. The hit lies before the wall's face at z = -0.5, with room
    // for the margin the mesh keeps from it.
    EXPECT_TRUE(NavMesh::Raycast({0, 0, -5}, {0, 0, 5}, hit, NavMesh::kAllAreas));
    EXPECT_LT(hit.position.z, 0.0f);
    EXPECT_GT(hit.position.z, -1.5f);
    EXPECT_FALSE(NavMesh::Raycast({-8, 0, -5}, {-8, 0, 5}, hit, NavMesh::kAllAreas))
        << "clear past the wall's end";
}

TEST_F(NavMeshTest, NoMeshMeansEveryQueryFails) {
    scene().Extension<NavMeshWorld>().Clear();
    NavMeshHit hit;
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 5.0f, NavMesh::kAllAreas));
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, NavMesh::kAllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
}

class NavCacheTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The cache is static, so a yard built by an earlier test would otherwise be reused and
        // upset the build counts.
        NavMeshBuilder::ClearMemoryCache();
        // The process id keeps test processes running side by side out of each other's folder.
        folder = std::filesystem::temp_directory_path() / ("titan-nav-cache-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
    }
    void TearDown() override {
        // The folder setting is static too, so it is unset before the folder is deleted; later
        // tests must not go on using it.
        NavMeshBuilder::SetCacheFolder({});
        std::filesystem::remove_all(folder);
        EngineFixture::TearDown();
    }
    std::filesystem::path folder;
};

TEST_F(NavCacheTest, SecondLoadSkipsTheBuild) {
    // The count runs on for the whole process, so only differences from this value mean anything.
    const int before = NavMeshBuilder::buildCount();
    auto first = NavMeshBuilder::Build(Yard(), {});
    // Yard() makes a fresh geometry each time, so the match comes from equal contents and not from
    // the same object.
    auto second = NavMeshBuilder::Build(Yard(), {});
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    EXPECT_EQ(NavMeshBuilder::buildCount(), before + 1);

    NavBuildSettings wider;
    wider.agentRadius = 1.0f;
    EXPECT_NE(NavMeshBuilder::Build(Yard(), wider), first) << "settings are part of the key";
    EXPECT_EQ(NavMeshBuilder::buildCount(), before + 2);
}

TEST_F(NavCacheTest, FileCacheSurvivesARestartAndADamagedFileIsRebuilt) {
    NavMeshBuilder::SetCacheFolder(folder);
    const int before = NavMeshBuilder::buildCount();
    ASSERT_TRUE(NavMeshBuilder::Build(Yard(), {}));
    NavMeshBuilder::ClearMemoryCache();  // as a fresh start would
    auto loaded = NavMeshBuilder::Build(Yard(), {});
    ASSERT_TRUE(loaded);
    // Still one build in total: with memory cleared, the second result came from the file.
    EXPECT_EQ(NavMeshBuilder::buildCount(), before + 1);
    ASSERT_TRUE(scene().Extension<NavMeshWorld>().Load(loaded));
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({3, 0, 3}, hit, 1.0f, NavMesh::kAllAreas)) << "the cached mesh works";

    for (auto& entry : std::filesystem::directory_iterator(folder)) {
        // Opening for both reading and writing keeps the rest of the file, so a single byte
        // changes and the size stays the same.
        std::fstream f(entry.path(), std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(100);
        f.put('\x5a');
    }
    // Without this the mesh in memory would answer and the altered file would never be read.
    NavMeshBuilder::ClearMemoryCache();
    EXPECT_TRUE(NavMeshBuilder::Build(Yard(), {}));
    EXPECT_EQ(NavMeshBuilder::buildCount(), before + 2);
    EXPECT_TRUE(Log::Contains("damaged"));
}

// The cache lives in the player's folder, so anything can stand in its place.
TEST_F(NavCacheTest, ACacheFileThatIsNoFileIsRebuiltNotRead) {
    NavMeshBuilder::SetCacheFolder(folder);
    ASSERT_TRUE(NavMeshBuilder::Build(Yard(), {}));
    const int built = NavMeshBuilder::buildCount();
    for (auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::filesystem::path cache = entry.path();
        std::filesystem::remove(cache);
        // /dev/zero never reaches an end, so a loader that reads until the end of the file would
        // not return.
        std::filesystem::create_symlink("/dev/zero", cache);
    }
    NavMeshBuilder::ClearMemoryCache();
    EXPECT_TRUE(NavMeshBuilder::Build(Yard(), {})) << "a device in the cache's place must not hang the load";
    EXPECT_EQ(NavMeshBuilder::buildCount(), built + 1);
}

TEST_F(NavCacheTest, NothingWalkableFailsCleanly) {
    NavGeometry g;
    // There is geometry here, but none of it may be walked on. This must fail just as the empty
    // geometry below does.
    g.AddBox({0, 0, 0}, {4, 4, 4}, kIdentityRotation, NavGeometry::kNotWalkable);
    EXPECT_FALSE(NavMeshBuilder::Build(g, {}));
    EXPECT_FALSE(NavMeshBuilder::Build(NavGeometry{}, {}));
    NavBuildSettings bad;
    // A cell size of 0 cannot divide the ground into a grid. It has to be refused with a logged
    // message, even though the yard itself is valid.
    bad.cellSize = 0;
    EXPECT_FALSE(NavMeshBuilder::Build(Yard(), bad));
    EXPECT_TRUE(Log::Contains("cell size"));
}

}  // namespace
}  // namespace titan::test
