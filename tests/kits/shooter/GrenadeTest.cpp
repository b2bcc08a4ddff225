/*
 * Tests grenades from being taken in hand to the blast, and the health that hits wear down. The
 * blast scene places recorders so that distance and cover decide who is hurt, and runs with line
 * of sight both off and on. The throwing test reuses that scene but replaces its grenade with one
 * from a thrower's hand. The health test needs no physics, so it uses a bare engine and delivers
 * hits directly.
 */
#include <gtest/gtest.h>

#include "kits/KitFixture.h"
#include "kits/shooter/CharacterHealth.h"
#include "kits/shooter/Grenade.h"
#include "kits/shooter/GrenadeThrower.h"
#include "kits/shooter/HitRecorder.h"

namespace titan::test {
namespace {

class GrenadeTest : public KitFixture {
protected:
    // A blast point with one target in the open, one behind a wall and one out of reach.
    void Build() {
        Box("Ground", {0, -0.5f, 0}, {100, 1, 100});
        open = Box("Open", {3, 1, 0}, {1, 2, 1})->AddComponent<HitRecorder>();
        // The wall spans x -2.25 to -1.75 and z -3 to 3, and so stands between the blast at x 0
        // and the shielded box, whose near face is at x -3.5.
        Box("Wall", {-2, 2, 0}, {0.5f, 4, 6});
        shielded = Box("Shielded", {-4, 1, 0}, {1, 2, 1})->AddComponent<HitRecorder>();
        // Its near face is at z 11.5, well outside the radius of 7.
        distant = Box("Distant", {0, 1, 12}, {1, 2, 1})->AddComponent<HitRecorder>();
        thrower = Create("Thrower");
        thrower->transform()->SetPosition({0, 0, -20});
        GameObject* g = Create("Grenade");
        g->transform()->SetPosition({0, 1, 0});
        grenade = g->AddComponent<Grenade>();
        grenade->radius = 7.0f;
        grenade->thrower = thrower;
        Frames(1);
    }
    HitRecorder* open = nullptr;
    HitRecorder* shielded = nullptr;
    HitRecorder* distant = nullptr;
    GameObject* thrower = nullptr;
    Grenade* grenade = nullptr;
};

class GrenadeBlastTest : public GrenadeTest, public ::testing::WithParamInterface<bool> {};

TEST_P(GrenadeBlastTest, ReachesWhatIsInItsRadiusAndWallsShieldWhenAsked) {
    {
        const bool lineOfSight = GetParam();
        Build();
        grenade->lineOfSight = lineOfSight;
        std::vector<GameObject*> reported;
        // The list arrives by reference, so it is copied for the checks after Explode returns.
        grenade->onExplodeHook = [&](Grenade&, const std::vector<GameObject*>& hurt) { reported = hurt; };
        grenade->Explode();
        ASSERT_EQ(open->hits.size(), 1u);
        const HitInfo& hit = open->hits[0];
        EXPECT_EQ(hit.kind, HitKind::Explosion);
        // Pins the number as well as the name, so reordering the enum fails here.
        EXPECT_EQ(static_cast<int>(hit.kind), 10);
        EXPECT_EQ(hit.attacker.get(), thrower);
        EXPECT_EQ(hit.target.get(), open->gameObject());
        // The open target is away from the centre but inside the radius, so it takes less than
        // full damage yet more than half.
        EXPECT_GT(hit.damage, grenade->damage * 0.5f);
        EXPECT_LT(hit.damage, grenade->damage);
        EXPECT_EQ(shielded->hits.size(), lineOfSight ? 0u : 1u);
        EXPECT_TRUE(distant->hits.empty());
        // The victim must be listed exactly once, not merely be present.
        EXPECT_EQ(std::count(reported.begin(), reported.end(), open->gameObject()), 1);
        Frames(1);
        EXPECT_EQ(GameObject::Find("Grenade"), nullptr) << "the grenade is used up";
    }
}

INSTANTIATE_TEST_SUITE_P(LineOfSight, GrenadeBlastTest, ::testing::Bool());

TEST_F(GrenadeTest, ThrownGrenadeFliesAnArcAndExplodesOnItsFuse) {
    Build();
    // The scene's own grenade has to go, or the lookup by name after the cancel would find it. The
    // `grenade` pointer must not be used from here on.
    Object::Destroy(grenade->gameObject());
    thrower->transform()->SetPosition({0, 0, -14});
    auto* hands = thrower->AddComponent<GrenadeThrower>();
    hands->throwSpeed = 12.0f;
    int thrown = 0;
    hands->onThrowHook = [&](GrenadeThrower&) { ++thrown; };
    Frames(1);

    EXPECT_FALSE(hands->ThrowGrenade()) << "nothing in hand";
    ASSERT_TRUE(hands->TakeGrenade());
    EXPECT_FALSE(hands->TakeGrenade()) << "one at a time";
    ASSERT_TRUE(hands->CancelGrenade());
    Frames(1);
    EXPECT_EQ(GameObject::Find("Grenade"), nullptr) << "a cancelled grenade leaves nothing";

    ASSERT_TRUE(hands->TakeGrenade());
    // Fetched before the throw, because afterwards the hands hold nothing.
    Grenade* g = hands->held();
    g->fuse = 2.0f;
    ASSERT_TRUE(hands->ThrowGrenade());
    EXPECT_EQ(thrown, 1);
    EXPECT_FALSE(hands->holding());
    // Unlike the raw pointer `g`, the Ref can still be tested after the grenade has destroyed
    // itself.
    Ref<GameObject> flying = g->gameObject();
    float peak = 0.0f;
    // Sixty frames are about one second, so the 2 s fuse is still burning; the 1.1 s further down
    // carries it past the end.
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        peak = std::max(peak, flying->transform()->position().y);
    }
    EXPECT_GT(peak, 1.0f) << "it flies up first";
    // It was thrown from around z -14, so it must have covered roughly four units.
    EXPECT_GT(flying->transform()->position().z, -10.0f) << "and forward";
    EXPECT_GE(flying->transform()->position().y, -0.1f) << "and not through the ground";
    EXPECT_TRUE(open->hits.empty());
    Seconds(1.1f);
    EXPECT_FALSE(flying) << "exploded and gone";
}

TEST(CharacterHealthTest, HitsLowerHealthAndDeathIsReportedOnce) {
    Engine engine;
    GameObject* body = engine.scenes().active().CreateObject("Body");
    auto* health = body->AddComponent<CharacterHealth>();
    health->isPlayer = true;
    int hooked = 0, deaths = 0, notified = 0;
    health->onHitHook = [&](CharacterHealth&, const HitInfo&) { ++hooked; };
    health->onDeathHook = [&](CharacterHealth& h) {
        ++deaths;
        EXPECT_TRUE(h.isPlayer);
    };
    health->died.Subscribe([&](CharacterHealth*) { ++notified; });
    engine.RunFrames(1);

    HitInfo hit;
    hit.target = body;
    hit.damage = 40.0f;
    DeliverHit(hit);
    EXPECT_FLOAT_EQ(health->health, 60.0f);
    // Both still count as hits but must leave health alone. Subtracting NaN would make health NaN,
    // and no later comparison with zero would then detect death.
    for (float bad : {-5.0f, std::nanf("")}) {
        hit.damage = bad;
        DeliverHit(hit);
    }
    EXPECT_FLOAT_EQ(health->health, 60.0f);
    hit.damage = 100.0f;
    DeliverHit(hit);
    // The second lethal hit checks that death is not reported again.
    DeliverHit(hit);
    EXPECT_FLOAT_EQ(health->health, 0.0f);
    EXPECT_TRUE(health->dead());
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(notified, 1);
    // The four are 40, -5, NaN and 100. Health goes from 100 to 60, stays there for the two bad
    // values, then stops at 0 instead of -40.
    EXPECT_EQ(hooked, 4) << "hits after death are not registered";
}

}  // namespace
}  // namespace titan::test
