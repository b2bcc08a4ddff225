/*
 * Runs droids with their real brain and checks how they wake, sleep, aim, fire and patrol. Each
 * fixture-based test builds its droid with Make, moves the player or the droid by hand, lets
 * frames pass and then reads which behaviour is enabled and what the brain reports. Four
 * table-driven groups cover hits, the activator, the turret's sweep and patrol routes. Frame
 * counts matter throughout, as triggers and behaviours answer while the engine runs and not at the
 * moment a position is set.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DroidBrainFixture.h"
#include "actors/PatrolRoute.h"
#include "engine/core/TypeInfo.h"

namespace titan::test {
namespace {

// Droid content adds these by class name; every one must come out of the name alone.
TEST(DroidBrainClasses, AreCreatableByName) {
    for (const char* name :
         {"AI", "AIActivator", "StaticReturnController", "ReturnMoveController", "StaticAttackController",
          "HoverAttackMoveController", "WheelerAttackMoveController", "FreeMovementMotor",
          "HoverMovementMotor", "WheelerMovementMotor", "PatrolRoute"}) {
        const TypeInfo* type = TypeInfo::Find(name);
        ASSERT_NE(type, nullptr) << name;
        // Being registered is not enough: content also needs a create function to make an instance
        // from the name.
        EXPECT_TRUE(static_cast<bool>(type->create)) << name;
    }
    // DroidHealth holds the names of both operations, so the real brain has to bind them under the
    // same text.
    EXPECT_TRUE(TypeInfo::Find("AI")->FindOperation(DroidHealth::kIsReady));
    EXPECT_TRUE(TypeInfo::Find("AI")->FindOperation(DroidHealth::kOnSpotted));
}

// [SECTION] Waking

struct HurtCase {
    const char* name;
    bool awake;  // the droid is walking home (brain ready) when hit
    float health;
    bool attacking;
};

void PrintTo(const HurtCase& c, std::ostream* os) {
    *os << c.name;
}

// Runs once for each starting state in HurtCase, with a wheeler that can walk home.
class BrainHurt : public DroidBrainFixture, public ::testing::WithParamInterface<HurtCase> {};

// The player's hit through the real DroidHealth: a sleeping droid shrugs it off and sleeps on, an
// awake one takes 75 and turns on the player.
TEST_P(BrainHurt, ReadyDroidIsWokenByAHitAndASleepingOneIsNot) {
    const HurtCase& c = GetParam();
    Floor();
    // At 30 the player is far outside the default brain trigger of radius 3, so the hit is the one
    // thing that can turn the droid to attack.
    Player({0, 0, 30});
    BrainDroid d = Make(DroidKind::Wheeler, {0, 0, 0});
    d.idle->SetEnabled(false);
    if (c.awake) d.root->transform()->SetPosition({6, 0, 0});  // away from home: it walks back, awake
    Frames(10);
    // Makes sure the droid has settled into the state the case asks for; otherwise the health
    // check below would prove nothing.
    ASSERT_EQ(d.ai->IsReady(), c.awake);
    d.health->ApplyDamage();
    Frames(2);
    EXPECT_FLOAT_EQ(d.health->health, c.health);
    EXPECT_EQ(d.attack->enabled(), c.attacking);
    // Works out to false in both cases: the sleeper's idle behaviour is off, and the woken droid's
    // has given way to attack.
    EXPECT_EQ(d.idle->enabled(), c.awake && !c.attacking);
}

INSTANTIATE_TEST_SUITE_P(States, BrainHurt,
                         ::testing::Values(HurtCase{"Asleep", false, 100.0f, false},
                                           HurtCase{"WalkingHome", true, 25.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DroidBrainFixture, PlayerInTheBrainTriggerIsSpottedForGood) {
    Floor();
    Player({0, 0, 10});
    // The trigger reaches 4, so the player at 10 starts outside it and the later move to 3 takes
    // it inside.
    BrainDroid d = Make(DroidKind::Turret, {0, 0, 0}, 4.0f);
    Frames(5);
    EXPECT_TRUE(d.idle->enabled());
    EXPECT_FALSE(d.ai->IsActive()) << "a turret's idle puts its brain to sleep";
    player->transform()->SetPosition({0, 0, 3});
    Frames(5);
    EXPECT_TRUE(d.attack->enabled());
    EXPECT_FALSE(d.idle->enabled());
    EXPECT_TRUE(d.ai->IsReady());
    player->transform()->SetPosition({0, 0, 50});
    Seconds(4.0f);
    // Called by hand after the player has been 50 away for four seconds, so neither distance, time
    // nor the lost-track call brings idle back.
    d.ai->OnLostTrack();
    EXPECT_TRUE(d.attack->enabled()) << "no way back from spotted to idle";
    EXPECT_TRUE(d.ai->IsReady());
}

// [SECTION] The activator

struct ActivatorStep {
    // One stop on the player's walk and the state expected there; the steps of a case run in order
    // on the same droid.
    float distance;  // of the player from the droid
    bool awake;
};

struct ActivatorCase {
    const char* name;
    std::vector<ActivatorStep> steps;
};

void PrintTo(const ActivatorCase& c, std::ostream* os) {
    *os << c.name;
}

class Activator : public DroidBrainFixture, public ::testing::WithParamInterface<ActivatorCase> {};

// A 10 m activator: wakes the droid below 10 m, lets it sleep again only beyond 11 m.
TEST_P(Activator, WakesInsideItsRadiusAndSleepsATenthBeyondIt) {
    Floor(80.0f);
    Player({0, 0, 30});
    // The brain trigger is only 1, smaller than any distance in the walks, so the activator alone
    // decides whether the droid is awake.
    BrainDroid d = Make(DroidKind::Turret, {0, 0, 0}, 1.0f, 10.0f);
    GameObject* activatorObject = d.activator->gameObject();
    Frames(3);
    ASSERT_FALSE(d.root->activeSelf()) << "no player near: switched off";
    // The activator has become the droid's parent. As a child it would go inactive together with
    // the root and could not switch it on again.
    ASSERT_EQ(d.root->transform()->parent(), activatorObject->transform());
    for (const ActivatorStep& s : GetParam().steps) {
        player->transform()->SetPosition({0, 0, s.distance});
        Frames(3);
        EXPECT_EQ(d.root->activeSelf(), s.awake) << "at " << s.distance << " m";
        EXPECT_EQ(d.activator->awake(), s.awake) << "at " << s.distance << " m";
        EXPECT_EQ(activatorObject->activeInHierarchy(), true);
    }
}

// Between 10 and 11 the answer depends on where the player came from: 10.4 after 9.5 stays awake,
// while 10.5 after 11.4 stays asleep. The gap keeps a player at the edge from switching the droid
// on and off.
INSTANTIATE_TEST_SUITE_P(
    Walks, Activator,
    ::testing::Values(ActivatorCase{"InAndFarOut", {{9.5f, true}, {20.0f, false}}},
                      ActivatorCase{"HoversAtTheEdge",
                                    {{9.5f, true}, {10.4f, true}, {10.8f, true}, {10.3f, true}}},
                      ActivatorCase{"LeavesBeyondATenth", {{9.5f, true}, {11.4f, false}}},
                      ActivatorCase{"ComesBackInsideTheOldRadiusOnly",
                                    {{9.5f, true}, {11.4f, false}, {10.5f, false}, {9.5f, true}}},
                      ActivatorCase{"NeverNearEnough", {{10.5f, false}, {12.0f, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

// [SECTION] The turret

struct TurretCase {
    // The bearing is where the player stands, headYaw where the head should end up. The two differ
    // once the bearing passes the sweep.
    const char* name;
    float bearing;  // degrees right of the turret's heading
    float fov;      // of its gun
    float headYaw;  // where the head comes to rest
    bool fires;
};

void PrintTo(const TurretCase& c, std::ostream* os) {
    *os << c.name;
}

class Turret : public DroidBrainFixture, public ::testing::WithParamInterface<TurretCase> {};

// rotationAngle 120: the head may swing 60 degrees either way of the turret's heading; a player
// beyond that leaves it still at the edge of its sweep.
TEST_P(Turret, HeadTurnsOnlyWithinHalfItsAngleAndTheGunFiresWheneverInRange) {
    const TurretCase& c = GetParam();
    Floor();
    const float rad = c.bearing * Mathf::kDeg2Rad;
    // A point on a circle of radius 8 around the turret, with 0 degrees along +z and positive to
    // the right. A bearing of 40 gives about (5.1, 0, 6.1), and every bearing stays within the
    // brain trigger of 10.
    Player({8.0f * std::sin(rad), 0, 8.0f * std::cos(rad)});
    BrainDroid d = Make(DroidKind::Turret, {0, 0, 0}, 10.0f);
    static_cast<StaticAttackController*>(d.attack)->rotationAngle = 120.0f;
    d.gun->fov = c.fov;
    // Long enough for the droid to spot the player and for the head to finish turning.
    Seconds(5.0f);
    ASSERT_TRUE(d.attack->enabled());
    const Vector3 f = d.head->forward();
    // With x as the first argument the angle is 0 along +z and grows to the right, matching the
    // way bearings are given.
    const float yaw = std::atan2(f.x, f.z) * Mathf::kRad2Deg;
    EXPECT_NEAR(yaw, c.headYaw, 2.0f);
    Seconds(1.0f);
    // Measured again a second later: a head still turning, or swinging back and forth at its
    // limit, would have moved on.
    EXPECT_NEAR(std::atan2(d.head->forward().x, d.head->forward().z) * Mathf::kRad2Deg, yaw, 0.5f)
        << "at rest";
    EXPECT_EQ(d.gun->lastFireTime > 0.0f, c.fires);
}

// The gun's cone is separate from the head's sweep. A fov of 180 reaches 90 either way, which
// takes in 75 but not 150, and 360 takes in 100. So the gun can fire at a player the head cannot
// face.
INSTANTIATE_TEST_SUITE_P(Bearings, Turret,
                         ::testing::Values(TurretCase{"Ahead", 0.0f, 180.0f, 0.0f, true},
                                           TurretCase{"WithinTheSweep", 40.0f, 180.0f, 40.0f, true},
                                           TurretCase{"WithinTheSweepLeft", -40.0f, 180.0f, -40.0f, true},
                                           TurretCase{"JustOutsideTheSweep", 75.0f, 180.0f, 60.0f, true},
                                           TurretCase{"BesideWithAWideGun", 100.0f, 360.0f, 60.0f, true},
                                           TurretCase{"BehindOutOfTheGunsCone", 150.0f, 180.0f, 60.0f,
                                                      false}),
                         [](const auto& info) { return std::string(info.param.name); });

// [SECTION] Patrol routes

struct RouteCase {
    const char* name;
    int points;
    bool pingPong;
    std::vector<int> targets;  // nextPatrolPoint after reaching each target in turn
};

void PrintTo(const RouteCase& c, std::ostream* os) {
    *os << c.name;
}

class Route : public DroidBrainFixture, public ::testing::WithParamInterface<RouteCase> {};

// Checks the index the patrol moves on to each time the droid is set down on its current target.
TEST_P(Route, VisitsItsPointsInOrder) {
    const RouteCase& c = GetParam();
    Floor();
    Player({0, 0, 30});
    BrainDroid d = Make(DroidKind::Wheeler, {0, 0, 0});
    d.body->SetIsKinematic(true);  // placed by hand onto each point
    auto* route = Create("Route")->AddComponent<PatrolRoute>();
    route->pingPong = c.pingPong;
    for (int i = 0; i < c.points; ++i) {
        GameObject* p = Create("Point", route->gameObject());
        // The points lie in a row at x = 0, 5, 10, far enough apart that standing on one does not
        // count as reaching the next.
        p->transform()->SetPosition({static_cast<float>(5 * i), 0, 10});
        route->patrolPoints.emplace_back(p->transform());
    }
    auto* patrol = static_cast<ReturnMoveController*>(d.idle);
    // The route is handed over while the behaviour is off. Three frames later it must have chosen
    // the Route way, and by the end of the test it is enabled again.
    patrol->SetEnabled(false);
    patrol->patrolRoute = Ref<PatrolRoute>(route);
    Frames(3);
    ASSERT_EQ(patrol->way, ReturnMoveController::Way::Route);
    for (int expected : c.targets) {
        // The target is read afresh on every pass, so the droid lands on whichever point the
        // patrol currently names.
        d.root->transform()->SetPosition(route->patrolPoints[patrol->nextPatrolPoint]->position());
        Frames(2);
        EXPECT_EQ(patrol->nextPatrolPoint, expected);
    }
    EXPECT_TRUE(d.ai->IsActive()) << "patrolling never puts the brain to sleep";
    EXPECT_TRUE(patrol->enabled());
}

// The loop wraps from 2 to 0, while ping-pong turns round at both ends: 1, 2, 1, 0, 1. With a
// single point the index has to stay 0, since either direction would leave the list.
INSTANTIATE_TEST_SUITE_P(Routes, Route,
                         ::testing::Values(RouteCase{"Loop", 3, false, {1, 2, 0, 1}},
                                           RouteCase{"PingPong", 3, true, {1, 2, 1, 0, 1, 2}},
                                           RouteCase{"OnePoint", 1, true, {0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace titan::test
