#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/core/ClassBinder.h"
#include "engine/core/Mathf.h"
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

// Walks diagonally into a long thin wall at 6 m/s for a few seconds and checks after every Move
// that the capsule never got closer to the wall than touching it and never lost ground along it.
// The wall is 2 km long, as the city's outer walls and ground slabs are, either a box of its own
// or baked with the ground into one merged batch, square to the world axes or turned.
TEST_F(ControllerTest, SlidesAlongALongWallWithoutEnteringItAtAnyFrameLength) {
    struct Case {
        float frame;   // seconds per Move
        bool gravity;  // a downward part in every Move, as a walking character has
        bool merged;
        float yaw;     // of the wall, degrees
        float across;  // sideways part of the walk direction (into the wall is 1)
    };
    constexpr float kSpeed = 6.0f;
    constexpr float kWallFront = 4.0f;  // the wall's near face, from the start
    constexpr float kSeconds = 4.0f;
    std::vector<Case> cases;
    for (float frame : {1.0f / 60.0f, 0.1f, 1.0f})
        for (bool gravity : {false, true})
            for (bool merged : {false, true})
                for (float yaw : {0.0f, 25.0f})
                    for (float across : {0.3f, 1.0f})
                        cases.push_back({frame, gravity, merged, yaw, across});
    for (size_t k = 0; k < cases.size(); ++k) {
        const Case& c = cases[k];
        // Away from the fixture's floor, so in the merged cases everything touched is batch
        // geometry; and each case in a place of its own, as a merged batch stays when its colliders go.
        const Vector3 origin(300, 0, 60.0f * static_cast<float>(k));
        const std::string name = "frame " + std::to_string(c.frame) + (c.gravity ? " gravity" : "") +
                                 (c.merged ? " merged" : "") + " yaw " + std::to_string(c.yaw) + " across " +
                                 std::to_string(c.across);
        GameObject* ground = Box("ground", origin + Vector3(0, -0.5f, 0), {2000, 1, 2000});
        GameObject* wall = Create("wall");
        wall->transform()->SetRotation(Mathf::Euler(0, c.yaw, 0));
        const Vector3 into = wall->transform()->forward();
        const Vector3 along = wall->transform()->right();
        wall->transform()->SetPosition(origin + into * (kWallFront + 0.1f) + Vector3(0, 2, 0));
        wall->AddComponent<BoxCollider>()->SetSize({2000, 4, 0.2f});
        if (c.merged) {
            ASSERT_EQ(world().MergeStatic({ground->GetComponent<Collider>(), wall->GetComponent<Collider>()}),
                      2)
                << name;
        }
        walker->transform()->SetPosition(origin + Vector3(0, 1.1f, 0));
        Frames(1);
        const Vector3 dir = glm::normalize(along * c.across + into);
        const Vector3 perSecond = dir * kSpeed + Vector3(0, c.gravity ? -9.8f : 0.0f, 0);
        const int moves = static_cast<int>(std::ceil(kSeconds / c.frame));
        float lastAlong = 0.0f;
        for (int i = 0; i < moves; ++i) {
            cc->Move(perSecond * c.frame);
            const Vector3 p = walker->transform()->position() - origin;
            ASSERT_LE(glm::dot(p, into), kWallFront - cc->radius() + 1e-3f) << name << ", move " << i;
            ASSERT_GE(glm::dot(p, along), lastAlong - 1e-4f) << name << ", move " << i;
            lastAlong = glm::dot(p, along);
            if (c.gravity) {
                ASSERT_GT(feet(), -0.01f) << name << ", move " << i;
            }
        }
        const Vector3 p = walker->transform()->position() - origin;
        EXPECT_GT(glm::dot(p, into), kWallFront - cc->radius() - cc->skinWidth - 0.05f)
            << name << ": never reached the wall";
        // Along the wall it keeps most of its sideways speed (the skin and the sub-steps cost a little).
        EXPECT_GT(lastAlong, glm::dot(dir, along) * kSpeed * kSeconds * 0.9f) << name;
        Object::Destroy(ground);
        Object::Destroy(wall);
        Frames(1);
    }
}

}  // namespace
}  // namespace titan::test
