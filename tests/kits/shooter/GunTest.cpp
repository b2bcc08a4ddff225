/*
 * Exercises guns, projectiles, melee and weapon switching against boxes that record the hits they
 * receive. The gun tests share one firing line and vary the gun's public settings, reading results
 * from the recorders and from the gun's round count. Frames have to run between shots, since fire
 * rate, reloading and projectile flight depend on elapsed time. The inventory tests use a second
 * fixture whose owner carries a rifle and a sword.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/CapsuleCollider.h"
#include "kits/KitFixture.h"
#include "kits/shooter/Gun.h"
#include "kits/shooter/HitRecorder.h"
#include "kits/shooter/MeleeWeapon.h"
#include "kits/shooter/Projectile.h"
#include "kits/shooter/WeaponInventory.h"

namespace titan::test {
namespace {

class GunTest : public KitFixture {
protected:
    // A shooter at the origin aiming along +Z, its own box in the line of fire, then two
    // targets on the crosshair line.
    void Build() {
        shooter = Create("Shooter");
        shooter->AddComponent<CapsuleCollider>();
        GameObject* ownPlate = Create("OwnPlate", shooter);
        // The plate stands between the gun and both targets. As a child of the shooter it must not
        // stop the shot, and it moves along when the shooter does.
        ownPlate->transform()->SetPosition({0, 0, 2});
        ownPlate->AddComponent<BoxCollider>();
        GameObject* gunObject = Create("Gun", shooter);
        gun = gunObject->AddComponent<Gun>();
        // The shot follows the shooter's transform, so moving the shooter shifts the crosshair
        // line.
        gun->aim = shooter->transform();
        // Near's front face is at z 4.5 and it reaches 0.5 to each side; Far's is at z 9.5 and it
        // reaches 1.5.
        near = Box("Near", {0, 0, 5}, {1, 1, 1});
        far = Box("Far", {0, 0, 10}, {3, 3, 1});
        nearHits = near->AddComponent<HitRecorder>();
        farHits = far->AddComponent<HitRecorder>();
        Frames(1);
    }
    GameObject* shooter = nullptr;
    Gun* gun = nullptr;
    GameObject* near = nullptr;
    GameObject* far = nullptr;
    HitRecorder* nearHits = nullptr;
    HitRecorder* farHits = nullptr;
};

TEST_F(GunTest, ShotHitsTheNearestColliderOnTheCrosshairLineOnce) {
    Build();
    gun->damage = 33.0f;
    ASSERT_TRUE(gun->TryFire());
    ASSERT_EQ(nearHits->hits.size(), 1u);
    EXPECT_TRUE(farHits->hits.empty());
    const HitInfo& hit = nearHits->hits[0];
    EXPECT_FLOAT_EQ(hit.damage, 33.0f);
    // The hit names the shooter, not the child object that carries the gun.
    EXPECT_EQ(hit.attacker.get(), shooter);
    EXPECT_EQ(hit.target.get(), near);
    EXPECT_NEAR(hit.position.z, 4.5f, 0.01f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 0.01f);
    EXPECT_EQ(hit.kind, HitKind::Bullet);
    Frames(5);
    EXPECT_EQ(nearHits->hits.size(), 1u);
}

TEST_F(GunTest, ShotPastTheNearTargetReachesTheFarOne) {
    Build();
    // At x 1.2 the line clears Near, which ends at 0.5, but still meets Far, which ends at 1.5.
    shooter->transform()->SetPosition({1.2f, 0, 0});
    ASSERT_TRUE(gun->TryFire());
    EXPECT_TRUE(nearHits->hits.empty());
    ASSERT_EQ(farHits->hits.size(), 1u);
    EXPECT_NEAR(farHits->hits[0].position.z, 9.5f, 0.01f);
}

TEST_F(GunTest, FireRateLimitsHeldFire) {
    Build();
    gun->fireRate = 10.0f;
    // A large magazine keeps reloading out of the count, so only the fire rate limits the shots.
    gun->magazineSize = gun->rounds = 100;
    int shots = 0;
    for (int i = 0; i < 60; ++i) {
        if (gun->AttackHeld()) ++shots;
        Frames(1);
    }
    // Ten shots a second over about one second give 10, or 11 if the first comes at once and the
    // last just fits in.
    EXPECT_GE(shots, 10);
    EXPECT_LE(shots, 11);
    EXPECT_EQ(gun->rounds, 100 - shots);
    gun->automatic = false;
    // Ten frames outlast the 0.1 s between shots, so the refusal below comes from the
    // semi-automatic setting and not from the rate.
    Frames(10);
    EXPECT_FALSE(gun->AttackHeld()) << "a semi-automatic gun fires only on the press";
}

TEST_F(GunTest, EmptyMagazineReloadsBeforeFiringAgain) {
    Build();
    // One millisecond between shots is shorter than a frame, leaving the magazine as the only
    // limit.
    gun->fireRate = 1000.0f;
    gun->magazineSize = gun->rounds = 3;
    gun->reloadTime = 1.0f;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(gun->TryFire());
        Frames(1);
    }
    EXPECT_EQ(gun->rounds, 0);
    // Nobody called Reload: firing the last round is enough to start it.
    EXPECT_TRUE(gun->reloading());
    EXPECT_FALSE(gun->TryFire());
    Seconds(0.5f);
    EXPECT_FALSE(gun->TryFire());
    // Together with the earlier 0.5 s this makes 1.1 s, just past the reload time.
    Seconds(0.6f);
    EXPECT_EQ(gun->rounds, 3);
    EXPECT_TRUE(gun->TryFire());
    // Three shots before the reload and one after; the refused attempts delivered nothing.
    EXPECT_EQ(nearHits->hits.size(), 4u);
    EXPECT_TRUE(gun->Reload());
    EXPECT_FALSE(gun->Reload()) << "a second reload while reloading";
}

TEST_F(GunTest, ProjectileCarriesTheHitAndTheGameSeesTheShotAtOnce) {
    // The template is a bare object with no collider or Projectile of its own, yet the hit must
    // still arrive. The fixture clears the registration after the test.
    ObjectTemplates::Register("Test Bullet", [](Scene& scene, Transform* parent) {
        return scene.CreateObject("Test Bullet", parent);
    });
    Build();
    gun->projectileTemplate = "Test Bullet";
    gun->projectileSpeed = 50.0f;
    int rounds = 0;
    GameObject* struckAtFire = nullptr;
    gun->onRoundHook = [&](Gun&) { ++rounds; };
    // Records what the shot will strike while TryFire is still running, before any damage is
    // delivered.
    gun->onProjectileShotHook = [&](Gun&, const RaycastHit& h) { struckAtFire = h.collider->gameObject(); };
    ASSERT_TRUE(gun->TryFire());
    EXPECT_EQ(rounds, 1);
    EXPECT_EQ(struckAtFire, near);
    EXPECT_TRUE(nearHits->hits.empty()) << "the hit waits for the projectile";
    ASSERT_NE(GameObject::Find("Test Bullet(Clone)"), nullptr);
    // At 50 units a second the 4.5 units to Near take about 0.09 s, so the projectile has had
    // ample time to land and disappear.
    Seconds(0.5f);
    ASSERT_EQ(nearHits->hits.size(), 1u);
    EXPECT_EQ(nearHits->hits[0].kind, HitKind::Projectile);
    EXPECT_EQ(GameObject::Find("Test Bullet(Clone)"), nullptr);
}

// The owner carries a rifle in slot 1 and a sword in its default slot. Adding weapons equips
// neither: the inventory starts at slot 0, which means empty hands.
class InventoryTest : public KitFixture {
protected:
    void Build() {
        owner = Create("Owner");
        inventory = owner->AddComponent<WeaponInventory>();
        rifle = Create("Rifle", owner)->AddComponent<Gun>();
        rifle->slot = 1;
        sword = Create("Sword", owner)->AddComponent<MeleeWeapon>();
        inventory->Add(rifle);
        inventory->Add(sword);
        Frames(1);
    }
    GameObject* owner = nullptr;
    WeaponInventory* inventory = nullptr;
    Gun* rifle = nullptr;
    MeleeWeapon* sword = nullptr;
};

TEST_F(InventoryTest, EquipsBySlotAndKeepsTheWeaponOnAMissingSlot) {
    Build();
    std::vector<int> switches;
    inventory->onSwitchHook = [&](WeaponInventory&, int slot) { switches.push_back(slot); };
    EXPECT_EQ(inventory->currentSlot(), 0);
    EXPECT_FALSE(rifle->gameObject()->activeSelf());

    EXPECT_TRUE(inventory->EquipSlot(1));
    EXPECT_EQ(inventory->currentWeapon(), rifle);
    EXPECT_TRUE(rifle->gameObject()->activeSelf());
    EXPECT_FALSE(sword->gameObject()->activeSelf());

    struct Case {
        int slot;
        bool equips;
        int after;
    };
    // The order matters, because each expected slot builds on the one before: 5 and -1 fail and
    // leave slot 1, while 42 fails after the switch to 7 and leaves 7.
    for (Case c :
         {Case{5, false, 1}, Case{-1, false, 1}, Case{7, true, 7}, Case{42, false, 7}, Case{0, true, 0}}) {
        // Cleared each time so that the message must come from this attempt.
        Log::Clear();
        EXPECT_EQ(inventory->EquipSlot(c.slot), c.equips) << "slot " << c.slot;
        EXPECT_EQ(inventory->currentSlot(), c.after) << "slot " << c.slot;
        if (!c.equips) {
            EXPECT_TRUE(Log::Contains("no weapon in slot " + std::to_string(c.slot)));
        }
    }
    EXPECT_EQ(inventory->currentWeapon(), nullptr);
    EXPECT_FALSE(rifle->gameObject()->activeSelf());
    EXPECT_FALSE(sword->gameObject()->activeSelf());
    // Failed attempts must not call the hook, so only the three real switches appear.
    EXPECT_EQ(switches, (std::vector<int>{1, 7, 0}));
}

TEST_F(InventoryTest, MeleeHitsWhatIsAheadNotBehind) {
    Build();
    inventory->EquipSlot(WeaponInventory::kMeleeSlot);
    // The two boxes mirror each other at equal distance, so only direction can explain why one is
    // hit and the other is not.
    GameObject* ahead = Box("Ahead", {0, 1.5f, 2.5f}, {1, 1, 1});
    GameObject* behind = Box("Behind", {0, 1.5f, -2.5f}, {1, 1, 1});
    auto* aheadHits = ahead->AddComponent<HitRecorder>();
    auto* behindHits = behind->AddComponent<HitRecorder>();
    Frames(1);
    ASSERT_TRUE(sword->Attack());
    EXPECT_FALSE(sword->Attack()) << "cooldown";
    // One hit after two calls shows that the attack refused by the cooldown did no damage.
    ASSERT_EQ(aheadHits->hits.size(), 1u);
    EXPECT_EQ(aheadHits->hits[0].kind, HitKind::Melee);
    EXPECT_EQ(aheadHits->hits[0].attacker.get(), owner);
    EXPECT_TRUE(behindHits->hits.empty());
}

}  // namespace
}  // namespace titan::test
