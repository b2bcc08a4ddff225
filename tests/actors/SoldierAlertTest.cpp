/*
 * Covers how a soldier notices the player and what it does next: alert, reposition over the
 * navigation mesh, aim, or calm down and patrol. Some tests move a player through the noticing
 * volume and let physics frames raise or clear Alert; others call the controller's methods
 * directly and then run its timers. The yard has to be built before the soldiers that are to path
 * over it.
 */
#include <gtest/gtest.h>

#include "actors/Enemy_Controller.h"
#include "actors/PlayerDetect.h"
#include "actors/SoldierFixture.h"
#include "content/player/PlayerRobotTemplate.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace titan::test {
namespace {

class SoldierAlertTest : public SoldierFixture {};

TEST_F(SoldierAlertTest, ThePlayerComingNearAlertsAndLeavingCalms) {
    Yard(200.0f);
    Enemy_Controller* c = Soldier({0, 0, 0}, E_Behave::Walk);
    // Starts 10 outside the noticing radius, goes to 5 inside it and back out. The player's box
    // reaches only 0.75 to each side, so neither position is a borderline case.
    GameObject* p = PlayerAt({0, 0, SoldierTemplate::kDetectRadius + 10.0f});
    Frames(3);
    EXPECT_FALSE(c->Alert);
    p->transform()->SetPosition({0, 0, SoldierTemplate::kDetectRadius - 5.0f});
    Frames(3);
    EXPECT_TRUE(c->Alert);
    p->transform()->SetPosition({0, 0, SoldierTemplate::kDetectRadius + 10.0f});
    Frames(3);
    EXPECT_FALSE(c->Alert);
}

// The real robot walking in alerts a soldier; the noticing sphere pairs with nothing else: not the
// ground, not a neighbour's sphere or body.
TEST_F(SoldierAlertTest, TheRobotIsAllTheSensorMeets) {
    Yard(200.0f);
    GameObject* ground = Create("Ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({200, 1, 200});
    Controllers();
    Enemy_Controller* c = Soldier({0, 0, 0}, E_Behave::Walk);
    // A neighbour only 3 away stands well inside the first soldier's sphere, so any pairing
    // between soldiers would show up among the partners.
    Soldier({3, 0, 0}, E_Behave::Walk);
    GameObject* robot = PlayerRobotTemplate::Spawn(scene(), {0, 0, SoldierTemplate::kDetectRadius + 10.0f},
                                                   kIdentityRotation);
    auto* sensor = c->gameObject()->GetComponentInChildren<PlayerDetect>()->GetComponent<Collider>();
    ASSERT_TRUE(sensor && sensor->body());
    // The other side of every broadphase pair the sensor has.
    auto partners = [&] {
        // Reads Bullet's pair cache directly, because Alert alone would not show pairs that are
        // formed and then ignored.
        std::vector<GameObject*> out;
        const btCollisionObject* self = sensor->body()->object.get();
        btOverlappingPairCache* cache = scene().Extension<PhysicsWorld>().dynamics().getPairCache();
        for (int i = 0; i < cache->getNumOverlappingPairs(); ++i) {
            const btBroadphasePair& p = cache->getOverlappingPairArray()[i];
            const auto* a = static_cast<const btCollisionObject*>(p.m_pProxy0->m_clientObject);
            const auto* b = static_cast<const btCollisionObject*>(p.m_pProxy1->m_clientObject);
            // The sensor may be on either side of a pair; pairs without it are skipped, and the
            // line below takes whichever side is not the sensor.
            if (a != self && b != self) continue;
            const PhysicsBody* other = PhysicsWorld::BodyOf(a == self ? b : a);
            // A partner with no body or no collider is listed as null rather than dropped, so the
            // comparisons below still fail on it.
            out.push_back(other && other->ColliderAt(0) ? other->ColliderAt(0)->gameObject() : nullptr);
        }
        return out;
    };
    Frames(3);
    EXPECT_FALSE(c->Alert);
    EXPECT_TRUE(partners().empty());

    robot->transform()->SetPosition({0, 0, SoldierTemplate::kDetectRadius - 5.0f});
    Frames(3);
    EXPECT_TRUE(c->Alert);
    EXPECT_EQ(partners(), std::vector<GameObject*>{robot});
}

TEST_F(SoldierAlertTest, OnlyThePlayerTagCounts) {
    Yard(200.0f);
    Enemy_Controller* c = Soldier({0, 0, 0});
    GameObject* p = PlayerAt({0, 0, 5});
    // Well inside the radius and on the layer the sensor watches, so the tag is the one thing that
    // rules this object out.
    p->SetTag("Untagged");
    Frames(3);
    EXPECT_FALSE(c->Alert);
}

TEST_F(SoldierAlertTest, AlertedSoldierRepositionsNearThePlayerOverTheNavMesh) {
    Yard();
    Enemy_Controller* c = Soldier({0, 0, 0});
    GameObject* p = PlayerAt({20, 0, 0});
    c->Alert = true;
    c->Alert_Enemy();
    // The wait before the soldier moves is drawn from 1 to 3 seconds, so the test waits by the
    // value drawn instead of a fixed time.
    EXPECT_GE(c->Change_P_T, 1.0f);
    EXPECT_LE(c->Change_P_T, 3.0f);
    EXPECT_FALSE(c->isShooting);
    Seconds(c->Change_P_T + 0.1f);
    EXPECT_TRUE(c->E_Nav->hasPath());
    EXPECT_EQ(c->E_Nav->pathStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_TRUE(Bool(c, "Run"));
    // The chosen point must lie within the soldier's range of the player, with half a unit of
    // slack.
    EXPECT_LE(glm::length(c->hit.position - p->transform()->position()), c->range + 0.5f);
    EXPECT_FALSE(c->isShooting) << "a repositioned soldier leaves the firing to its gun";
}

TEST_F(SoldierAlertTest, UnreachablePointMeansAimingInPlaceAndTryingAgain) {
    // The player stands on a separate block the yard does not connect to.
    NavGeometry g;
    g.AddBox({0, -0.5f, 0}, {30, 1, 30});
    // Blocks of size 30 with centres 80 apart leave a gap, so no complete path can reach the
    // player.
    g.AddBox({80, -0.5f, 0}, {30, 1, 30});
    ASSERT_TRUE(scene().Extension<NavMeshWorld>().Build(g));
    Enemy_Controller* c = Soldier({0, 0, 0});
    PlayerAt({80, 0, 0});
    c->Alert_Enemy();
    Seconds(c->Change_P_T + 0.2f);
    EXPECT_TRUE(Bool(c, "Aim"));
    EXPECT_EQ(c->Change_P_T, 0.0f) << "retries on the next frame";
    EXPECT_FALSE(c->E_Nav->hasPath());
    c->Stop_Enemies();  // calming down stops the retries
    EXPECT_FALSE(Bool(c, "Aim"));
    Frames(3);
    EXPECT_FALSE(Bool(c, "Aim"));
}

TEST_F(SoldierAlertTest, NoticingDuringAReloadPauseDoesNotFreezeTheSoldier) {
    Yard();
    Enemy_Controller* c = Soldier({0, 0, 0});
    PlayerAt({5, 0, 0});
    c->AttackPlayer();
    // The second call is what brings the soldier into the pause, as the assertion on
    // randomAnimCheck confirms before the pause is cut short.
    c->AttackPlayer();
    ASSERT_TRUE(c->randomAnimCheck);
    c->Alert_Enemy();
    EXPECT_FALSE(c->randomAnimCheck) << "the cut pause no longer blocks the tick";
    // The hit sets off a reaction, and Stop_Enemies() cuts it before it can end by itself; the
    // flag has to be cleared there too.
    c->Damage(30.0f);
    c->Stop_Enemies();
    EXPECT_FALSE(c->react) << "a cut hit reaction lets the next hit flinch again";
}

TEST_F(SoldierAlertTest, PatrolWalksTurnsAndWalksBack) {
    Enemy_Controller* c = Soldier({0, 0, 0}, E_Behave::Walk);
    EXPECT_TRUE(Bool(c, "Walk"));
    const float yaw = c->transform()->eulerAngles().y;
    // One walking leg plus the pause after it; the extra 0.1 s carries the clock past the change.
    Seconds(c->Walk_Time + c->Movement_T + 0.1f);
    EXPECT_TRUE(Bool(c, "Idle"));
    // Adding 360 before fmod keeps the difference positive across the wrap: from yaw 270 to 90 it
    // is 90 - 270 + 360 = 180.
    EXPECT_NEAR(std::fmod(c->transform()->eulerAngles().y - yaw + 360.0f, 360.0f), 180.0f, 1.0f);
}

}  // namespace
}  // namespace titan::test
