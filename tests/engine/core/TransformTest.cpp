/*
 * Checks the handedness, Euler order, parenting, space conversions and name lookups of Transform
 * and GameObject against poses worked out by hand. The tests build their objects through the
 * engine fixture, set a pose, and compare vectors by component or rotations by the angle between
 * them. World axes are +X right, +Y up and +Z forward, and angles are in degrees. Parenting tests
 * depend on the order of calls, since the pose held at the moment of SetParent decides what is
 * kept.
 */
#include <gtest/gtest.h>

#include "engine/core/Mathf.h"
#include "support/EngineFixture.h"

namespace titan::test {
namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tol = 1e-4f, const char* what = "") {
    EXPECT_NEAR(actual.x, expected.x, tol) << what;
    EXPECT_NEAR(actual.y, expected.y, tol) << what;
    EXPECT_NEAR(actual.z, expected.z, tol) << what;
}

class TransformTest : public EngineFixture {};

TEST_F(TransformTest, LeftHandedAxesAndPositiveYawTurnsRight) {
    Transform* t = Create("t")->transform();
    ExpectNear(t->forward(), Vec3::forward);
    ExpectNear(t->right(), Vec3::right);
    // SetEulerAngles replaces the rotation instead of adding to it, so each check below starts
    // from one pure axis turn.
    t->SetEulerAngles({0, 90, 0});
    ExpectNear(t->forward(), Vec3::right, 1e-4f, "a positive yaw turns forward toward +X");
    t->SetEulerAngles({90, 0, 0});
    ExpectNear(t->forward(), Vec3::down, 1e-4f, "a positive pitch looks down");
    t->SetEulerAngles({0, 0, 90});
    ExpectNear(t->right(), Vec3::up, 1e-4f, "a positive roll lifts the right side");
}

TEST_F(TransformTest, EulerOrderIsZThenXThenYAboutFixedAxes) {
    Quaternion q = Mathf::Euler(30, 40, 50);
    // A quaternion product applies its right-hand factor first: 50 degrees about Z, then 30 about
    // X, then 40 about Y, all on fixed world axes.
    Quaternion manual = Mathf::AngleAxis(40, Vec3::up) * Mathf::AngleAxis(30, Vec3::right) *
                        Mathf::AngleAxis(50, Vec3::forward);
    EXPECT_NEAR(Mathf::Angle(q, manual), 0.0f, 1e-3f);
    // Round trips, including negative input and the pitch range.
    struct Case {
        // Angles come back in the range 0 to 360, so -10 returns as 350 and 370 as 10. The 89
        // degree pitch sits just short of the pole, where yaw and roll can still be told apart.
        Vector3 in, out;
    } cases[] = {{{30, 40, 50}, {30, 40, 50}},
                 {{-10, -20, -30}, {350, 340, 330}},
                 {{0, 370, 0}, {0, 10, 0}},
                 {{89, 10, 0}, {89, 10, 0}}};
    for (const auto& c : cases)
        ExpectNear(Mathf::EulerAngles(Mathf::Euler(c.in)), c.out, 2e-2f);
    // Gimbal lock still gives a rotation equal to the input.
    Quaternion locked = Mathf::Euler(90, 30, 20);
    // At a pitch of 90 yaw and roll turn about the same line, so many triples name one rotation:
    // (90, 30, 20) equals (90, 10, 0). Comparing triples would fail here, so the rotations are
    // compared.
    EXPECT_NEAR(Mathf::Angle(Mathf::Euler(Mathf::EulerAngles(locked)), locked), 0.0f, 0.1f);
}

TEST_F(TransformTest, ParentingWithAndWithoutKeepingTheWorldPose) {
    GameObject* parent = Create("parent");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetEulerAngles({0, 90, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    Transform* child = Create("child")->transform();
    child->SetPosition({10, 0, 5});

    child->SetParent(parent->transform(), true);
    // The world offset from the parent is (0, 0, 5). Undoing the 90 degree yaw gives (-5, 0, 0),
    // and dividing by the scale of 2 gives the local (-2.5, 0, 0). The local scale must become 0.5
    // for the world scale to stay 1.
    ExpectNear(child->position(), {10, 0, 5});
    ExpectNear(child->localPosition(), {-2.5f, 0, 0});
    ExpectNear(child->lossyScale(), {1, 1, 1});

    Transform* other = Create("other")->transform();
    other->SetLocalPosition({0, 0, 1});
    // Passing false keeps the local values, so the world position jumps to the parent's (10, 0, 0)
    // plus (2, 0, 0).
    other->SetParent(parent->transform(), false);
    ExpectNear(other->position(), {12, 0, 0}, 1e-4f, "local (0,0,1) scaled by 2 and turned right");

    // Moving the parent moves the children.
    parent->transform()->Translate({0, 5, 0}, Space::World);
    ExpectNear(child->position(), {10, 5, 5});
    // A cycle is refused.
    parent->transform()->SetParent(child);
    EXPECT_EQ(parent->transform()->parent(), nullptr);
    EXPECT_TRUE(Log::Contains("cannot become a child of its own descendant"));
}

TEST_F(TransformTest, PointAndDirectionConversionsInvertEachOther) {
    Transform* t = Create("t")->transform();
    t->SetPosition({1, 2, 3});
    t->SetEulerAngles({10, 20, 30});
    // Three different scales expose a mixed-up axis, which a uniform scale would hide.
    t->SetLocalScale({2, 3, 4});
    Vector3 p(0.5f, -1.0f, 2.0f);
    ExpectNear(t->InverseTransformPoint(t->TransformPoint(p)), p);
    ExpectNear(t->InverseTransformDirection(t->TransformDirection(p)), p);
    ExpectNear(t->InverseTransformVector(t->TransformVector(p)), p);
    // Round trips alone would pass if scale crept into both directions alike. Forward would then
    // have length 4 here, not 1.
    EXPECT_NEAR(glm::length(t->TransformDirection(Vec3::forward)), 1.0f, 1e-5f) << "directions ignore scale";
}

TEST_F(TransformTest, LookAtAndRotate) {
    Transform* t = Create("t")->transform();
    t->SetPosition({0, 0, 0});
    t->LookAt(Vector3(5, 0, 5));
    ExpectNear(t->forward(), glm::normalize(Vector3(1, 0, 1)));
    EXPECT_NEAR(t->eulerAngles().y, 45.0f, 1e-3f);

    Transform* r = Create("r")->transform();
    r->SetEulerAngles({0, 90, 0});
    // About the world's X axis this turn would leave a forward of +X unchanged, so the result
    // tells Self from World.
    r->Rotate({90, 0, 0}, Space::Self);  // pitch about its own right axis, which is now -Z
    ExpectNear(r->forward(), Vec3::down);
    r->SetEulerAngles({0, 90, 0});
    // Rolling about its own forward would not move forward at all; only the world's Z axis carries
    // it up.
    r->Rotate(Vec3::forward, 90, Space::World);
    ExpectNear(r->forward(), Vec3::up, 1e-4f, "world roll turns +X into +Y");
}

TEST_F(TransformTest, FindByPathAndLookupsByName) {
    GameObject* a = Create("A");
    GameObject* b = Create("B", a);
    GameObject* c = Create("C", b);
    EXPECT_EQ(a->transform()->Find("B/C"), c->transform());
    EXPECT_EQ(a->transform()->Find("C"), nullptr) << "only direct children by name";
    EXPECT_EQ(GameObject::Find("A/B/C"), c);
    EXPECT_EQ(GameObject::Find("/A/B"), b);
    EXPECT_EQ(GameObject::Find("/B"), nullptr) << "B is not a root";
    EXPECT_EQ(GameObject::Find("C"), c);
    // Only B is switched off, yet C drops out of the search as well, because an inactive ancestor
    // makes it inactive.
    b->SetActive(false);
    EXPECT_EQ(GameObject::Find("C"), nullptr) << "inactive objects are not found";
}

}  // namespace
}  // namespace titan::test
