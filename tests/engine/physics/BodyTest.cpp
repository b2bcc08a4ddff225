#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace titan::test {
namespace {

class BodyTest : public PhysicsFixture {};

TEST_F(BodyTest, DynamicBoxFallsAndRestsOnStaticFloorWithCollisionCallbacks) {
    GameObject* floor = Box("floor", {0, -0.5f, 0}, {20, 1, 20});
    auto* floorLog = floor->AddComponent<ContactLog>();
    GameObject* crate = Box("crate", {0, 3, 0}, Vector3(1.0f));
    auto* crateLog = crate->AddComponent<ContactLog>();
    Rigidbody* rb = Body(crate);
    Seconds(2.0f);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.03f);
    EXPECT_NEAR(crate->transform()->position().x, 0.0f, 0.01f);
    EXPECT_LT(glm::length(rb->velocity()), 0.05f);

    EXPECT_EQ(crateLog->collisionEnter, 1);
    EXPECT_EQ(floorLog->collisionEnter, 1);
    EXPECT_GT(crateLog->collisionStay, 10);
    // Impact after a 2.5 m fall: about 7 m/s; the floor sees the crate coming down, the crate
    // sees the floor coming up.
    EXPECT_NEAR(floorLog->enterRelativeVelocity.y, -7.0f, 0.5f);
    EXPECT_NEAR(crateLog->enterRelativeVelocity.y, 7.0f, 0.5f);
    EXPECT_NEAR(crateLog->enterNormal.y, 1.0f, 1e-3f);  // towards the receiver
    EXPECT_NEAR(floorLog->enterNormal.y, -1.0f, 1e-3f);

    // Lifting it off by hand ends the contact once, on both sides.
    crate->transform()->SetPosition({0, 5, 0});
    Steps(3);
    EXPECT_EQ(crateLog->collisionExit, 1);
    EXPECT_EQ(floorLog->collisionExit, 1);
}

// A rigid body has a handle() of its own (its Bullet body); a weak handle to it must still name the
// component and go null with it.
TEST_F(BodyTest, AWeakHandleToARigidBodyGoesNullWithIt) {
    GameObject* crate = Box("crate", {0, 3, 0}, Vector3(1.0f));
    Ref<Rigidbody> held(Body(crate));
    ASSERT_EQ(held.get(), crate->GetComponent<Rigidbody>());
    Object::Destroy(crate);
    Steps(1);
    EXPECT_EQ(held.get(), nullptr);
}

TEST_F(BodyTest, ForceModesChangeVelocityAsDocumented) {
    struct Case {
        ForceMode mode;
        float expected;  // velocity after one 0.02 s step, mass 2, force 10
    };
    const Case cases[] = {{ForceMode::Force, 0.1f},
                          {ForceMode::Acceleration, 0.2f},
                          {ForceMode::Impulse, 5.0f},
                          {ForceMode::VelocityChange, 10.0f}};
    std::vector<Rigidbody*> bodies;
    for (size_t i = 0; i < std::size(cases); ++i) {
        GameObject* o = Box("b" + std::to_string(i), {i * 10.0f, 0, 0}, Vector3(1.0f));
        Rigidbody* rb = Body(o, false, false);
        rb->SetMass(2.0f);
        bodies.push_back(rb);
    }
    Steps(1);
    for (size_t i = 0; i < std::size(cases); ++i)
        bodies[i]->AddForce({10, 0, 0}, cases[i].mode);
    Steps(1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_NEAR(bodies[i]->velocity().x, cases[i].expected, 1e-3f) << static_cast<int>(cases[i].mode);
        EXPECT_NEAR(bodies[i]->velocity().y, 0.0f, 1e-5f);
    }
    // A force lasts one step only.
    Steps(2);
    EXPECT_NEAR(bodies[0]->velocity().x, 0.1f, 1e-3f);

    bodies[0]->AddTorque({0, 3, 0}, ForceMode::VelocityChange);
    bodies[1]->AddRelativeTorque({0, 2, 0}, ForceMode::VelocityChange);
    EXPECT_NEAR(bodies[0]->angularVelocity().y, 3.0f, 1e-4f);
    EXPECT_NEAR(bodies[1]->angularVelocity().y, 2.0f, 1e-4f);

    // Kinematic bodies ignore forces.
    bodies[2]->SetIsKinematic(true);
    bodies[2]->AddForce({100, 0, 0}, ForceMode::VelocityChange);
    Steps(1);
    EXPECT_NEAR(bodies[2]->velocity().x, 0.0f, 1e-4f);
}

TEST_F(BodyTest, ChildCollidersJoinTheParentBody) {
    Box("floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* root = Create("dumbbell");
    root->transform()->SetPosition({0, 2, 0});
    Body(root);
    GameObject* left = Box("left", {-2, 2, 0}, Vector3(1.0f));
    GameObject* right = Box("right", {2, 2, 0}, Vector3(1.0f));
    left->transform()->SetParent(root->transform());
    right->transform()->SetParent(root->transform());
    Seconds(1.5f);
    EXPECT_EQ(left->GetComponent<Collider>()->attachedRigidbody(), root->GetComponent<Rigidbody>());
    // One body: both ends rest together, two metres from the middle.
    EXPECT_NEAR(root->transform()->position().y, 0.5f, 0.05f);
    EXPECT_NEAR(left->transform()->position().x, -2.0f, 0.05f);
    EXPECT_NEAR(right->transform()->position().y, 0.5f, 0.05f);

    // Removing the body at run time leaves the boxes as static geometry where they are.
    Object::Destroy(root->GetComponent<Rigidbody>());
    Frames(1);
    EXPECT_EQ(left->GetComponent<Collider>()->attachedRigidbody(), nullptr);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({2, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject(), right);
    EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST_F(BodyTest, KinematicBodyFollowsMovePositionAndPushesDynamicOnes) {
    GameObject* pusher = Box("pusher", {0, 0.5f, 0}, Vector3(1.0f));
    Rigidbody* rb = Body(pusher, true);
    GameObject* crate = Box("crate", {1.5f, 0.5f, 0}, Vector3(1.0f));
    Body(crate, false, false);
    for (int i = 1; i <= 25; ++i) {
        rb->MovePosition({i * 0.04f, 0.5f, 0});
        Steps(1);
    }
    EXPECT_NEAR(pusher->transform()->position().x, 1.0f, 1e-3f);
    EXPECT_GT(crate->transform()->position().x, 1.9f);
}

// Two resting bodies cost nothing: no Stay while both sleep, and no Exit either; once one wakes the
// same contact carries on with its Stay calls, without a second Enter. Static geometry moved onto
// a sleeper still starts a contact.
TEST_F(BodyTest, ASleepingContactIsKeptSilentlyAndResumesOnWaking) {
    Box("floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* crate = Box("crate", {0, 0.6f, 0}, Vector3(1.0f));
    auto* log = crate->AddComponent<ContactLog>();
    Rigidbody* rb = Body(crate);
    auto sleep = [&] {
        for (int i = 0; i < 600 && !rb->IsSleeping(); ++i)
            Steps(1);
        return rb->IsSleeping();
    };
    ASSERT_TRUE(sleep());
    ASSERT_EQ(log->collisionEnter, 1);
    int stays = log->collisionStay;
    Steps(20);
    EXPECT_EQ(log->collisionStay, stays);
    EXPECT_EQ(log->collisionExit, 0);

    rb->WakeUp();
    Steps(2);
    EXPECT_EQ(log->collisionStay, stays + 2);
    EXPECT_EQ(log->collisionEnter, 1);
    EXPECT_EQ(log->collisionExit, 0);

    ASSERT_TRUE(sleep());
    stays = log->collisionStay;
    GameObject* wall = Box("wall", {3, 0.5f, 0}, Vector3(1.0f));
    Steps(1);
    wall->transform()->SetPosition({0.95f, 0.5f, 0});  // now pressed against the sleeping crate
    Steps(1);
    EXPECT_EQ(log->collisionEnter, 2);
    EXPECT_EQ(log->others.back(), "+wall");
}

}  // namespace
}  // namespace titan::test
