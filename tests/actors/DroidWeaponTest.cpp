/*
 * Fires droid weapons and their shots in small scenes and checks timing, damage and turning over
 * simulated frames. The gatling cases count accepted requests through the health the target loses.
 * The projectile cases follow one shot until it explodes or turns towards its target, and the
 * launcher test joins weapon and shots, which come from a pool and return to it. Shots made by
 * hand are set up while their object is inactive and activated last, because activation puts them
 * to work with the fields as they stand.
 */
#include <gtest/gtest.h>

#include <vector>

#include "DroidFixture.h"
#include "actors/GatlingWeaponAI.h"
#include "actors/Health.h"
#include "actors/ProjectileTargetable.h"
#include "actors/ProjectileWeaponAI.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"

namespace titan::test {
namespace {

struct FireCase {
    const char* name;
    // In rising order: the test waits for the difference to the current time and cannot go back to
    // an earlier moment.
    std::vector<float> askAt;  // seconds after the first request
    int shots;
};

void PrintTo(const FireCase& c, std::ostream* os) {
    *os << c.name;
}

class WeaponFire : public DroidFixture, public ::testing::WithParamInterface<FireCase> {};

// A gatling with one barrel aimed at a health 5 m ahead; every shot costs the target 1.
TEST_P(WeaponFire, IgnoresRequestsWhileFiringOrCoolingDown) {
    GameObject* target = Create("Target");
    target->transform()->SetPosition({0, 0, 5});
    target->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
    auto* health = target->AddComponent<Health>();
    GameObject* droid = Create("Turret");
    auto* gun = droid->AddComponent<GatlingWeaponAI>();
    // Health loses a quarter of the damage it is given, so 4 makes the loss equal the number of
    // shots.
    gun->damagePerShot = 4.0f;
    gun->offset = 0.0f;
    // The droid's own transform is the barrel, so a shot leaves along its forward axis, +z,
    // towards the target's near face at z = 4.
    gun->barrels.push_back({Ref<Transform>(droid->transform()), {}, {}, {}, {}});
    Frames(2);
    const float start = Time::time();
    for (float at : GetParam().askAt) {
        // Measured from start rather than from the last request, so rounding to whole frames does
        // not add up over the rounds.
        Seconds(start + at - Time::time());
        gun->Fire();
    }
    // Lets the last accepted request play out, so that its hit has counted and isFiring has
    // dropped.
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(health->health, 100.0f - static_cast<float>(GetParam().shots));
    EXPECT_FALSE(gun->isFiring);
}

// The cooldown ends between 1.9 s and 2.1 s after a shot. CoolingDown asks at 0, 0.5 and 1.9 s and
// gets one shot, leaving 99; ThreeRounds asks 2.1 s apart and gets three, leaving 97.
INSTANTIATE_TEST_SUITE_P(Requests, WeaponFire,
                         ::testing::Values(FireCase{"Once", {0.0f}, 1},
                                           FireCase{"SameFrame", {0.0f, 0.0f}, 1},
                                           FireCase{"WhileFiring", {0.0f, 0.01f}, 1},
                                           FireCase{"CoolingDown", {0.0f, 0.5f, 1.9f}, 1},
                                           FireCase{"AfterCooldown", {0.0f, 2.1f}, 2},
                                           FireCase{"ThreeRounds", {0.0f, 2.1f, 4.2f}, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ArmCase {
    const char* name;
    int wallLayer;
    // A bit mask, whereas wallLayer is an index: layer 8 is ignored through 1 << 8 = 256.
    int ignoreLayers;
    bool explodesOnArming;
};

void PrintTo(const ArmCase& c, std::ostream* os) {
    *os << c.name;
}

class ProjectileArming : public DroidFixture, public ::testing::WithParamInterface<ArmCase> {};

// Launched from inside a wall, the shot flies its first metre untouched, then explodes at once
// unless the wall's layer is one it ignores.
TEST_P(ProjectileArming, WaitsForTheFirstMetre) {
    const ArmCase& c = GetParam();
    GameObject* wall = Create("Wall");
    wall->SetLayer(c.wallLayer);
    // Reaches 5 m from its centre to each side, so the shot is still inside the wall when its
    // first metre is flown.
    wall->AddComponent<BoxCollider>()->SetSize({10, 10, 10});
    Frames(1);
    GameObject* shot = Create("Shot");
    shot->SetActive(false);
    auto* p = shot->AddComponent<DroidProjectile>();
    // The end of a shot's life also sets collided, so a long life keeps that from being taken for
    // a hit on the wall.
    p->lifeTime = 10.0f;
    p->radius = 0.2f;
    p->ignoreLayers = c.ignoreLayers;
    shot->SetActive(true);
    // Leaves on either condition, so an explosion before arming ends the loop too and then fails
    // the distance check after it.
    while (p->distance < DroidProjectile::kArmingDistance && !p->collided) {
        EXPECT_TRUE(shot->activeSelf());
        Frames(1);
    }
    EXPECT_GE(p->distance, DroidProjectile::kArmingDistance);
    EXPECT_EQ(p->collided, c.explodesOnArming);
    EXPECT_LT(p->distance, DroidProjectile::kArmingDistance + p->speed / 30.0f);  // the arming frame
    EXPECT_EQ(shot->activeSelf(), !c.explodesOnArming);  // no effect to wait for: back to the pool
}

INSTANTIATE_TEST_SUITE_P(Walls, ProjectileArming,
                         ::testing::Values(ArmCase{"SolidWall", 0, 0, true},
                                           ArmCase{"IgnoredLayer", 8, 1 << 8, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DroidFixture, ProjectileExplodesAtTheEndOfItsLife) {
    GameObject* shot = Create("Shot");
    shot->SetActive(false);
    auto* p = shot->AddComponent<DroidProjectile>();
    shot->SetActive(true);
    // With the next wait this puts the default life between 0.45 s and 0.55 s. No obstacle is
    // created, so it is time that sets collided.
    Seconds(0.45f);
    EXPECT_FALSE(p->collided);
    Seconds(0.1f);
    EXPECT_TRUE(p->collided);
    EXPECT_FALSE(shot->activeSelf());
}

struct TurnCase {
    const char* name;
    float angle;  // degrees between the shot's heading and its target
    float factor;
};

void PrintTo(const TurnCase& c, std::ostream* os) {
    *os << c.name;
}

class Homing : public DroidFixture, public ::testing::WithParamInterface<TurnCase> {};

// The share of the turn taken in a frame is frame time x precision, doubled for a target ahead.
TEST_P(Homing, TurnsAtHalfRateTowardsATargetBehind) {
    const TurnCase& c = GetParam();
    const float rad = c.angle * Mathf::kDeg2Rad;
    GameObject* player = Create("Player");
    player->SetTag("Player");
    // Puts the player 40 m out at the given angle from +z, the shot's heading: 30 degrees gives
    // about (20, 0, 34.6).
    player->transform()->SetPosition(Vector3(std::sin(rad), 0.0f, std::cos(rad)) * 40.0f);
    player->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
    Frames(1);
    GameObject* shot = Create("Shot");
    shot->SetActive(false);
    auto* p = shot->AddComponent<ProjectileTargetable>();
    p->lifeTime = 10.0f;
    shot->SetActive(true);
    // The target is found on activation, before a frame has run, so the player must exist and
    // carry its tag by then.
    ASSERT_TRUE(p->target);
    Frames(1);
    const float turned = Mathf::Angle(Vec3::forward, shot->transform()->forward());
    // deltaTime still holds the frame just run. Ahead expects 30 x 2 = 60 degrees times frame time
    // and precision, JustBehind 95 x 1 = 95, so the rate, not the angle alone, is tested.
    const float expected = c.angle * Time::deltaTime() * p->seekPrecision * c.factor;
    EXPECT_NEAR(turned, expected, 0.02f * expected);
}

// 85 and 95 degrees lie close on either side of a right angle, which pins the change of rate to
// the gap between them.
INSTANTIATE_TEST_SUITE_P(Angles, Homing,
                         ::testing::Values(TurnCase{"Ahead", 30.0f, 2.0f}, TurnCase{"Aside", 85.0f, 2.0f},
                                           TurnCase{"JustBehind", 95.0f, 1.0f},
                                           TurnCase{"Behind", 150.0f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The launcher shows its muzzle, sends the next pooled shot from the next spawn point after its
// delay, and takes shots back when they switch themselves off.
TEST_F(DroidFixture, LauncherCyclesItsSpawnPointsFromItsPool) {
    // Registered before the frames in which the launcher fills its pool from this name.
    ObjectTemplates::Register("Shot", [](Scene& scene, Transform* parent) {
        GameObject* o = scene.CreateObject("Shot", parent);
        o->AddComponent<DroidProjectile>()->lifeTime = 0.2f;
        return o;
    });
    GameObject* droid = Create("Turret");
    auto* launcher = droid->AddComponent<ProjectileWeaponAI>();
    launcher->projectile = "Shot";
    // The differing x values tell the spawn points apart: the muzzle's x shows which one a shot
    // used.
    for (float x : {-1.0f, 1.0f}) {
        GameObject* at = Create("Spawn", droid);
        at->transform()->SetLocalPosition({x, 1, 0});
        launcher->spawnPositions.emplace_back(at->transform());
    }
    GameObject* muzzle = Create("Muzzle");
    muzzle->SetActive(false);
    launcher->muzzle = Ref<GameObject>(muzzle);
    Frames(2);
    ASSERT_EQ(launcher->pool().size(), static_cast<size_t>(ProjectileWeaponAI::kProjectilePool));
    auto flying = [&] {
        int n = 0;
        for (const Ref<GameObject>& p : launcher->pool())
            n += p->activeSelf() ? 1 : 0;
        return n;
    };
    launcher->Fire();
    // The muzzle appears at once, on the spawn point of the coming shot, although the shot itself
    // leaves later.
    EXPECT_TRUE(muzzle->activeSelf());
    EXPECT_FLOAT_EQ(muzzle->transform()->position().x, -1.0f);
    Seconds(0.2f);
    EXPECT_EQ(flying(), 0);  // the delay before the shot leaves
    // Now 0.35 s after the request. The shot left some time after 0.2 s, so with its life of 0.2 s
    // it cannot have ended yet.
    Seconds(0.15f);
    EXPECT_EQ(flying(), 1);
    EXPECT_EQ(launcher->next, 1);
    EXPECT_FALSE(launcher->isFiring);
    // Outlasts the launcher's own wait as well as the shot, so the second request is accepted.
    Seconds(2.0f);
    EXPECT_EQ(flying(), 0);  // its life is over: back in the pool
    launcher->Fire();
    EXPECT_FLOAT_EQ(muzzle->transform()->position().x, 1.0f);
    Seconds(0.35f);
    // With two spawn points the index wraps: 0 to 1 after the first shot, back to 0 after the
    // second.
    EXPECT_EQ(launcher->next, 0);
}

}  // namespace
}  // namespace titan::test
