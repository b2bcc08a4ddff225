/*
 * Runs NavMeshAgent components on a mesh built from simple boxes and checks how they move, stop,
 * warp, and join or leave the crowd. The mesh belongs to a NavMeshWorld stored as an extension of
 * the scene, and agents find it there. A typical test places an object, adds the agent, sets a
 * destination, lets simulated time pass and reads the transform back. A second fixture builds its
 * own long corridor to test a trip that needs a very large number of polygons.
 */
#include <gtest/gtest.h>

#include "engine/core/ClassBinder.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshWorld.h"
#include "support/EngineFixture.h"

namespace titan::test {
namespace {

class NavMeshAgentTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        NavGeometry g;
        // Boxes are given by centre and size: the floor's top is at y = 0 and it reaches 15 m to
        // each side. The wall covers x from -8 to 8 and z from -0.5 to 0.5.
        g.AddBox({0, -0.5f, 0}, {30, 1, 30});
        g.AddBox({0, 1, 0}, {16, 2, 1}, kIdentityRotation, NavGeometry::kNotWalkable);
        ASSERT_TRUE(world().Build(g));
    }
    NavMeshWorld& world() { return scene().Extension<NavMeshWorld>(); }
    NavMeshAgent* Agent(const Vector3& at, const std::string& name = "walker") {
        GameObject* o = Create(name);
        // The position is set before the component is added, because the agent looks for the mesh
        // where its object stands at that moment.
        o->transform()->SetPosition(at);
        return o->AddComponent<NavMeshAgent>();
    }
    static bool OnMesh(const Vector3& p) {
        NavMeshHit hit;
        return NavMesh::SamplePosition(p, hit, 0.2f, NavMesh::kAllAreas);
    }
};

TEST_F(NavMeshAgentTest, WalksAroundTheWallAndStopsWithinStoppingDistance) {
    NavMeshAgent* a = Agent({0, 0, -6});
    a->stoppingDistance = 0.5f;
    ASSERT_TRUE(a->isOnNavMesh());
    const Vector3 target{0, 0, 6};
    ASSERT_TRUE(a->SetDestination(target));
    EXPECT_TRUE(a->hasPath());
    EXPECT_FALSE(a->pathPending());
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete);
    Frames(1);
    const float start = a->remainingDistance();
    // The straight line is 12 m. Round the bare wall's end at x = 8 it is about 9.7 + 1 + 9.7 =
    // 20.4 m, so 16 separates the two.
    EXPECT_GT(start, 16.0f) << "along the path around the wall, not straight through it";
    Seconds(1.0f);
    EXPECT_LT(a->remainingDistance(), start - 2.0f);
    EXPECT_GT(glm::length(a->velocity()), 1.0f);
    // A positive dot product in the ground plane means the facing is within 90 degrees of the
    // motion.
    EXPECT_GT(a->transform()->forward().x * a->velocity().x + a->transform()->forward().z * a->velocity().z,
              0.0f)
        << "turned toward where it walks";

    Seconds(12.0f);
    const Vector3 p = a->transform()->position();
    EXPECT_LE(glm::length(Vector3(p.x, 0, p.z) - target), a->stoppingDistance + 0.3f);
    EXPECT_LE(a->remainingDistance(), a->stoppingDistance);
    EXPECT_LT(glm::length(a->velocity()), 0.3f);
}

TEST_F(NavMeshAgentTest, BaseOffsetLiftsTheObject) {
    NavMeshAgent* a = Agent({5, 0, -5});
    a->baseOffset = 1.0f;
    ASSERT_TRUE(a->SetDestination({5, 0, -10}));
    Seconds(0.5f);
    EXPECT_NEAR(a->transform()->position().y, 1.0f, 0.25f);
}

TEST_F(NavMeshAgentTest, StoppedAgentHaltsAndResumes) {
    NavMeshAgent* a = Agent({-10, 0, -10});
    ASSERT_TRUE(a->SetDestination({10, 0, -10}));
    Seconds(1.0f);
    a->SetIsStopped(true);
    // A second is allowed for braking before the reference position is taken; otherwise the slide
    // to a halt would count as movement.
    Seconds(1.0f);
    const Vector3 held = a->transform()->position();
    Seconds(1.0f);
    EXPECT_NEAR(glm::length(a->transform()->position() - held), 0.0f, 0.01f);
    EXPECT_TRUE(a->hasPath()) << "stopping keeps the path";
    a->SetIsStopped(false);
    Seconds(1.0f);
    // No new destination was set, so the movement comes from the path that was kept.
    EXPECT_GT(a->transform()->position().x, held.x + 1.0f);
}

TEST_F(NavMeshAgentTest, WarpAndResetPath) {
    NavMeshAgent* a = Agent({-10, 0, -10});
    ASSERT_TRUE(a->SetDestination({10, 0, -10}));
    Seconds(0.5f);
    ASSERT_TRUE(a->Warp({8, 0.5f, 8}));
    EXPECT_FALSE(a->hasPath());
    EXPECT_NEAR(a->transform()->position().x, 8.0f, 0.01f);
    Seconds(0.5f);
    EXPECT_NEAR(a->transform()->position().x, 8.0f, 0.05f) << "no path after a warp: it stays";

    // A failed warp does not leave the agent where it was: it is off the mesh afterwards, and
    // needs a successful warp to get back.
    EXPECT_FALSE(a->Warp({0, 0, 200}));
    EXPECT_FALSE(a->isOnNavMesh());
    EXPECT_TRUE(a->Warp({-3, 0, -3}));
    ASSERT_TRUE(a->SetDestination({-3, 0, -8}));
    a->ResetPath();
    EXPECT_FALSE(a->hasPath());
    EXPECT_EQ(a->remainingDistance(), 0.0f);
}

TEST_F(NavMeshAgentTest, OffMeshAgentRefusesDestinationsAndWarnsOnce) {
    NavMeshAgent* a = Agent({0, 0, 100}, "lost");
    EXPECT_FALSE(a->isOnNavMesh());
    EXPECT_FALSE(a->SetDestination({0, 0, 6}));
    EXPECT_FALSE(a->hasPath());
    Frames(30);
    // Switching it off and on gives a second chance to warn, on top of the 30 frames. The count
    // must still be 1.
    a->SetEnabled(false);
    a->SetEnabled(true);
    int warnings = 0;
    for (const LogLine& line : Log::Lines())
        if (line.text.find("'lost'") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
}

TEST_F(NavMeshAgentTest, DisablingLeavesTheCrowdAndEnablingRejoinsWhereItStands) {
    NavMeshAgent* a = Agent({-10, 0, -10});
    ASSERT_TRUE(a->SetDestination({10, 0, -10}));
    Seconds(0.5f);
    a->SetEnabled(false);
    // The count drops at once, without a frame in between.
    EXPECT_EQ(world().agentCount(), 0);
    a->transform()->SetPosition({5, 0, 5});
    a->SetEnabled(true);
    EXPECT_TRUE(a->isOnNavMesh());
    EXPECT_EQ(world().agentCount(), 1);
    Seconds(0.5f);
    // The old destination at x = 10 is forgotten on leaving, so the agent stays at its new place.
    EXPECT_NEAR(a->transform()->position().x, 5.0f, 0.05f);
}

TEST_F(NavMeshAgentTest, AgentsBuiltBeforeTheMeshJoinWhenItLoads) {
    world().Clear();
    NavMeshAgent* a = Agent({-10, 0, -10});
    EXPECT_FALSE(a->isOnNavMesh());
    NavGeometry g;
    g.AddBox({0, -0.5f, 0}, {30, 1, 30});
    // Build itself brings waiting agents in; no frame runs before the check.
    ASSERT_TRUE(world().Build(g));
    EXPECT_TRUE(a->isOnNavMesh());
}

TEST_F(NavMeshAgentTest, ALongFrameDoesNotThrowAgentsOffTheMesh) {
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 12; ++i) {
        // Starts run from x = -12 to 10 and targets from 12 to -10, so the twelve agents cross
        // over and crowd each other round the wall.
        NavMeshAgent* a = Agent({-12.0f + 2.0f * static_cast<float>(i), 0, -8});
        a->speed = 12.0f;
        a->acceleration = 60.0f;
        ASSERT_TRUE(a->SetDestination({12.0f - 2.0f * static_cast<float>(i), 0, 8}));
        agents.push_back(a);
    }
    Frames(5);
    engine->Frame(1.0f);
    // At 12 m/s a frame of 3 s taken as one step would be 36 m, more than the whole 30 m floor.
    engine->Frame(3.0f);
    for (NavMeshAgent* a : agents) {
        EXPECT_TRUE(a->isOnNavMesh());
        EXPECT_TRUE(OnMesh(a->transform()->position()))
            << "at " << a->transform()->position().x << ", " << a->transform()->position().z;
    }
}

TEST_F(NavMeshAgentTest, DriverReachesAgentFieldsByName) {
    NavMeshAgent* a = Agent({-10, 0, -10});
    const TypeInfo& type = NavMeshAgent::StaticType();
    ASSERT_TRUE(type.FindField("speed")->set(a, Value(6.0f)));
    EXPECT_EQ(a->speed, 6.0f);
    // Setting the field by name must reach the same state that isStopped() reads.
    ASSERT_TRUE(type.FindField("isStopped")->set(a, Value(true)));
    EXPECT_TRUE(a->isStopped());
    EXPECT_EQ(type.FindOperation("SetDestination")->call(a, Value(Vector3(10, 0, -10))).AsBool(), true);
    EXPECT_EQ(type.FindField("hasPath")->get(a).AsBool(), true);
}

// Small tiles and cells make a 600 m corridor span far more polygons than the crowd's corridor holds.
class NavLongTripTest : public EngineFixture {};

TEST_F(NavLongTripTest, ALongTripStillArrives) {
    NavGeometry g;
    g.AddBox({300, -0.5f, 0}, {600, 1, 4});
    NavBuildSettings s;
    s.cellSize = 0.25f;
    // A tile is 8 x 0.25 = 2 m wide, so the 600 m corridor crosses 300 tiles. With at least one
    // polygon per tile that is over 256.
    s.tileCells = 8;
    s.minRegionArea = 0.0f;
    NavMeshWorld& world = scene().Extension<NavMeshWorld>();
    ASSERT_TRUE(world.Build(g, s));
    std::vector<Vector3> route;
    NavMeshPathStatus status;
    ASSERT_TRUE(world.PlanRoute({1, 0, 0}, {599, 0, 0}, NavMesh::kAllAreas, route, status));
    ASSERT_GE(route.size(), 4u) << "the trip must need more than 256 polygons to mean anything";

    GameObject* o = Create("runner");
    o->transform()->SetPosition({1, 0, 0});
    auto* a = o->AddComponent<NavMeshAgent>();
    a->speed = 30.0f;
    a->acceleration = 60.0f;
    ASSERT_TRUE(a->SetDestination({599, 0, 0}));
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete);
    // 598 m at 30 m/s takes about 20 s, plus roughly half a second for speeding up and braking,
    // which leaves over 4 s to spare.
    Seconds(25.0f);
    EXPECT_NEAR(o->transform()->position().x, 599.0f, 0.5f);
    EXPECT_LE(a->remainingDistance(), a->stoppingDistance + 0.01f);
}

}  // namespace
}  // namespace titan::test
