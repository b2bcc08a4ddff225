#include <gtest/gtest.h>

#include <functional>

#include "DroidFixture.h"
#include "actors/HealthPart.h"
#include "combat/DamageDispatch.h"
#include "combat/PlayerBulletMover.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Image.h"
#include "kits/shooter/HitInfo.h"
#include "world/WorldMessages.h"

namespace titan::test {
namespace {

using Deliver = std::function<void(Droid&)>;

// One way of delivering a hit, with a name for the test output. The function gets the whole Droid
// because some ways go through the object and others through its health.
struct Route {
    const char* name;
    Deliver hit;
};

void PrintTo(const Route& r, std::ostream* os) {
    *os << r.name;
}

// The ways a player's hit reaches a droid.
const Route kPlayerRoutes[] = {
    {"ApplyDamage", [](Droid& d) { d.health->ApplyDamage(); }},
    {"OnHitMessage",
     [](Droid& d) { d.object->SendMessage(WorldMessages::kOnHit, Value::Record(HitInfo{})); }},
    {"LauncherMessage",
     [](Droid& d) { d.object->SendMessage(WorldMessages::kApplyDamage, Value::Record(HitInfo{})); }},
    {"BulletDispatch",
     [](Droid& d) { DamageDispatch::Run(DamageDispatch::kPlayerBulletMover, d.object, d.object, 10.0f); }},
    {"MissileDispatch",
     [](Droid& d) { DamageDispatch::Run(DamageDispatch::kMissileCollision, d.object, d.object, 10.0f); }},
};

class DroidHit : public DroidFixture, public ::testing::WithParamInterface<Route> {};

// Awake, one player hit costs 75 and wakes the brain; asleep, nothing at all happens.
TEST_P(DroidHit, CountsOnlyWhenTheBrainIsAwake) {
    Controllers();
    // Each pass makes a new droid, so the awake one starts with full health and a spotted count of
    // zero.
    for (bool ready : {false, true}) {
        SCOPED_TRACE(ready ? "awake" : "asleep");
        Droid d = MakeDroid({0, 0, 10}, ready);
        Frames(1);
        // The two dispatch entries pass 10, yet an awake droid still drops from 100 to 25: a
        // player's hit has a fixed price here, whatever amount is delivered.
        GetParam().hit(d);
        EXPECT_FLOAT_EQ(d.health->health, ready ? 25.0f : 100.0f);
        EXPECT_EQ(d.brain->spotted, ready ? 1 : 0);
        EXPECT_FALSE(d.health->dead);
    }
}

INSTANTIATE_TEST_SUITE_P(Routes, DroidHit, ::testing::ValuesIn(kPlayerRoutes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DroidFixture, SleepingDroidTakesNothingThroughItsPartsEither) {
    Droid d;
    d.object = Create("Droid");
    // The plate is in place before DroidHealth is added, and componentBased is expected to be true
    // straight after, with no frame in between.
    auto* part = Create("Plate", d.object)->AddComponent<HealthPart>();
    // Here the brain sits on the droid itself and not on a child as in MakeDroid, so both
    // placements are covered.
    d.brain = d.object->AddComponent<DroidBrainStandIn>();
    d.brain->ready = false;
    d.health = d.object->AddComponent<DroidHealth>();
    ASSERT_TRUE(d.health->componentBased);
    part->OnDamage(DamageInfo(DamageType::Bullet, 100.0f));
    EXPECT_FLOAT_EQ(d.health->health, 100.0f);
    d.brain->ready = true;
    part->OnDamage(DamageInfo(DamageType::Bullet, 100.0f));
    // Damage of 100 through a part takes 25, unlike the 75 of a player's direct hit.
    EXPECT_FLOAT_EQ(d.health->health, 75.0f);
    EXPECT_EQ(d.brain->spotted, 1);
    d.health->OnDamage(DamageInfo(DamageType::Bullet, 100.0f));  // the body itself ignores hits
    EXPECT_FLOAT_EQ(d.health->health, 75.0f);
}

struct Kind {
    const char* name;
    float maxHealth;
    // The number of 75-point hits needed, rounded up: 400 still has 25 left after five, so the
    // sixth kills.
    int hitsToKill;
    bool debris;
};

void PrintTo(const Kind& k, std::ostream* os) {
    *os << k.name;
}

class DroidDeath : public DroidFixture, public ::testing::WithParamInterface<Kind> {};

// A destroyed droid pays exactly 100 coins and one kill whatever it was, and leaves its place.
TEST_P(DroidDeath, PaysOneHundredAndCountsOnce) {
    const Kind& kind = GetParam();
    Controllers();
    Frames(1);
    // Read after the controllers have run a frame, so that the checks measure what the death alone
    // adds.
    const int coins = ProgressStore::Coins();
    Droid d = MakeDroid({3, 0, 10}, true, kind.maxHealth, kind.debris);
    Frames(1);
    // Stops one hit short of death; for the kind that dies from one hit the loop does not run at
    // all.
    for (int i = 0; i < kind.hitsToKill - 1; ++i)
        d.health->ApplyDamage();
    EXPECT_FALSE(d.health->dead);
    EXPECT_EQ(ProgressStore::Coins(), coins);
    d.health->ApplyDamage();
    EXPECT_TRUE(d.health->dead);
    // Health stops at zero: the light droid has 25 left when the last 75 arrive, and does not end
    // at -50.
    EXPECT_FLOAT_EQ(d.health->health, 0.0f);
    EXPECT_EQ(ProgressStore::Coins(), coins + 100);
    EXPECT_EQ(DroidHealth::droiddestroy, 1);
    EXPECT_EQ(gm->enemyCount, 1);
    // The droid is switched off and not yet gone, which is why its fields can still be read here.
    EXPECT_FALSE(d.object->activeSelf());
    EXPECT_EQ(Wrecks(), kind.debris ? 1 : 0);
    EXPECT_EQ(d.brain->spotted, kind.hitsToKill - 1);  // the killing hit does not wake it
}

INSTANTIATE_TEST_SUITE_P(Kinds, DroidDeath,
                         ::testing::Values(Kind{"Light", 100.0f, 2, true}, Kind{"Heavy", 400.0f, 6, true},
                                           Kind{"OneHit", 75.0f, 1, true}, Kind{"NoWreck", 100.0f, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A way for damage to arrive after death, given as a call on the health component.
struct LateHit {
    const char* name;
    std::function<void(DroidHealth&)> hit;
};

void PrintTo(const LateHit& h, std::ostream* os) {
    *os << h.name;
}

class DeadDroid : public DroidFixture, public ::testing::WithParamInterface<LateHit> {};

// Damage that reaches a droid already dead changes nothing: no second payment, kill or wreck.
TEST_P(DeadDroid, StaysDeadOnce) {
    Controllers();
    Frames(1);
    const int coins = ProgressStore::Coins();
    Droid d = MakeDroid();
    Frames(1);
    // The default 100 takes two hits: the first leaves 25, the second kills and makes the one
    // payment and wreck expected below.
    d.health->ApplyDamage();
    d.health->ApplyDamage();
    ASSERT_TRUE(d.health->dead);
    GetParam().hit(*d.health);
    EXPECT_FLOAT_EQ(d.health->health, 0.0f);
    EXPECT_EQ(ProgressStore::Coins(), coins + 100);
    EXPECT_EQ(DroidHealth::droiddestroy, 1);
    EXPECT_EQ(gm->enemyCount, 1);
    EXPECT_EQ(Wrecks(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Routes, DeadDroid,
    ::testing::Values(LateHit{"ApplyDamage2", [](DroidHealth& h) { h.ApplyDamage2(500.0f); }},
                      LateHit{"OnComponentDamage",
                              [](DroidHealth& h) {
                                  // The qualified name runs Health's own version, even where
                                  // DroidHealth has one of its own, so the base class has to
                                  // respect death too.
                                  h.Health::OnComponentDamage({DamageType::Explosion, 400.0f});
                              }},
                      LateHit{"ApplyDamageRecord",
                              [](DroidHealth& h) {
                                  // Again the base version, this time the one that takes a damage
                                  // record and not DroidHealth's call without arguments.
                                  h.Health::ApplyDamage({DamageType::Bullet, 400.0f});
                              }},
                      LateHit{"PlayerHit", [](DroidHealth& h) { h.ApplyDamage(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A real bullet flies into a droid: the dispatch finds "DroidEnemy" and the droid takes one hit.
TEST_F(DroidFixture, PlayerBulletHitsADroid) {
    Controllers();
    Droid d = MakeDroid({0, 1, 10});
    // Kinematic, so the droid hangs at height 1 in a scene without a floor and the bullet cannot
    // push it away.
    d.object->AddComponent<Rigidbody>()->SetIsKinematic(true);
    Frames(1);
    GameObject* bullet = Create("Bullet");
    bullet->transform()->SetPosition({0, 1, 0});
    auto* body = bullet->AddComponent<Rigidbody>();
    // Without gravity the bullet keeps to y = 1, the middle of the droid's box, which spans 0.5 to
    // 1.5.
    body->SetUseGravity(false);
    bullet->AddComponent<SphereCollider>()->SetRadius(0.1f);
    bullet->AddComponent<PlayerBulletMover>();
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(d.health->health, 25.0f);
    EXPECT_EQ(d.brain->spotted, 1);
    // The bullet is used up by its hit. One left in flight could strike again and spoil the count
    // of one.
    EXPECT_EQ(Count("Bullet"), 0);
}

// The player's explosion caught a droid: the droid is hurt, the player's bar is not touched.
TEST_F(DroidFixture, ExplosionOnADroidLeavesThePlayersBarAlone) {
    Controllers();
    auto* img = Create("HealthImg")->AddComponent<Image>();
    // Starts full, so any damage wrongly charged to the player would show as a lower fill.
    img->SetFillAmount(1.0f);
    gm->healthImgCreeper = Ref<Image>(img);
    // Together with the image set above, this gives the manager a Creeper bar it could lower;
    // without one the last check would mean little.
    gm->iscreeperrobot = true;
    Frames(1);
    Droid d = MakeDroid();
    // As with parts, 100 of damage on this path costs 25 and leaves 75.
    d.health->ApplyDamage2(100.0f);
    EXPECT_FLOAT_EQ(d.health->health, 75.0f);
    EXPECT_FLOAT_EQ(img->fillAmount(), 1.0f);
}

}  // namespace
}  // namespace titan::test
