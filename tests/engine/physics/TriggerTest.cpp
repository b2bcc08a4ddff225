/*
 * Checks when trigger pairs begin and end, and which side is told. Most scenes use a 4 m trigger
 * cube at the origin without a body, and put a ball with a body in or near it. Steps delivers the
 * callbacks, and the ContactLog on each side shows what arrived. Since log counts add up over a
 * test, cases that share the zone reset them after the previous visitor has gone.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsFixture.h"

namespace titan::test {
namespace {

class TriggerTest : public PhysicsFixture {
protected:
    // The base SetUp has to run first, as Box needs the engine. The zone spans -2 to 2 on each
    // axis.
    void SetUp() override {
        PhysicsFixture::SetUp();
        zone = Box("zone", {0, 0, 0}, Vector3(4.0f), true);
        zoneLog = zone->AddComponent<ContactLog>();
    }
    // The ball gets a body because the zone has none, and two colliders without bodies form no
    // pair. Gravity is off so it stays where it is put. Each call points visitorLog at the newest
    // visitor.
    GameObject* Visitor(const Vector3& pos, bool kinematic = false) {
        GameObject* o = Ball("visitor", pos, 0.5f);
        Body(o, kinematic, false);
        visitorLog = o->AddComponent<ContactLog>();
        return o;
    }
    GameObject* zone = nullptr;
    ContactLog* zoneLog = nullptr;
    ContactLog* visitorLog = nullptr;
};

TEST_F(TriggerTest, TeleportInAndOutGivesOneEnterAndOneExitOnBothSides) {
    GameObject* v = Visitor({10, 0, 0});
    Steps(2);
    v->transform()->SetPosition({0, 0, 0});
    Steps(5);
    EXPECT_EQ(zoneLog->triggerEnter, 1);
    EXPECT_EQ(visitorLog->triggerEnter, 1);
    // Stay is checked with a lower bound, as the exact step on which it starts is not what matters
    // here; Enter and Exit must be exact.
    EXPECT_GE(zoneLog->triggerStay, 3);
    v->transform()->SetPosition({10, 0, 0});
    Steps(3);
    EXPECT_EQ(zoneLog->triggerExit, 1);
    EXPECT_EQ(visitorLog->triggerExit, 1);
    EXPECT_EQ(zoneLog->others, (std::vector<std::string>{"+visitor", "-visitor"}));
}

// The ball's centre is 0.4 past the zone's edge on X and Y, about 0.57 away, more than its radius
// of 0.5. Its bounds start at 1.9 and so do overlap the zone's, which end at 2.
TEST_F(TriggerTest, EdgeOfTheShapeNotTheBoundsDecides) {
    // Diagonal near the corner: bounding boxes overlap, shapes do not.
    Visitor({2.4f, 2.4f, 0});
    Steps(3);
    EXPECT_EQ(zoneLog->triggerEnter, 0);
}

TEST_F(TriggerTest, BecomingKinematicInsideKeepsTheOverlap) {
    GameObject* v = Visitor({0, 0, 0});
    Steps(3);
    // Switching the body type both ways must keep the existing pair. If the pair were dropped and
    // made again, an extra Enter or Exit would be counted.
    v->GetComponent<Rigidbody>()->SetIsKinematic(true);
    Steps(3);
    v->GetComponent<Rigidbody>()->SetIsKinematic(false);
    Steps(3);
    EXPECT_EQ(zoneLog->triggerEnter, 1);
    EXPECT_EQ(zoneLog->triggerExit, 0);
}

TEST_F(TriggerTest, RemovalInsideExitsTheSurvivorOnly) {
    struct Case {
        const char* what;
        void (*remove)(GameObject* visitor, GameObject* zone);
        bool zoneSurvives;
    };
    const Case cases[] = {
        {"visitor destroyed", [](GameObject* v, GameObject*) { Object::Destroy(v); }, true},
        {"visitor deactivated", [](GameObject* v, GameObject*) { v->SetActive(false); }, true},
        {"visitor collider disabled",
         [](GameObject* v, GameObject*) { v->GetComponent<Collider>()->SetEnabled(false); }, true},
        {"zone deactivated", [](GameObject*, GameObject* z) { z->SetActive(false); }, false},
    };
    for (const Case& c : cases) {
        // Needed in each round so that the visitor meets an active zone, whatever an earlier case
        // did to it.
        zone->SetActive(true);
        zoneLog->triggerEnter = zoneLog->triggerExit = 0;
        GameObject* v = Visitor({0, 0, 0});
        // Tells later whether the visitor still exists, as one case destroys it and the others
        // leave it for the cleanup below.
        Ref<GameObject> visitorRef(v);
        Steps(2);
        ASSERT_EQ(zoneLog->triggerEnter, 1) << c.what;
        ContactLog* vLog = visitorLog;
        c.remove(v, zone);
        Steps(3);
        if (c.zoneSurvives) {
            EXPECT_EQ(zoneLog->triggerExit, 1) << c.what;
        } else {
            // The side that was switched off hears nothing; the one still active gets the Exit.
            // Here that is the visitor, so reading vLog is valid: this case does not destroy it.
            EXPECT_EQ(zoneLog->triggerExit, 0) << c.what;
            EXPECT_EQ(vLog->triggerExit, 1) << c.what;
        }
        if (visitorRef) Object::Destroy(visitorRef.get());
        // Lets an Exit caused by the cleanup arrive now, before the next round clears the
        // counters.
        Steps(1);
    }
    // Back on: a fresh enter (the last case left the zone off).
    zone->SetActive(true);
    GameObject* v = Visitor({0, 0, 0});
    v->SetActive(false);
    Steps(2);
    // Cleared while the visitor is inactive, so the one Enter counted below can come just from
    // switching it on.
    zoneLog->triggerEnter = 0;
    v->SetActive(true);
    Steps(2);
    EXPECT_EQ(zoneLog->triggerEnter, 1);
}

TEST_F(TriggerTest, StaticCollidersWithoutBodiesReportNothing) {
    Ball("lamp", {0, 0, 0}, 0.5f);
    GameObject* kinematic = Visitor({1, 0, 0}, true);  // a kinematic body does count
    Steps(3);
    // The lamp is inside the zone as well, but neither of them has a body, so it leaves no entry.
    EXPECT_EQ(zoneLog->others, (std::vector<std::string>{"+visitor"}));
    (void)kinematic;
}

TEST_F(TriggerTest, ControllerCountsAsABody) {
    GameObject* walker = Create("walker");
    walker->transform()->SetPosition({6, 0, 0});
    auto* cc = walker->AddComponent<CharacterController>();
    Steps(1);
    // Move takes a displacement, so this ends at the zone's centre. The trigger does not block the
    // controller on the way.
    cc->Move({-6, 0, 0});
    Steps(2);
    EXPECT_EQ(zoneLog->triggerEnter, 1);
    cc->Move({6, 0, 0});
    Steps(2);
    EXPECT_EQ(zoneLog->triggerExit, 1);
}

TEST_F(TriggerTest, CallbackThatDestroysDuringDeliveryIsSafe) {
    // The visitor deactivates the zone from its own enter callback.
    class Saboteur : public ContactLog {
    public:
        GameObject* target = nullptr;
        void OnTriggerEnter(Collider& other) override {
            // Counted before the zone is switched off, so the log holds the Enter even though the
            // pair ends during its own delivery.
            ContactLog::OnTriggerEnter(other);
            if (target) target->SetActive(false);
        }
    };
    GameObject* v = Ball("saboteur", {0, 0, 0}, 0.5f);
    Body(v, false, false);
    auto* s = v->AddComponent<Saboteur>();
    s->target = zone;
    Steps(3);
    EXPECT_EQ(s->triggerEnter, 1);
    EXPECT_EQ(s->triggerExit, 1);  // the zone went away while touching
    EXPECT_EQ(zoneLog->triggerExit, 0);
}

// A trigger meets static geometry and other triggers only while it asks for them (a pair of
// triggers needs both), and only bodies on its trigger layers.
TEST_F(TriggerTest, TriggerReachDecidesWhichPairsExist) {
    struct Case {
        const char* name;
        bool meetsStatic, meetsTriggers;
        int layers;
        std::vector<std::string> entered;
    };
    // The wall has no body, other is a second trigger, and visitor is a solid body on layer 3. In
    // the last case both flags are on, yet wall and other stay out: the layer mask filters static
    // geometry and triggers too.
    const Case cases[] = {
        {"everything by default", true, true, -1, {"+other", "+visitor", "+wall"}},
        {"no static geometry", false, true, -1, {"+other", "+visitor"}},
        {"no triggers", true, false, -1, {"+visitor", "+wall"}},
        {"one layer only", true, true, 1 << 3, {"+visitor"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lets the objects destroyed at the end of the previous round leave before new ones take
        // the same place.
        Steps(1);
        GameObject* sensor = Ball("sensor", {20, 0, 0}, 1.0f, true);
        Body(sensor, true, false);
        auto* shape = sensor->GetComponent<SphereCollider>();
        // Reach is set before the first step, so unwanted pairs never start and leave no Enter in
        // the log.
        shape->SetTriggerMeetsStatic(c.meetsStatic);
        shape->SetTriggerMeetsTriggers(c.meetsTriggers);
        shape->SetTriggerLayers(c.layers);
        auto* log = sensor->AddComponent<ContactLog>();
        GameObject* wall = Box("wall", {20.5f, 0, 0}, {1, 4, 4});
        GameObject* other = Ball("other", {19.5f, 0, 0}, 0.5f, true);
        Body(other, true, false);
        GameObject* visitor = Box("visitor", {20, 0.5f, 0}, Vector3(0.5f));
        visitor->SetLayer(3);
        Body(visitor, true, false);
        Steps(2);
        std::vector<std::string> seen = log->others;
        // The pairs begin together and their order is not part of the test, so both lists are
        // sorted before comparing.
        std::sort(seen.begin(), seen.end());
        std::vector<std::string> expected = c.entered;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(seen, expected);
        for (GameObject* o : {sensor, wall, other, visitor})
            Object::Destroy(o);
    }
}

// Asking for less while touching ends the pairs it no longer wants, with their Exit.
TEST_F(TriggerTest, NarrowingTheReachWhileInsideExits) {
    GameObject* sensor = Ball("sensor", {0, 0, 0}, 1.0f, true);
    Body(sensor, true, false);
    auto* log = sensor->AddComponent<ContactLog>();
    Steps(2);
    ASSERT_EQ(log->triggerEnter, 1);  // the zone
    // Just the sensor stops asking; the zone still accepts triggers. A pair of triggers needs both
    // sides, so it ends, and each side gets its Exit although neither object moved.
    sensor->GetComponent<SphereCollider>()->SetTriggerMeetsTriggers(false);
    Steps(2);
    EXPECT_EQ(log->triggerExit, 1);
    EXPECT_EQ(log->others, (std::vector<std::string>{"+zone", "-zone"}));
    EXPECT_EQ(zoneLog->others, (std::vector<std::string>{"+sensor", "-sensor"}));
}

}  // namespace
}  // namespace titan::test
