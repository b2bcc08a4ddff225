#include <gtest/gtest.h>

#include <glm/gtx/norm.hpp>

#include "actors/RobotFixture.h"
#include "content/combat/PlayerArsenal.h"
#include "engine/anim/Animator.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/Slider.h"

namespace titan::test {
namespace {

class EnemyFireGroundedTest : public RobotFixture {};

// Distances checked against maxRange 400 (20 m): the rule compares the SQUARED distance, and the
// boundary itself is out of range.
TEST_F(EnemyFireGroundedTest, SquaredRangeRuleWithTheBoundaryOutOfRange) {
    struct Case {
        float distance;
        bool inRange;
    };
    for (const Case& c : {Case{19.9f, true}, Case{20.0f, false}, Case{20.1f, false}, Case{300.0f, false}}) {
        SCOPED_TRACE(c.distance);
        EnemyFireGrounded* robot = Robot({0, 0, -c.distance});
        robot->maxRange = 400.0f;
        robot->nextFireTime = 0.0f;
        const int before = Shots();
        Frames(1);
        EXPECT_EQ(robot->isInRange, c.inRange);
        EXPECT_EQ(robot->anime->GetBool("Shoot"), c.inRange);
        EXPECT_EQ(Shots() > before, c.inRange) << "a volley only in range";
        Object::Destroy(robot->gameObject());
        Seconds(3.5f);  // the shots fly off or strike
    }
}

TEST_F(EnemyFireGroundedTest, AVolleyIsOneShotPerGunPointAndReEnteringRangeRestartsThePoseOnce) {
    EnemyFireGrounded* robot = Robot({0, 0, 15}, 6);
    const size_t guns = robot->bulletSpawnLocation.size();
    ASSERT_GE(guns, 6u) << "the titan fires from its arms and its rack";
    robot->fireRate = 10.0f;
    robot->nextFireTime = 0.0f;
    const int before = Shots(6);
    Frames(1);
    EXPECT_EQ(Shots(6) - before, static_cast<int>(guns));
    Frames(5);
    EXPECT_EQ(Shots(6) - before, static_cast<int>(guns)) << "the next volley waits for fireRate";

    player->transform()->SetPosition({0, 0, 15.0f + 100.0f});
    Frames(1);
    EXPECT_FALSE(robot->startFire);
    EXPECT_TRUE(robot->triggerAnime);
    player->transform()->SetPosition({0, 0, 0});
    Frames(1);
    EXPECT_TRUE(robot->startFire);
    EXPECT_FALSE(robot->triggerAnime) << "restarted once, then left alone";
}

// Every kind's gun points stand clear of its own body: a shot spawned inside it would strike the
// robot itself and never fly. Checked with the arms hanging (the first volley) and raised.
TEST_F(EnemyFireGroundedTest, EveryKindsVolleyLeavesItsGunPoints) {
    for (int kind = 1; kind <= RobotEnemyTemplates::kKindCount; ++kind) {
        SCOPED_TRACE(kind);
        EnemyFireGrounded* robot = Robot({0, 0, 25}, kind);
        const int guns = static_cast<int>(robot->bulletSpawnLocation.size());
        EXPECT_GE(guns, 1);
        Frames(3);
        EXPECT_EQ(Shots(kind), guns) << "arms hanging";
        robot->fireRate = 100.0f;
        Seconds(1.0f);  // the first volley has reached the robot and the pose has its guns up
        robot->nextFireTime = 0.0f;
        Frames(4);
        EXPECT_EQ(Shots(kind), guns) << "guns raised";
        Object::Destroy(robot->gameObject());
        Seconds(1.0f);
    }
}

// Only a form switch at the level's end holds fire.
TEST_F(EnemyFireGroundedTest, KeepsFiringAfterTheLevelEndsUnlessAFormSwitchIsAlsoRunning) {
    struct Case {
        bool gameOver, transforming, fires;
    };
    EnemyFireGrounded* robot = Robot({0, 0, 15});
    for (const Case& c : {Case{false, false, true}, Case{true, false, true}, Case{false, true, true},
                          Case{true, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.gameOver << c.transforming);
        gm->gameOver = c.gameOver;
        gm->isTransforming = c.transforming;
        robot->nextFireTime = 0.0f;
        const int before = Shots();
        Frames(1);
        EXPECT_EQ(Shots() > before, c.fires);
    }
}

TEST_F(EnemyFireGroundedTest, DuringASwitchItTurnsAndAimsAtTheComingForm) {
    // The robot form is still there and tagged, but the controller already names the coming form.
    GameObject* coming = Create("Crocodile Player");
    coming->SetTag("Player");
    coming->transform()->SetPosition({15, 0, 20});
    gm->isTransforming = true;
    gm->activePlayer = Ref<GameObject>(coming);
    EnemyFireGrounded* robot = Robot({0, 0, 20});
    EXPECT_EQ(robot->target.get(), coming->transform());
    EXPECT_NEAR(glm::dot(robot->transform()->forward(), Vector3(1, 0, 0)), 1.0f, 1e-4f);
    const Vector3 aim = coming->transform()->position() + Vec3::up * robot->aimHeight;
    int shots = 0;
    for (GameObject* o : scene().GetRootGameObjects()) {
        if (o->name() != RobotEnemyTemplates::MissileOf(1) + "(Clone)") continue;
        ++shots;
        const Vector3 to = glm::normalize(aim - o->transform()->position());
        EXPECT_NEAR(glm::dot(o->transform()->forward(), to), 1.0f, 1e-3f) << "each shot heads for it";
    }
    EXPECT_EQ(shots, static_cast<int>(robot->bulletSpawnLocation.size()));
}

// The death event reaches the spawners before the pay and the kill, which may end the level; a
// robot already dying pays nothing more.
TEST_F(EnemyFireGroundedTest, DeathRaisesTheEventBeforeItPaysAndASecondHitPaysNothing) {
    EnemyFireGrounded* robot = Robot({0, 0, 60});
    Ref<GameObject> object(robot->gameObject());
    robot->destroyPoints = 150;
    robot->enemyHealth = 70.0f;
    struct Seen {
        int id, points, kills;
    };
    std::vector<Seen> seen;
    auto token = EnemyFireGrounded::enemyDeath1.Subscribe([&](int id) {
        seen.push_back({id, ui->currentPoints, gm->enemyCount});
    });

    robot->OnHit({});
    EXPECT_FLOAT_EQ(robot->enemyHealth, 30.0f) << "OnHit costs 40";
    EXPECT_TRUE(seen.empty());
    robot->ReduceEnemyHealth(30.0f);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].id, 0) << "kind 1 is id 0";
    EXPECT_EQ(seen[0].points, 0) << "not yet paid when the event is raised";
    EXPECT_EQ(seen[0].kills, 0);
    EXPECT_EQ(ui->currentPoints, 150);
    EXPECT_EQ(gm->enemyCount, 1);
    EXPECT_TRUE(object->CompareTag("dead"));

    robot->ReduceEnemyHealth(100.0f);
    EXPECT_FLOAT_EQ(robot->healthSlider->value(), robot->healthSlider->minValue())
        << "the slider still moves";
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(ui->currentPoints, 150);
    EXPECT_EQ(gm->enemyCount, 1);
    Seconds(0.25f);
    EXPECT_FALSE(object) << "gone 0.2 s after its death";
    EnemyFireGrounded::enemyDeath1.Unsubscribe(token);
}

TEST_F(EnemyFireGroundedTest, APlayerBulletKillsARobotThroughTheDamageDispatch) {
    PlayerArsenal::Register();
    EnemyFireGrounded* robot = Robot({0, 0, 30});
    Ref<GameObject> object(robot->gameObject());
    robot->destroyPoints = 200;
    robot->enemyHealth = 25.0f;  // three bullets of 10
    robot->maxRange = 1.0f;      // holding fire: only the player's shots fly
    int deaths = 0;
    auto token = EnemyFireGrounded::enemyDeath1.Subscribe([&](int) { ++deaths; });
    for (int i = 0; i < 3; ++i) {
        engine->BeginBuild();
        scene().Instantiate(PlayerArsenal::kBulletTemplate, {0.5f, 3.0f, 5.0f}, kIdentityRotation);
        engine->EndBuild();
        Seconds(0.1f);
    }
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(ui->currentPoints, 200);
    EXPECT_EQ(gm->enemyCount, 1);
    Seconds(0.3f);
    EXPECT_FALSE(object);
    EnemyFireGrounded::enemyDeath1.Unsubscribe(token);
}

// Out of range a robot walks its forward line; a wall stops it.
TEST_F(EnemyFireGroundedTest, OutOfRangeItWalksItsForwardLineAndAWallStopsIt) {
    EnemyFireGrounded* free = Robot({-40, 0, 0}, 1, 2.0f);
    EnemyFireGrounded* blocked = Robot({40, 0, 0}, 1, 2.0f);
    GameObject* wall = Create("Wall");
    wall->transform()->SetPosition({40, 5, 8});
    wall->AddComponent<BoxCollider>()->SetSize({20, 10, 1});
    free->maxRange = blocked->maxRange = 1.0f;
    Seconds(5.0f);
    const Vector3 a = free->transform()->position();
    EXPECT_NEAR(a.z, 10.0f, 0.6f) << "2 m/s for 5 s";
    EXPECT_NEAR(a.x, -40.0f, 0.01f);
    const Vector3 b = blocked->transform()->position();
    EXPECT_LT(b.z + blocked->GetComponent<CharacterController>()->radius(), 7.5f + 0.01f);
    EXPECT_GT(b.z, 5.0f);
}

}  // namespace
}  // namespace titan::test
