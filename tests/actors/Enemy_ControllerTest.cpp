/*
 * Drives one soldier at a time through damage, its attack tick, hit reactions, death and shooting.
 * Some tests call AttackPlayer, Died or Shoot_Weapon directly to see one step alone, while others
 * let time run so that the soldier's own timers act. Results are read from the soldier's fields
 * and animator flags, from the points and kill count kept by the controllers, and from counts of
 * spawned clones. A hit goes through Damage, which lowers Health, starts a reaction and at zero
 * leads to death; death pays the reward and raises the static enemyDeath event with the soldier's
 * id. The last test pins the names by which fields and operations are looked up.
 */
#include "actors/Enemy_Controller.h"

#include <gtest/gtest.h>

#include <vector>

#include "actors/ShootGun.h"
#include "actors/SoldierFixture.h"
#include "engine/core/ClassBinder.h"
#include "engine/core/Mathf.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/ui/Image.h"
#include "support/EngineFixture.h"
#include "world/WorldNames.h"

namespace titan::test {
namespace {

class Enemy_ControllerTest : public SoldierFixture {};

// [SECTION] Damage arithmetic

TEST_F(Enemy_ControllerTest, EachHitCostsATenthPlusTwoAndAHalf) {
    struct Case {
        std::vector<float> hits;
        float health;
        bool dead;
    };
    // A hit of 30 costs 3 + 2.5 = 5.5 and leaves 94.5. Two hits of 500 cost 52.5 each, 105
    // together, and health stops at 0 instead of going to -5. A hit of 975 costs exactly 100,
    // while 974 costs 99.9 and leaves the soldier alive.
    const Case cases[] = {
        {{30.0f}, 94.5f, false},         // the "OnHit" amount
        {{0.0f}, 97.5f, false},          // even nothing costs something
        {{100.0f}, 87.5f, false},        // a player bullet
        {{500.0f}, 47.5f, false},        //
        {{500.0f, 500.0f}, 0.0f, true},  // two heavy hits kill a fresh soldier
        {{975.0f}, 0.0f, true},          // exactly to zero is death
        {{974.0f}, 0.1f, false},
    };
    Controllers();
    for (const Case& k : cases) {
        // A fresh soldier for each row, so hits add up only within that row.
        Enemy_Controller* c = Soldier({0, 0, 0});
        for (float h : k.hits)
            c->Damage(h);
        EXPECT_NEAR(c->Health, k.health, 1e-3f) << k.hits.size() << " hits of " << k.hits[0];
        EXPECT_EQ(c->Death, k.dead) << k.hits[0];
        // The bar shows health as a fraction of 100, so it must be refreshed by the hit itself; no
        // frame runs in between.
        EXPECT_NEAR(c->Health_Bar->fillAmount(), k.health / 100.0f, 1e-4f);
    }
}

TEST_F(Enemy_ControllerTest, NamedMessagesReachTheDamageReceiver) {
    Enemy_Controller* c = Soldier({0, 0, 0});
    // OnHit costs the fixed amount of 30 from the table above, 5.5 health, whatever the record
    // holds. The Damage message then passes its own 100 through, costing 12.5 more.
    c->gameObject()->SendMessage("OnHit", Value::Record(HitInfo{}));
    EXPECT_NEAR(c->Health, 94.5f, 1e-4f) << "the record's own damage is ignored";
    c->gameObject()->SendMessage("Damage", Value(100.0f));
    EXPECT_NEAR(c->Health, 82.0f, 1e-4f);
}

// [SECTION] The tick

TEST_F(Enemy_ControllerTest, TickByDistanceAndNothingExactlyAtRange) {
    Yard();
    struct Case {
        float distance;
        bool run, fire, idle;
    };
    // The rows at 10.4 and 10.6 sit just either side of the range, which shows that both
    // comparisons are strict. At 10.5 neither branch is taken, so none of the three flags is set.
    const Case cases[] = {
        {10.5f, false, false, false},  // exactly at range: no chase, no fire
        {10.4f, false, true, false},  {10.6f, true, false, false},
        {39.0f, true, false, false},  {41.0f, false, false, true},  // beyond range2 (40): give up and idle
    };
    for (const Case& k : cases) {
        Enemy_Controller* c = Unaware(Soldier({0, 0, 0}));
        c->range2 = 40.0f;
        // Placed relative to where the soldier really stands, not to the origin. 10.5 has an exact
        // binary form, so the row that tests equality isn't blurred by rounding.
        GameObject* p = PlayerAt(c->transform()->position() + Vector3(k.distance, 0, 0));
        c->AttackPlayer();
        EXPECT_EQ(Bool(c, "Run"), k.run) << k.distance;
        EXPECT_EQ(Bool(c, "Fire"), k.fire) << k.distance;
        EXPECT_EQ(Bool(c, "Idle"), k.idle) << k.distance;
        Object::Destroy(c->gameObject());
        Object::Destroy(p);
        // Lets the destroyed soldier and player leave the scene, so the next row doesn't meet the
        // old pair.
        Frames(1);
    }
}

TEST_F(Enemy_ControllerTest, FiringAlternatesWithAReloadPause) {
    Yard();
    Enemy_Controller* c = Unaware(Soldier({0, 0, 0}));
    PlayerAt({5, 0, 5});
    c->AttackPlayer();
    EXPECT_TRUE(Bool(c, "Fire"));
    // The player lies along (0.707, 0, 0.707), so a full turn from +Z gives x of about 0.71; above
    // 0.6 means it has turned at least 37 degrees.
    EXPECT_GT(c->transform()->forward().x, 0.6f) << "turned toward the player";
    // No time has passed since the first call: the switch from fire to reload comes from the
    // second tick, not from a timer.
    c->AttackPlayer();
    EXPECT_TRUE(Bool(c, "Reload"));
    EXPECT_FALSE(Bool(c, "Fire"));
    // The two flags mark the pause together: randomAnimCheck is up and isShooting down until it
    // ends, and then both flip back.
    EXPECT_TRUE(c->randomAnimCheck);
    EXPECT_FALSE(c->isShooting);
    c->AttackPlayer();  // ignored during the pause
    EXPECT_TRUE(Bool(c, "Reload"));
    Seconds(1.85f);
    EXPECT_FALSE(c->randomAnimCheck);
    EXPECT_TRUE(c->isShooting);
    c->AttackPlayer();
    EXPECT_TRUE(Bool(c, "Fire"));
}

TEST_F(Enemy_ControllerTest, ChaseSpeedIsDrawnAgainEveryTickUnlessMac) {
    Yard();
    Enemy_Controller* c = Soldier({0, 0, 0});
    // At 25 units the player is outside firing range, so the tick takes the chase branch, which is
    // where the speed is drawn.
    PlayerAt({25, 0, 0});
    std::vector<float> speeds;
    for (int i = 0; i < 5; ++i) {
        c->AttackPlayer();
        speeds.push_back(c->E_Nav->speed);
        EXPECT_GE(c->E_Nav->speed, 5.0f);
        EXPECT_LE(c->E_Nav->speed, 10.0f);
    }
    // A float drawn between 5 and 10 hardly ever comes out the same twice in a row, so equal
    // values would mean the speed was drawn just once.
    EXPECT_NE(speeds[0], speeds[1]);
    c->isMac = true;
    // Chosen outside the 5 to 10 band, so a new draw could not go unnoticed.
    c->E_Nav->speed = 3.0f;
    c->AttackPlayer();
    EXPECT_EQ(c->E_Nav->speed, 3.0f);
    // At speed 3 the agent can cover up to 6 units in this time; the check asks for more than 1,
    // which leaves room for starting up.
    Seconds(2.0f);
    EXPECT_GT(c->transform()->position().x, 1.0f) << "the agent runs toward the player";
}

// [SECTION] Hit reactions and death

TEST_F(Enemy_ControllerTest, AHitDuringAReactionStartsNoSecondReaction) {
    Enemy_Controller* c = Soldier({0, 0, 0});
    // Lit by hand so that the hit has something to switch off; the same is done before the second
    // hit.
    c->Muzzle->SetActive(true);
    c->Damage(30.0f);
    EXPECT_TRUE(c->react);
    EXPECT_FALSE(c->Muzzle->activeSelf());
    Seconds(0.3f);
    c->Muzzle->SetActive(true);
    c->Damage(30.0f);
    EXPECT_NEAR(c->Health, 89.0f, 1e-4f) << "still costs health";
    EXPECT_FALSE(c->Muzzle->activeSelf()) << "still resets the pose";
    // Now 0.5 s after the first hit. A reaction restarted by the second hit at 0.3 s would last
    // until 0.74 s and `react` would still be true.
    Seconds(0.2f);
    EXPECT_FALSE(c->react) << "the first reaction ended 0.44 s after the first hit, none restarted";
    EXPECT_TRUE(c->isShooting);
}

TEST_F(Enemy_ControllerTest, DeathPaysOnceEvenWhenTheDyingSoldierIsHitAgain) {
    Controllers();
    Frames(1);
    std::vector<int> deaths;
    Enemy_Controller::enemyDeath.Subscribe([&](int id) { deaths.push_back(id); });
    Enemy_Controller* c = Soldier({0, 0, 0});
    c->destroyPoints = 120;
    c->id = 4;
    Ref<GameObject> soldier(c->gameObject());
    // Costs 102.5, so one hit kills a fresh soldier.
    c->Damage(1000.0f);
    EXPECT_TRUE(c->Death);
    EXPECT_EQ(ui->currentPoints, 120);
    EXPECT_EQ(gm->enemyCount, 1);
    EXPECT_EQ(deaths, std::vector<int>{4});
    EXPECT_EQ(Count(WorldNames::CloneName(SoldierTemplate::kBlast)), 1);
    EXPECT_EQ(Count(WorldNames::CloneName(SoldierTemplate::kFlash)), 1);
    EXPECT_FALSE(c->GetComponent<NavMeshAgent>()->enabled());
    // The true argument includes inactive children, so the box is found even if its object has
    // been switched off.
    EXPECT_FALSE(c->gameObject()->GetComponentInChildren<BoxCollider>(true)->enabled()) << "hit box off";

    c->Damage(10.0f);  // a blast reaching it in its last second
    EXPECT_EQ(Count(WorldNames::CloneName(SoldierTemplate::kBlast)), 2) << "the death effect repeats";
    EXPECT_EQ(ui->currentPoints, 120) << "no second reward";
    EXPECT_EQ(gm->enemyCount, 1) << "no second kill";
    EXPECT_EQ(deaths.size(), 1u);
    Seconds(1.05f);
    EXPECT_FALSE(soldier) << "removed a second after its death";
}

TEST_F(Enemy_ControllerTest, IdNineDiesSilentlyButStillReportsItsDeath) {
    Controllers();
    Frames(1);
    std::vector<int> deaths;
    Enemy_Controller::enemyDeath.Subscribe([&](int id) { deaths.push_back(id); });
    Enemy_Controller* c = Soldier({0, 0, 0});
    c->id = 9;
    Ref<GameObject> soldier(c->gameObject());
    // Called directly, without damage, so what follows comes from the death step alone.
    c->Died();
    EXPECT_EQ(ui->currentPoints, 0);
    EXPECT_EQ(gm->enemyCount, 0);
    EXPECT_EQ(Count(WorldNames::CloneName(SoldierTemplate::kFlash)), 0);
    EXPECT_TRUE(soldier->activeSelf()) << "not blown apart";
    EXPECT_TRUE(Bool(c, "Death"));
    EXPECT_EQ(deaths, std::vector<int>{9});
    // The two waits bracket a removal 5 s after the death, against one second for the soldier with
    // another id above.
    Seconds(4.9f);
    EXPECT_TRUE(soldier);
    Seconds(0.2f);
    EXPECT_FALSE(soldier);
}

TEST_F(Enemy_ControllerTest, TransformerCopiesPayButRaiseNoDeathEvent) {
    Controllers();
    Frames(1);
    int deaths = 0;
    Enemy_Controller::enemyDeath.Subscribe([&](int) { ++deaths; });
    Enemy_Controller* c = Soldier({0, 0, 0});
    // The event is held back by the object's name, so the name must be set before Died runs.
    // Points and the kill count are still given.
    c->gameObject()->SetName(std::string(WorldNames::kTransformernewEnemyClone));
    c->destroyPoints = 50;
    c->Died();
    EXPECT_EQ(ui->currentPoints, 50);
    EXPECT_EQ(gm->enemyCount, 1);
    EXPECT_EQ(deaths, 0);
}

TEST_F(Enemy_ControllerTest, DeathWithNobodyListeningOrNoControllersIsHarmless) {
    Enemy_Controller* c = Soldier({0, 0, 0});
    // With no controllers made and no subscriber added here, death has to cope with missing
    // receivers and still set its flag.
    c->Damage(2000.0f);
    EXPECT_TRUE(c->Death);
}

// [SECTION] Guns

TEST_F(Enemy_ControllerTest, GunFiresOnItsTimerOnlyInRangeAndNotWhenDead) {
    Yard();
    Enemy_Controller* c = Soldier({0, 0, 0});
    // Six units away, inside the 10.5 firing range.
    GameObject* p = PlayerAt({0, 0, 6});
    Frames(1);
    const std::string bullet = WorldNames::CloneName(SoldierTemplate::kBullet);
    Seconds(1.9f);
    EXPECT_EQ(Count(bullet), 0) << "first shot after 2 s";
    Seconds(0.15f);
    EXPECT_GE(Count(bullet), 1);
    p->transform()->SetPosition({0, 0, 30});
    Seconds(1.6f);  // the bullets in flight are gone after 1.5 s
    EXPECT_EQ(Count(bullet), 0) << "out of range: no shots";
    p->transform()->SetPosition({0, 0, 6});
    // Written directly, without Damage or Died, so the soldier stays in the scene and the silence
    // must come from the gun's own look at Health.
    c->Health = 0.0f;
    Seconds(2.0f);
    EXPECT_EQ(Count(bullet), 0) << "the dead hold fire";
}

TEST_F(Enemy_ControllerTest, AnimationShotNeedsCacShoot) {
    Enemy_Controller* c = Soldier({0, 0, 0});
    const std::string bullet = WorldNames::CloneName(SoldierTemplate::kBullet);
    c->cacShoot = false;
    // Goes past the gun's timer. No frame runs in this test, so the bullets counted come from
    // these calls alone.
    c->Shoot_Weapon();
    EXPECT_EQ(Count(bullet), 0);
    c->cacShoot = true;
    c->Shoot_Weapon();
    EXPECT_EQ(Count(bullet), 1);
    // The shot leaves the muzzle lit; it takes the separate Stop_Muzzle call to put it out.
    EXPECT_TRUE(c->Muzzle->activeSelf());
    c->Stop_Muzzle();
    EXPECT_FALSE(c->Muzzle->activeSelf());
}

TEST_F(Enemy_ControllerTest, EnemyBulletHurtsThePlayerByTen) {
    Controllers();
    Frames(1);
    PlayerAt({0, 0, 5});
    const float before = gm->playerHealth;
    GameObject* b = scene().Instantiate(SoldierTemplate::kBullet, {0, 1.2f, 0}, kIdentityRotation);
    Frames(1);
    b->GetComponent<Rigidbody>()->AddForce(Vector3(0, 0, 2000.0f));
    // Well short of the 1.5 s a bullet lives, so its absence below means that it ended on the hit,
    // not by age.
    Seconds(0.5f);
    EXPECT_NEAR(gm->playerHealth, before - 10.0f, 1e-3f);
    EXPECT_EQ(Count(WorldNames::CloneName(SoldierTemplate::kBullet)), 0);
}

TEST_F(Enemy_ControllerTest, AnAlertSoldierAimsItsGunTimerAtThePlayerOffToItsSide) {
    Yard();
    Controllers();
    Frames(1);
    // Facing +Z with the player 45 degrees to its right: the gun turns, the body need not.
    Enemy_Controller* c = Unaware(Soldier({0, 0, 0}));
    // About 7.07 units away and so in range, but a round fired straight along +Z passes 5 units to
    // the side.
    PlayerAt({5, 0, 5});
    const float before = gm->playerHealth;
    c->Alert = false;
    // Long enough for the first timed shot at 2 s, so unchanged health means a miss and not a gun
    // that never fired.
    Seconds(2.2f);
    EXPECT_FLOAT_EQ(gm->playerHealth, before) << "unaware, it fires straight ahead and misses";
    c->Alert = true;
    Seconds(2.0f);
    // Asks just for some loss, as the number of rounds that land in this time isn't fixed.
    EXPECT_LT(gm->playerHealth, before) << "alert, its rounds reach the player";
    EXPECT_LT(Mathf::Angle(c->transform()->forward(), Vec3::forward), 1.0f) << "the body did not turn";
}

// [SECTION] Reflection

TEST_F(Enemy_ControllerTest, EveryNamedFieldAndOperationIsBound) {
    const TypeInfo& t = Enemy_Controller::StaticType();
    // These strings are the lookup keys, odd spellings included. Renaming a member or dropping its
    // binding makes FindField return null for its name.
    for (const char* f : {"E_Nav",         "E_Anim",
                          "destroyPoints", "Particlefordeath",
                          "Player",        "E_B",
                          "Walk_Time",     "Alert",
                          "Weapon",        "Crouch_Weapon",
                          "Aim_Point",     "Muzzle",
                          "Bullet",        "Health_Bar",
                          "randomPoint",   "range",
                          "range2",        "hit",
                          "NMP",           "hit_sound",
                          "death_sound",   "Fire_Sound",
                          "Health",        "Movement_T",
                          "isMac",         "randomAnimCheck",
                          "isShooting",    "cacShoot",
                          "Change_P_T",    "Death",
                          "react",         "id",
                          "flash"})
        EXPECT_NE(t.FindField(f), nullptr) << f;
    // SendMessage reaches operations by such names, as the "OnHit" and "Damage" messages above do.
    for (const char* op : {"Damage", "OnHit", "Alert_Enemy", "Stop_Enemies", "AttackPlayer", "Shoot_Weapon",
                           "Stop_Muzzle", "Stop_All_Anims", "Died"})
        EXPECT_NE(t.FindOperation(op), nullptr) << op;
}

}  // namespace
}  // namespace titan::test
