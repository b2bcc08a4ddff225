/*
 * Checks ray casts, sphere overlaps, closest points, layer masks and static merging in small
 * scenes whose answers can be worked out by hand. Tests place colliders with the fixture's
 * builders, ask Physics or the scene's PhysicsWorld, and compare hits by name, distance and
 * normal. A newly added or deactivated collider shows in the next query without a step, but tests
 * that change the pose or parent of an existing collider run a step before they query the world.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider.h"

namespace titan::test {
namespace {

class QueryTest : public PhysicsFixture {};

// Three boxes stand on the +Z axis with near faces at 1.5 (sensor, a trigger), 4 (near) and 9
// (far). Each case changes one or two of distance, mask and trigger flag, which decides the face
// that answers first.
TEST_F(QueryTest, RaycastReportsNearestHitAndHonoursMaskDistanceAndTriggers) {
    GameObject* near = Box("near", {0, 0, 5}, Vector3(2.0f));
    GameObject* far = Box("far", {0, 0, 10}, Vector3(2.0f));
    GameObject* sensor = Box("sensor", {0, 0, 2}, Vector3(1.0f), true);
    near->SetLayer(3);
    far->SetLayer(4);
    sensor->SetLayer(3);

    struct Case {
        const char* what;
        float maxDistance;
        int mask;
        bool triggers;
        const char* expected;  // null: no hit
        float distance;
    };
    // Mask -1 has all 32 bits set, so it takes each layer; 1 << 4 leaves just far. In the first
    // case the sensor at 1.5 is closer than near, yet is passed over because triggers are off. A
    // limit of 3.5 ends before the face at 4.
    const Case cases[] = {
        {"nearest", Physics::kInfinity, -1, false, "near", 4.0f},
        {"mask skips the nearer", Physics::kInfinity, 1 << 4, false, "far", 9.0f},
        {"too short", 3.5f, -1, false, nullptr, 0},
        {"negative distance", -1.0f, -1, false, nullptr, 0},
        {"zero distance", 0.0f, -1, false, nullptr, 0},
        {"trigger when asked", Physics::kInfinity, -1, true, "sensor", 1.5f},
        {"empty mask", Physics::kInfinity, 0, true, nullptr, 0},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool found = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, c.maxDistance, c.mask, c.triggers);
        ASSERT_EQ(found, c.expected != nullptr) << c.what;
        if (!found) continue;
        EXPECT_EQ(hit.collider->gameObject()->name(), c.expected) << c.what;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.what;
        // The ray starts at the origin and runs along +Z, so the hit's z equals its distance.
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3f) << c.what;
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f) << c.what;
        EXPECT_EQ(hit.transform, hit.collider->transform()) << c.what;
    }
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}));  // no direction

    // The hits must come back sorted by distance, 1.5, 4, 9, which is not the order the boxes were
    // created in.
    const auto all = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100.0f, -1, true);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider->gameObject(), sensor);
    EXPECT_EQ(all[1].collider->gameObject(), near);
    EXPECT_EQ(all[2].collider->gameObject(), far);
}

TEST_F(QueryTest, RaycastOnChildColliderNamesColliderAndBody) {
    GameObject* root = Create("car");
    root->transform()->SetPosition({0, 0, 10});
    // Kinematic, so the car does not fall during the step below.
    Rigidbody* rb = Body(root, true);
    GameObject* part = Box("door", {3, 0, 10}, Vector3(1.0f));
    part->transform()->SetParent(root->transform());
    Steps(1);  // the new parent is noticed at the next step
    RaycastHit hit;
    // The car itself has no collider, so the ray at x 3 can meet just the door. The hit then names
    // two objects: the collider is the door's, while rigidbody and transform belong to the parent
    // that carries the body. Without a body, transform is the collider's own, as the test above
    // checks.
    ASSERT_TRUE(Physics::Raycast({3, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject(), part);
    EXPECT_EQ(hit.rigidbody, rb);
    EXPECT_EQ(hit.transform, root->transform());
}

TEST_F(QueryTest, OverlapSphereUsesTheRealShapes) {
    Box("box", {0, 0, 0}, Vector3(2.0f));
    // Near the corner (1,1,1): inside the box's bounds-grown-by-radius, yet 0.17 m from the corner.
    const Vector3 nearCorner(1.4f, 1.4f, 1.4f);
    // The point is 0.4 from the corner on each axis, so 0.4 * sqrt(3), about 0.69, in a straight
    // line: radius 0.5 misses and 0.75 reaches.
    EXPECT_TRUE(Physics::OverlapSphere(nearCorner, 0.5f).empty());
    EXPECT_EQ(Physics::OverlapSphere(nearCorner, 0.75f).size(), 1u);

    Ball("a", {5, 0, 0}, 0.5f);
    Ball("b", {6, 0, 0}, 0.5f);
    Ball("c", {7, 0, 0}, 0.5f, true);
    // Triggers count by default here, unlike in Raycast, so c is the third result; passing false
    // drops it. The sphere ends 1.2 from x 6, and a and c begin 0.5 from it.
    EXPECT_EQ(Physics::OverlapSphere({6, 0, 0}, 1.2f).size(), 3u);
    EXPECT_EQ(Physics::OverlapSphere({6, 0, 0}, 1.2f, -1, false).size(), 2u);
    EXPECT_TRUE(Physics::OverlapSphere({6, 0, 0}, -1.0f).empty());

    Collider* buffer[2] = {nullptr, nullptr};
    // Three colliders match but the buffer holds two, so the return value is the number written,
    // not the number found. No room or a null buffer gives 0.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({6, 0, 0}, 1.2f, buffer, 2), 2);
    EXPECT_NE(buffer[1], nullptr);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({6, 0, 0}, 1.2f, buffer, 0), 0);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({6, 0, 0}, 1.2f, nullptr, 4), 0);
}

// Scale applies to the centre offset as well as the size. Here centre y is 0.5 * 4 = 2 and half
// the height is 1 * 4 / 2 = 2, so the box spans y 0 to 4 and x 9 to 11. The collider answers with
// the new values straight away, without a step.
TEST_F(QueryTest, ClosestPointAndBoundsFollowScaleAndCenter) {
    GameObject* o = Box("box", {10, 0, 0}, Vector3(1.0f));
    o->transform()->SetLocalScale({2, 4, 2});
    o->GetComponent<BoxCollider>()->SetCenter({0, 0.5f, 0});
    Collider* c = o->GetComponent<Collider>();
    const Bounds b = c->bounds();
    EXPECT_NEAR(b.center.y, 2.0f, 1e-4f);
    EXPECT_NEAR(b.extents.y, 2.0f, 1e-4f);
    EXPECT_NEAR(b.extents.x, 1.0f, 1e-4f);
    const Vector3 p = c->ClosestPoint({20, 2, 0});
    EXPECT_NEAR(p.x, 11.0f, 1e-4f);
    EXPECT_NEAR(p.y, 2.0f, 1e-4f);
    EXPECT_EQ(c->ClosestPoint({10, 1, 0}), Vector3(10, 1, 0));  // inside

    GameObject* pill = Create("pill");
    auto* cap = pill->AddComponent<CapsuleCollider>();
    // Direction 0 lays the capsule along X. With its default size the inner segment ends at x 0.5
    // and the radius is 0.5.
    cap->SetDirection(0);
    // Beyond the end of the inner segment (x = 0.5): on the cap, towards the point.
    const Vector3 q = cap->ClosestPoint({5, 3, 0});
    EXPECT_NEAR(glm::length(q - Vector3(0.5f, 0, 0)), 0.5f, 1e-4f);
    EXPECT_NEAR(glm::dot(glm::normalize(q - Vector3(0.5f, 0, 0)), glm::normalize(Vector3(4.5f, 3, 0))), 1.0f,
                1e-4f);
    // At x 0.2 the point is above the straight part, so the nearest surface is directly below it,
    // one radius up from the axis.
    EXPECT_NEAR(cap->ClosestPoint({0.2f, 3, 0}).y, 0.5f, 1e-4f);
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10.0f));
}

// Layer 31 uses the top bit of the int mask, the sign bit, so it is the one most easily lost in
// mask arithmetic. The ignored pair is set as (20, 31) and read back as (31, 20), since order must
// not matter.
TEST_F(QueryTest, LayerMatrixCoversAllThirtyTwoLayers) {
    GameObject* floor = Box("floor", {0, -0.5f, 0}, {10, 1, 10});
    floor->SetLayer(31);
    GameObject* crate = Box("crate", {0, 2, 0}, Vector3(1.0f));
    crate->SetLayer(20);
    Body(crate);
    GameObject* other = Box("other", {3, 2, 0}, Vector3(1.0f));
    other->SetLayer(19);
    Body(other);
    Physics::IgnoreLayerCollision(20, 31);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(31, 20));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(19, 31));
    Seconds(1.5f);
    EXPECT_LT(crate->transform()->position().y, -1.0f);  // fell through
    // Same drop as the crate, but layer 19 still collides with the floor: it rests with its centre
    // half an edge, 0.5, above y 0.
    EXPECT_NEAR(other->transform()->position().y, 0.5f, 0.05f);

    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 20.0f, 1 << 31));
    // The ray passes through other on layer 19 and the floor on layer 31. Neither bit is in the
    // mask, so there is no hit.
    EXPECT_FALSE(Physics::Raycast({3, 5, 0}, {0, -1, 0}, hit, 20.0f, (1 << 20) | (1 << 30)));
}

// Twenty pillars stand 4 apart along X with tops at y 10, on layer 9 for even numbers and 8 for
// odd. Merging must keep the name, layer and active state of each one.
TEST_F(QueryTest, MergedStaticBatchStillNamesEachBox) {
    std::vector<Collider*> boxes;
    for (int i = 0; i < 20; ++i) {
        GameObject* o = Box("block" + std::to_string(i), {i * 4.0f, 5.0f, 0.0f}, {2, 10, 2});
        o->SetLayer(i % 2 ? 8 : 9);
        boxes.push_back(o->GetComponent<Collider>());
    }
    // The result counts colliders newly merged by this call, so a repeat on the same list gives 0.
    EXPECT_EQ(world().MergeStatic(boxes), 20);
    EXPECT_EQ(world().MergeStatic(boxes), 0);  // already merged
    for (int i : {0, 7, 19}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({i * 4.0f, 20.0f, 0.0f}, {0, -1, 0}, hit)) << i;
        EXPECT_EQ(hit.transform->gameObject()->name(), "block" + std::to_string(i));
        EXPECT_NEAR(hit.distance, 10.0f, 1e-3f);
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    }
    RaycastHit hit;
    // The ray meets block0 first, but that is on layer 9. The mask for layer 8 must skip it inside
    // the shared batch and report block1.
    ASSERT_TRUE(Physics::Raycast({-5, 5, 0}, {1, 0, 0}, hit, 100.0f, 1 << 8));
    EXPECT_EQ(hit.collider->gameObject()->name(), "block1");
    EXPECT_EQ(Physics::RaycastAll({-5, 5, 0}, {1, 0, 0}, 100.0f).size(), 20u);  // one hit per box

    // A removed box stops being reported.
    boxes[0]->gameObject()->SetActive(false);
    ASSERT_TRUE(Physics::Raycast({-5, 5, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "block1");

    // Dynamic bodies rest on merged geometry.
    GameObject* crate = Box("crate", {28, 12, 0}, Vector3(1.0f));
    Body(crate);
    Seconds(1.0f);
    EXPECT_NEAR(crate->transform()->position().y, 10.5f, 0.05f);
}

TEST_F(QueryTest, MergedBoxesAnswerLikeTheSolidBoxesTheyWere) {
    // A rotated, scaled box and a plain one; every query must give the same answer merged or not.
    GameObject* tilted = Box("tilted", {0, 2, 10}, {2, 2, 2});
    tilted->transform()->SetRotation(glm::angleAxis(glm::radians(30.0f), Vector3(0, 1, 0)));
    tilted->transform()->SetLocalScale({2, 1, 1});
    GameObject* plain = Box("plain", {10, 1, 0}, {2, 2, 2});
    std::vector<Collider*> boxes{tilted->GetComponent<Collider>(), plain->GetComponent<Collider>()};
    Steps(1);  // the new pose reaches the world

    struct Ray {
        const char* what;
        Vector3 origin, direction;
        const char* expected;  // null: no hit
    };
    // A ray that starts inside a box does not report that box. The last ray runs at x 12, one unit
    // clear of the plain box's side at x 11.
    const Ray rays[] = {
        {"from outside", {10, 1, -10}, {0, 0, 1}, "plain"},
        {"rotated face", {0, 2, 0}, {0, 0, 1}, "tilted"},
        {"starting inside", {10, 1, 0}, {0, 0, 1}, nullptr},
        {"passing beside", {12, 1, -10}, {0, 0, 1}, nullptr},
    };
    struct Sphere {
        const char* what;
        Vector3 center;
        float radius;
        size_t count;
    };
    // The first sphere lies wholly within the plain box, so a test against faces alone would miss
    // it. The two corner cases sit about 0.69 from the corner (11, 2, 1), between their radii of
    // 0.5 and 0.75.
    const Sphere spheres[] = {
        {"inside, touching no face", {10, 1, 0}, 0.2f, 1},
        {"near a corner, apart", {11.4f, 2.4f, 1.4f}, 0.5f, 0},
        {"near a corner, touching", {11.4f, 2.4f, 1.4f}, 0.75f, 1},
        {"both", {5, 1.5f, 5}, 7.0f, 2},
    };
    std::vector<RaycastHit> before;
    // The unmerged pass must come first: it records the answers that the merged pass is compared
    // with.
    for (int merged = 0; merged < 2; ++merged) {
        if (merged) {
            ASSERT_EQ(world().MergeStatic(boxes), 2);
        }
        for (size_t i = 0; i < std::size(rays); ++i) {
            const Ray& r = rays[i];
            RaycastHit hit;
            const bool found = Physics::Raycast(r.origin, r.direction, hit, 100.0f);
            ASSERT_EQ(found, r.expected != nullptr) << r.what << " merged " << merged;
            // Misses are stored too, ahead of the continue, so before[i] stays lined up with
            // rays[i].
            if (!merged) before.push_back(hit);
            if (!found) continue;
            EXPECT_EQ(hit.collider->gameObject()->name(), r.expected) << r.what;
            EXPECT_NEAR(hit.distance, before[i].distance, 1e-3f) << r.what;
            EXPECT_NEAR(glm::dot(hit.normal, before[i].normal), 1.0f, 1e-3f) << r.what;
        }
        for (const Sphere& sp : spheres)
            EXPECT_EQ(Physics::OverlapSphere(sp.center, sp.radius).size(), sp.count)
                << sp.what << " merged " << merged;
    }
}

// The static tree is built again only when static geometry comes, goes or moves: bodies and
// triggers appearing and vanishing with every shot must not rebuild a city's tree.
TEST_F(QueryTest, OnlyStaticChangesRebuildTheStaticTree) {
    Box("ground", {0, -0.5f, 0}, {50, 1, 50});
    GameObject* wall = Box("wall", {0, 2, 5}, {4, 4, 1});
    RaycastHit hit;
    auto cast = [&] { return world().Raycast({0, 2, 0}, {0, 0, 1}, hit, 20.0f, -1, false); };
    ASSERT_TRUE(cast());
    // Read after the first cast, so the build for ground and wall is already counted.
    const int builds = world().staticTreeBuilds();

    for (int shot = 0; shot < 3; ++shot) {
        GameObject* bullet = Ball("bullet", {0, 2, 1}, 0.1f, true);
        Body(bullet, false, false)->SetVelocity({0, 0, 30});
        GameObject* crate = Box("crate", {0, 2, 2}, Vector3(0.5f));
        Body(crate);
        // Two steps let the bodies move, so a rebuild caused by motion as well as by arrival would
        // show in the count.
        Steps(2);
        ASSERT_TRUE(cast());
        EXPECT_EQ(hit.collider->gameObject(), crate);  // moving bodies are still found
        Object::Destroy(bullet);
        Object::Destroy(crate);
        // The destroyed crate has to leave the world before the next cast can reach the wall
        // behind it.
        Steps(1);
        ASSERT_TRUE(cast());
        EXPECT_EQ(hit.collider->gameObject(), wall);
    }
    EXPECT_EQ(world().staticTreeBuilds(), builds);

    wall->transform()->SetPosition({0, 2, 8});
    Steps(1);
    ASSERT_TRUE(cast());
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
    // One moved wall costs exactly one rebuild. Its near face is now at 8 - 0.5 = 7.5.
    EXPECT_EQ(world().staticTreeBuilds(), builds + 1);
    Box("post", {0, 2, 3}, Vector3(1.0f));
    // No step comes between adding the post and this cast, so the query itself must notice the new
    // static box, at the cost of one more build.
    ASSERT_TRUE(cast());
    EXPECT_EQ(hit.collider->gameObject()->name(), "post");
    EXPECT_EQ(world().staticTreeBuilds(), builds + 2);
}

}  // namespace
}  // namespace titan::test
