#include <gtest/gtest.h>

#include <algorithm>

#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshWorld.h"
#include "support/EngineFixture.h"

namespace titan::test {
namespace {

// An open yard; an agent sent straight through the place where an obstacle stands.
class NavMeshObstacleTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        NavGeometry g;
        g.AddBox({0, -0.5f, 0}, {40, 1, 40});
        ASSERT_TRUE(scene().Extension<NavMeshWorld>().Build(g));
    }
    static float Flat(const Vector3& a, const Vector3& b) {
        return glm::length(Vector3(a.x - b.x, 0, a.z - b.z));
    }

    // The closest the walker comes to the obstacle's place on its way from -Z to +Z.
    float ClosestPass(bool withObstacle) {
        GameObject* post = Create("Post");
        post->transform()->SetPosition({0, 0, 0});
        if (withObstacle) post->AddComponent<NavMeshObstacle>()->radius = 1.5f;
        GameObject* w = Create("Walker");
        w->transform()->SetPosition({0.1f, 0, -8});
        auto* agent = w->AddComponent<NavMeshAgent>();
        agent->radius = 0.4f;
        EXPECT_TRUE(agent->SetDestination({0.1f, 0, 8}));
        float closest = 1e9f;
        for (int i = 0; i < 60 * 8; ++i) {
            Frames(1);
            closest = std::min(closest, Flat(w->transform()->position(), post->transform()->position()));
        }
        EXPECT_LT(Flat(w->transform()->position(), {0.1f, 0, 8}), 1.0f) << "it still arrives";
        EXPECT_EQ(post->transform()->position(), Vector3(0, 0, 0)) << "the crowd never moves the obstacle";
        Object::Destroy(w);
        Object::Destroy(post);
        Frames(1);
        return closest;
    }
};

TEST_F(NavMeshObstacleTest, AgentsGoRoundAnObstacleAndPassStraightWithoutOne) {
    EXPECT_LT(ClosestPass(false), 0.5f);
    EXPECT_GT(ClosestPass(true), 1.5f);
}

TEST_F(NavMeshObstacleTest, AMovingObstacleKeepsItsPlaceInTheCrowd) {
    GameObject* post = Create("Post");
    auto* obstacle = post->AddComponent<NavMeshObstacle>();
    Frames(1);
    ASSERT_TRUE(obstacle->inCrowd());
    post->transform()->SetPosition({12, 0, 12});  // a jump: it re-enters at its new place
    Frames(1);
    EXPECT_TRUE(obstacle->inCrowd());
    post->transform()->SetPosition({100, 0, 100});  // off the mesh: out of the crowd, no crash
    Frames(1);
    EXPECT_FALSE(obstacle->inCrowd());
    post->SetActive(false);
    post->transform()->SetPosition({0, 0, 0});
    post->SetActive(true);
    Frames(1);
    EXPECT_TRUE(obstacle->inCrowd());
}

}  // namespace
}  // namespace titan::test
