/*
 * Drives droids and a bare movement motor through physics frames and checks where they end up: the
 * wheeler's distance to the player, the drone's flight, the way back home and the motor at the
 * edge of the navigation mesh. The droid tests share one order: lay the floor, place the player,
 * build the droid with Make, run frames, then read positions and controller state. Parameter rows
 * hold a starting situation and, where it differs, the expected outcome, so a further situation is
 * a new row rather than a new test body.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DroidBrainFixture.h"
#include "actors/FreeMovementMotor.h"

namespace titan::test {
namespace {

// [SECTION] The wheeler's band

struct BandCase {
    const char* name;
    // Applied in order to one droid, so the expected state depends on the steps before it: 2.5 m
    // is out after 3.1 m but in after 1.9 m.
    std::vector<std::pair<float, bool>> steps;  // player distance, in the band afterwards
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of its
// type. Without it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const BandCase& c, std::ostream* os) {
    *os << c.name;
}

class WheelerBand : public DroidBrainFixture, public ::testing::WithParamInterface<BandCase> {};

// Held in place (kinematic) so that only the player's distance changes: enter below 2 m, leave
// above 3 m, keep whichever state it had in between.
TEST_P(WheelerBand, EntersBelowTwoMetresAndLeavesAboveThree) {
    Floor();
    // 2.5 m lies between the two limits, so inRange keeps its initial false, which the assertion
    // below relies on.
    Player({0, 0, 2.5f});
    BrainDroid d = Make(DroidKind::Wheeler, {0, 0, 0}, 10.0f);
    d.body->SetIsKinematic(true);
    auto* attack = static_cast<WheelerAttackMoveController*>(d.attack);
    Seconds(0.2f);  // past the pause it makes on noticing the player
    ASSERT_TRUE(attack->enabled());
    ASSERT_FALSE(attack->inRange);
    for (const auto& [distance, in] : GetParam().steps) {
        player->transform()->SetPosition({0, 0, distance});
        // A new distance shows in inRange only after the components have updated, hence frames
        // before the check.
        Frames(2);
        EXPECT_EQ(attack->inRange, in)
            << "at " << distance << " m, seen " << glm::length(d.sight->playerDirectionHorizontal())
            << " ready " << d.ai->IsReady() << " t " << Time::time();
        if (in) {
            // The droid is kinematic here, so its position could not show that it stopped; the
            // motor's direction has to be zero instead.
            EXPECT_EQ(d.motor->movementDirection, Vector3(0.0f)) << "holds still in the band";
        }
    }
}

// The row names become part of the test names, so they must be unique and made of letters, digits
// or underscores. In LeavesAboveThree, 1.9 m enters, 3.1 m leaves, 2.5 m is not near enough to
// enter again and 1.8 m is.
INSTANTIATE_TEST_SUITE_P(
    Walks, WheelerBand,
    ::testing::Values(BandCase{"BetweenButNeverEntered", {{2.5f, false}, {2.9f, false}, {2.1f, false}}},
                      BandCase{"OscillatesAroundTheMiddle",
                               {{1.9f, true}, {2.5f, true}, {2.9f, true}, {2.1f, true}, {2.7f, true}}},
                      BandCase{"LeavesAboveThree",
                               {{1.9f, true}, {3.1f, false}, {2.5f, false}, {1.8f, true}}},
                      BandCase{"FarAway", {{10.0f, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DroidBrainFixture, WheelerRollsUpToThePlayerOverTheMeshAndHolds) {
    Floor(40.0f, 40.0f);
    Player({0, 0, 12});
    BrainDroid d = Make(DroidKind::Wheeler, {0, 0, 0}, 15.0f);
    auto* attack = static_cast<WheelerAttackMoveController*>(d.attack);
    Seconds(5.0f);
    EXPECT_TRUE(attack->inRange);
    // From 12 m there are about 10 m to roll in the 5 s, so an average much below 2 m/s fails the
    // upper limit.
    const float held = Flat(d.ai->transform()->position(), player->transform()->position());
    EXPECT_GT(held, 1.0f);
    EXPECT_LT(held, 2.1f) << "stopped once inside 2 m";
    Seconds(1.0f);
    // Compared with the distance a second earlier, so creeping on by more than 0.2 m fails even
    // inside the limits above.
    EXPECT_NEAR(Flat(d.ai->transform()->position(), player->transform()->position()), held, 0.2f) << "holds";
    EXPECT_GT(d.gun->lastFireTime, 0.0f);
    // forward has length 1, so z above 0.95 allows about 18 degrees off +z, the direction in which
    // the player stands.
    EXPECT_GT(d.root->transform()->forward().z, 0.95f) << "faces the player";
}

// [SECTION] The drone

struct HoverCase {
    const char* name;
    float startHeight;
    bool wall;  // across the way at z = 5
};

void PrintTo(const HoverCase& c, std::ostream* os) {
    *os << c.name;
}

class Hover : public DroidBrainFixture, public ::testing::WithParamInterface<HoverCase> {};

TEST_P(Hover, FliesUpToJustShortOfThePlayerAboveTheGroundAndNotThroughWalls) {
    const HoverCase& c = GetParam();
    Floor();
    Player({0, 0, 10});
    if (c.wall) {
        GameObject* wall = Create("Wall");
        // With its size of 40 x 8 x 0.5 the wall spans y from 0 to 8 and z from 4.75 to 5.25, and
        // reaches 20 m to either side. Flying over the top is allowed by the check below.
        wall->transform()->SetPosition({0, 4, 5});
        wall->AddComponent<BoxCollider>()->SetSize({40, 8, 0.5f});
    }
    BrainDroid d = Make(DroidKind::Hover, {0, c.startHeight, 0}, 15.0f);
    float lowest = c.startHeight;
    // Checked after each of the 480 frames, since a pass through the wall or a dip to the floor
    // could be over by the end.
    for (int i = 0; i < 8 * 60; ++i) {
        Frames(1);
        lowest = std::min(lowest, d.root->transform()->position().y);
        if (c.wall) {
            // The forbidden zone is the wall grown by the 0.25 m sphere, to z = 5.5 behind and y =
            // 8.25 on top. In front it begins at 4.6 instead of 4.5, which leaves 10 cm of slack
            // for contact.
            const Vector3 at = d.root->transform()->position();
            // Touching the face (the sphere reaches 0.25 m ahead of its centre) is fine, a few cm of it.
            ASSERT_FALSE(at.z > 4.6f && at.z < 5.5f && at.y < 8.25f)
                << "into the wall at " << at.y << " " << at.z;
        }
    }
    ASSERT_TRUE(d.attack->enabled());
    EXPECT_GT(lowest, 0.2f) << "never down on the ground";
    // With the wall between them the drone need not arrive: staying out of the wall and off the
    // ground, with the attack enabled, is enough.
    if (c.wall) return;
    const Vector3 at = d.root->transform()->position();
    EXPECT_GT(Flat(at, player->transform()->position()), 0.2f);
    EXPECT_LT(Flat(at, player->transform()->position()), 1.0f);
    EXPECT_GT(at.y, 0.5f);
    EXPECT_LT(at.y, 2.0f);
    EXPECT_LT(glm::length(d.body->velocity()), 0.5f) << "drifted to a stop";
}

// Low begins at 0.4 m, so it has to climb past 0.5 m without first sinking to 0.2 m; High has to
// come down from 4 m to under 2 m.
INSTANTIATE_TEST_SUITE_P(Starts, Hover,
                         ::testing::Values(HoverCase{"Level", 1.5f, false}, HoverCase{"High", 4.0f, false},
                                           HoverCase{"Low", 0.4f, false},
                                           HoverCase{"WallBetween", 1.5f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// [SECTION] Going home

struct HomeCase {
    const char* name;
    bool agent;
};

void PrintTo(const HomeCase& c, std::ostream* os) {
    *os << c.name;
}

class GoHome : public DroidBrainFixture, public ::testing::WithParamInterface<HomeCase> {};

// Pushed 6 m from where it was built, the idle droid wakes, rolls back and sleeps there.
TEST_P(GoHome, ReturnsToWhereItWasBuiltAndSleeps) {
    Floor(40.0f, 40.0f);
    Player({0, 0, 30});
    const Vector3 home{2, 0, 2};
    BrainDroid d = Make(DroidKind::Wheeler, home);
    // Stays null in the Straight case, which is how the last check of the test knows to skip the
    // agent.
    NavMeshAgent* agent = nullptr;
    if (GetParam().agent) {
        agent = Add<NavMeshAgent>(d.root);
        d.ai->agent = Ref<NavMeshAgent>(agent);
        agent->SetEnabled(false);
    }
    d.idle->SetEnabled(false);  // enabled by the brain's start, once it stands away from home
    d.root->transform()->SetPosition(home + Vector3(6, 0, 0));
    auto* back = static_cast<ReturnMoveController*>(d.idle);
    Frames(3);
    // The way follows from d.ai->agent: Agent when one is set, Straight when it is empty. It is
    // read early, while the droid still has most of its 6 m to go.
    ASSERT_EQ(back->way,
              GetParam().agent ? ReturnMoveController::Way::Agent : ReturnMoveController::Way::Straight);
    EXPECT_TRUE(d.ai->IsReady());
    // Getting from 6 m to within 0.5 m in this time needs a little over 0.9 m/s on average.
    Seconds(6.0f);
    // Asleep, the motor lets go: the last 0.1 m/s or so coasts on.
    EXPECT_LT(Flat(d.root->transform()->position(), home), 0.5f);
    EXPECT_FALSE(d.ai->IsActive());
    // At home neither the idle nor the attack controller may stay enabled, or it could go on
    // steering the sleeping droid.
    EXPECT_FALSE(back->enabled());
    EXPECT_FALSE(d.attack->enabled());
    if (agent) {
        EXPECT_FALSE(agent->enabled()) << "the agent sleeps again once home";
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, GoHome,
                         ::testing::Values(HomeCase{"Straight", false}, HomeCase{"ByAgent", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// [SECTION] Rolling on the navigation mesh

struct EdgeCase {
    const char* name;
    Vector3 direction;
    bool stayOnNavMesh;
    float minX, maxX;  // the mesh ends at x = 5, the floor goes on to 15
    // 3 for the slide, which must make headway along the edge, and -0.5 where the push has no z
    // part.
    float minZ;
};

void PrintTo(const EdgeCase& c, std::ostream* os) {
    *os << c.name;
}

class MeshEdge : public DroidBrainFixture, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(MeshEdge, GroundMotorStopsOrSlidesAtTheEdgeOfTheMesh) {
    const EdgeCase& c = GetParam();
    Floor(30.0f, 10.0f);
    GameObject* o = Create("Roller");
    auto* body = o->AddComponent<Rigidbody>();
    // Rotation about x and z is locked so that the box cannot tip over; y stays free for turning
    // to facingDirection.
    body->SetConstraints(kFreezeRotationX | kFreezeRotationZ);
    auto* box = o->AddComponent<BoxCollider>();
    box->SetSize({1, 1, 1});
    // Raised by half its height, so the object's origin lies on the underside of the box, at floor
    // level.
    box->SetCenter({0, 0.5f, 0});
    auto* motor = Add<FreeMovementMotor>(o);
    motor->stayOnNavMesh = c.stayOnNavMesh;
    // No brain is attached, so the directions set here are the only steering the motor gets.
    motor->movementDirection = c.direction;
    motor->facingDirection = Vec3::forward;
    Seconds(3.0f);
    const Vector3 p = o->transform()->position();
    EXPECT_GT(p.x, c.minX);
    EXPECT_LT(p.x, c.maxX);
    EXPECT_GT(p.z, c.minZ);
}

// The slide pushes along about (0.96, 0, 0.29): x has to stop below 5 while z goes past 3. The
// last row repeats the push of the first with stayOnNavMesh off, and the box must then get past x
// = 6, beyond the mesh but still on the floor.
INSTANTIATE_TEST_SUITE_P(Ways, MeshEdge,
                         ::testing::Values(EdgeCase{"StopsAtTheEdge", {1, 0, 0}, true, 3.0f, 5.0f, -0.5f},
                                           EdgeCase{"SlidesAlongIt", Mathf::Normalized(Vector3(1, 0, 0.3f)),
                                                    true, 3.0f, 5.0f, 3.0f},
                                           EdgeCase{
                                               "OffTheMeshWhenAsked", {1, 0, 0}, false, 6.0f, 15.1f, -0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace titan::test
