#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/core/ClassBinder.h"
#include "engine/physics/MeshCollider.h"

namespace titan::test {
namespace {

class HitLog : public Component {
    TITAN_COMPONENT(HitLog, Component)

public:
    std::vector<std::string> names;
    void OnControllerColliderHit(const ControllerColliderHit& hit) override {
        names.push_back(hit.gameObject->name());
    }
};
TITAN_DEFINE_COMPONENT(HitLog)

class ControllerTest : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        Box("floor", {0, -0.5f, 0}, {100, 1, 100});
        walker = Create("walker");
        walker->transform()->SetPosition({0, 1.1f, 0});
        cc = walker->AddComponent<CharacterController>();
        cc->stepOffset = 0.4f;
        Frames(1);
    }
    // Walks with gravity-like fall for n frames.
    void Walk(const Vector3& perFrame, int frames) {
        for (int i = 0; i < frames; ++i) {
            cc->Move(perFrame + Vector3(0, -0.1f, 0));
            Frames(1);
        }
    }
    float feet() const { return walker->transform()->position().y - 1.0f; }

    GameObject* walker = nullptr;
    CharacterController* cc = nullptr;
};

TEST_F(ControllerTest, StandsOnTheFloorAndReportsGrounded) {
    Walk({0, 0, 0}, 3);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_TRUE(HasFlag(cc->collisionFlags(), CollisionFlags::Below));
    EXPECT_NEAR(feet(), cc->skinWidth, 0.02f);
    cc->Move({0, 1, 0});
    EXPECT_FALSE(cc->isGrounded());
}

TEST_F(ControllerTest, SlidesAlongAWall) {
    Box("wall", {0, 1, 2}, {20, 2, 0.2f});
    auto* log = walker->AddComponent<HitLog>();
    Walk({0.1f, 0, 0.1f}, 40);
    const Vector3 p = walker->transform()->position();
    EXPECT_LT(p.z, 2.0f - 0.1f - 0.5f + 1e-3f);  // never into the wall
    EXPECT_GT(p.z, 1.2f);
    EXPECT_GT(p.x, 3.5f);  // kept the sideways part of the motion
    EXPECT_TRUE(HasFlag(cc->collisionFlags(), CollisionFlags::Sides));
    EXPECT_NE(std::find(log->names.begin(), log->names.end(), "wall"), log->names.end());
}

TEST_F(ControllerTest, ClimbsStepsUpToStepOffsetOnly) {
    struct Case {
        float stepHeight;
        bool climbs;
    };
    for (const Case& c : {Case{0.3f, true}, Case{0.6f, false}}) {
        walker->transform()->SetPosition({0, 1.1f, 0});
        GameObject* step = Box("step", {0, c.stepHeight * 0.5f, 3}, {4, c.stepHeight, 2});
        Walk({0, 0, 0}, 2);
        Walk({0, 0, 0.1f}, 40);
        if (c.climbs) {
            EXPECT_NEAR(feet(), c.stepHeight + cc->skinWidth, 0.03f) << c.stepHeight;
            EXPECT_GT(walker->transform()->position().z, 2.5f);
        } else {
            EXPECT_NEAR(feet(), cc->skinWidth, 0.03f) << c.stepHeight;
            EXPECT_LT(walker->transform()->position().z, 2.0f - 0.5f);
        }
        Object::Destroy(step);
        Frames(1);
    }
}

TEST_F(ControllerTest, SlopeLimitDecidesWhatCanBeClimbed) {
    for (float degrees : {30.0f, 60.0f}) {
        walker->transform()->SetPosition({0, 1.1f, 0});
        // A ramp rising along +Z from z = 2.
        const float rise = std::tan(glm::radians(degrees)) * 6.0f;
        GameObject* ramp = Create("ramp");
        auto* mesh = ramp->AddComponent<MeshCollider>();
        mesh->SetMesh({{-5, 0, 2}, {5, 0, 2}, {5, rise, 8}, {-5, rise, 8}}, {0, 2, 1, 0, 3, 2});
        Walk({0, 0, 0}, 2);
        Walk({0, 0, 0.1f}, 40);
        if (degrees < cc->slopeLimit)
            EXPECT_GT(feet(), 1.0f) << degrees;
        else
            EXPECT_LT(feet(), 0.5f) << degrees;
        Object::Destroy(ramp);
        Frames(1);
    }
}

TEST_F(ControllerTest, NeverPassesAThinWall) {
    // Wide enough that the sideways runs below (10 m in all) stay in front of it: sliding round
    // its end would not be passing through.
    Box("wall", {0, 1, 5}, {40, 4, 0.05f});
    Walk({0, 0, 0}, 2);
    cc->Move({0, 0, 100});
    EXPECT_LT(walker->transform()->position().z, 5.0f);
    // Long frames: a second of running at 30 m/s, several times, diagonally and straight.
    walker->transform()->SetPosition({0, 1.1f, 0});
    for (int i = 0; i < 5; ++i)
        cc->Move(Vector3(i % 2 ? 5.0f : 0.0f, -9.8f, 30.0f));
    EXPECT_LT(walker->transform()->position().z, 5.0f);
    EXPECT_GT(walker->transform()->position().z, 3.0f);
    // Through the floor as well.
    cc->Move({0, -100, 0});
    EXPECT_GT(feet(), -0.01f);
}

}  // namespace
}  // namespace titan::test
