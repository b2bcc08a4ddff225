#include <gtest/gtest.h>

#include "combat/DamageDispatch.h"
#include "combat/DispatchReceivers.h"
#include "combat/MissileMover.h"
#include "combat/PlayerBulletMover.h"
#include "engine/core/ObjectTemplates.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "kits/KitFixture.h"

namespace titan::test {
namespace {

class ProjectileTest : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        DispatchLog::calls.clear();
        DamageDispatch::receivers = DispatchLog::StandIns();
    }
    void TearDown() override {
        DamageDispatch::receivers = {};
        KitFixture::TearDown();
    }

    // A small free-flying body facing +z, built before its movers wake so it launches with them.
    template <class Mover>
    Ref<GameObject> Shot(const Vector3& at, float speed) {
        engine->BeginBuild();
        GameObject* o = Create("Shot");
        o->transform()->SetPosition(at);
        auto* body = o->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        o->AddComponent<SphereCollider>()->SetRadius(0.05f);
        auto* mover = o->AddComponent<Mover>();
        mover->Speed = speed;
        mover->Lifetime = 5;
        // For other movers if constexpr discards this line, so they need no collisionEffect
        // member.
        if constexpr (std::is_same_v<Mover, MissileMover>) mover->collisionEffect = "Burst";
        engine->EndBuild();
        return Ref<GameObject>(o);
    }
};

TEST_F(ProjectileTest, FastBulletIsRemovedByAThinWallItWouldSkipInOneStep) {
    GameObject* wall = Box("Wall", {0, 0, 10}, {6, 6, 0.05f});
    wall->AddComponent<StandInCivilian>();
    // 3000 m/s covers 60 m in one physics step: far past the 5 cm wall.
    Ref<GameObject> bullet = Shot<PlayerBulletMover>({0, 0, 0}, 3000.0f);
    for (int i = 0; i < 10 && bullet; ++i) {
        Frames(1);
        // The frame just run may have destroyed the bullet, so it is tested again before use.
        // While it lives it must be short of z = 10, the middle of the wall.
        if (bullet) {
            EXPECT_LT(bullet->transform()->position().z, 10.0f) << "frame " << i;
        }
    }
    EXPECT_FALSE(bullet);
    ASSERT_EQ(DispatchLog::calls.size(), 1u);
    EXPECT_EQ(DispatchLog::calls[0], (DispatchCall{"civilian", "Wall", 500.0f, ""}));
}

TEST_F(ProjectileTest, BulletStrikesOnceAndGoesWhateverItHits) {
    Box("Floor", {0, -0.5f, 0}, {50, 1, 50});
    GameObject* wall = Box("Wall", {0, 0.5f, 4}, {4, 4, 0.5f});
    wall->AddComponent<StandInCivilian>();
    Ref<GameObject> bullet = Shot<PlayerBulletMover>({0, 0.5f, 0}, 40.0f);
    // The wall's face is 3.75 m away, about 0.1 s at 40 m/s. The rest of the second would reveal a
    // second strike, and the Lifetime of 5 is too long to explain the bullet's end.
    Seconds(1.0f);
    EXPECT_FALSE(bullet);
    EXPECT_EQ(DispatchLog::calls.size(), 1u);
}

TEST_F(ProjectileTest, MissileFliesOnThroughThePlayersSphereAndStopsAtAWall) {
    ObjectTemplates::Register("Burst",
                              [](Scene& s, Transform* parent) { return s.CreateObject("Burst", parent); });
    GameObject* player = Create("Robot Player");
    player->SetTag("Player");
    GameObject* sphere = Create("PlayerSphare", player);
    sphere->SetTag("PlayerSphare");
    auto* volume = sphere->AddComponent<SphereCollider>();
    volume->SetRadius(3.0f);
    volume->SetIsTrigger(true);
    GameObject* wall = Box("Wall", {0, 0, 12}, {6, 6, 0.5f});
    wall->AddComponent<StandInCivilian>();

    Ref<GameObject> missile = Shot<MissileMover>({0, 0, 0}, 20.0f);
    // The missile starts at the centre of the sphere. In 0.3 s at 20 m/s it flies about 6 m, out
    // past the 3 m radius but short of the wall's face at 11.75 m.
    Seconds(0.3f);
    ASSERT_TRUE(missile) << "the player's own sphere must not stop the missile";
    EXPECT_GT(missile->transform()->position().z, 3.0f);
    EXPECT_TRUE(DispatchLog::calls.empty());
    EXPECT_NE(GameObject::Find("Burst(Clone)"), nullptr) << "the pass-through still bursts";

    Seconds(1.0f);
    EXPECT_FALSE(missile);
    ASSERT_EQ(DispatchLog::calls.size(), 1u);
    EXPECT_EQ(DispatchLog::calls[0].object, "Wall");
    EXPECT_FLOAT_EQ(DispatchLog::calls[0].amount, 500.0f);
    Seconds(1.1f);
    EXPECT_EQ(GameObject::Find("Burst(Clone)"), nullptr) << "bursts are gone a second later";
}

}  // namespace
}  // namespace titan::test
