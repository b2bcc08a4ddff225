/*
 * Checks the generated city as it stands in a live scene, by comparing the built objects with the
 * plan they came from. Every test but the last builds the city through BuildCity, reads the plan
 * or the road network back from the root's CityMap, and then asks the transforms, the physics or
 * the navigation mesh about places taken from that data. The last test loads a registered scene by
 * name instead and looks at where the player robot ends up.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/ContentRegistry.h"
#include "content/city/CityBuilder.h"
#include "content/city/CityLayout.h"
#include "content/city/CityMap.h"
#include "content/city/CityTestScene.h"
#include "content/player/PlayerRobotTemplate.h"
#include "engine/core/SceneManager.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "support/EngineFixture.h"
#include "world/CityStaticBatch.h"
#include "world/WorldLayers.h"

namespace titan::test {
namespace {

class CityScene : public EngineFixture {
protected:
    void SetUp() override {
        // engine comes from the base fixture, so the base set-up has to run before the physics
        // system is added.
        EngineFixture::SetUp();
        engine->AddSystem(physics);
    }

    // The city in the live scene, its batch merged and its navigation mesh built.
    GameObject* BuildCity() {
        GameObject* root = CityBuilder::Build(scene());
        // The city must be in the scene before its navigation mesh is built. This is an EXPECT
        // because an ASSERT returns without a value, which does not compile in a function
        // returning a pointer; after a failure the caller still gets the root.
        EXPECT_TRUE(CityBuilder::BuildNavMesh(scene()));
        return root;
    }
    // Neither the component nor its plan is checked for null, so root must carry a CityMap that
    // already holds its plan.
    static const CityPlan& PlanOf(GameObject* root) { return *root->GetComponent<CityMap>()->plan(); }

    PhysicsSystem physics;
};

TEST_F(CityScene, PointListsHoldOrderedChildren) {
    GameObject* root = BuildCity();
    const CityPlan& plan = PlanOf(root);
    Transform* positions = root->transform()->Find("CityPositions");
    ASSERT_NE(positions, nullptr);
    // The floor of 100 keeps the test from passing on an empty plan, where the counts would match
    // at zero and the loop would compare nothing.
    ASSERT_GE(positions->childCount(), 100);
    ASSERT_EQ(positions->childCount(), static_cast<int>(plan.cityPositions.size()));
    for (int i = 0; i < positions->childCount(); ++i)
        EXPECT_EQ(positions->GetChild(i)->position(), plan.cityPositions[static_cast<size_t>(i)]);
    Transform* stations = root->transform()->Find("CameraPositions");
    ASSERT_NE(stations, nullptr);
    ASSERT_EQ(stations->childCount(), 9);
    for (int i = 0; i < 9; ++i) {
        const CameraStation& s = plan.cameraStations[static_cast<size_t>(i)];
        Transform* t = stations->GetChild(i);
        EXPECT_EQ(t->position(), s.position);
        // Both vectors have length one, so the dot product is the cosine of the angle between
        // them: 0.999 allows about 2.5 degrees off the target.
        EXPECT_GT(glm::dot(t->forward(), glm::normalize(s.lookAt - s.position)), 0.999f) << "station " << i;
    }
}

TEST_F(CityScene, JunctionBranchesAreNamedOneToN) {
    GameObject* root = BuildCity();
    const RoadNetwork& net = *root->GetComponent<CityMap>()->roads();
    Transform* junctions = root->transform()->Find("RoadNetwork/Junctions");
    ASSERT_NE(junctions, nullptr);
    ASSERT_EQ(junctions->childCount(), static_cast<int>(net.junctions.size()));
    for (int j = 0; j < junctions->childCount(); ++j) {
        Transform* junction = junctions->GetChild(j);
        const RoadJunction& data = net.junctions[static_cast<size_t>(j)];
        // The loop below indexes branches by child number, so the counts have to match before it
        // starts.
        ASSERT_EQ(junction->childCount(), static_cast<int>(data.branches.size()));
        for (int k = 0; k < junction->childCount(); ++k) {
            Transform* branch = junction->GetChild(k);
            // Names count from 1 while children count from 0: the first branch is "1".
            EXPECT_EQ(branch->gameObject()->name(), std::to_string(k + 1));
            // A branch is stored as an index into the network's nodes, and its object stands where
            // that node is.
            EXPECT_EQ(branch->position(),
                      net.nodes[static_cast<size_t>(data.branches[static_cast<size_t>(k)])].position);
        }
    }
}

TEST_F(CityScene, RaysDownHitTheRoadOrTheRoofBelow) {
    GameObject* root = BuildCity();
    const CityPlan& plan = PlanOf(root);
    ASSERT_GT(root->GetComponentInChildren<CityStaticBatch>()->merged,
              static_cast<int>(plan.buildings.size()));
    // Road stretches half way between junctions.
    for (size_t i = 0; i + 1 < plan.roadsZ.size(); ++i) {
        // The modulus wraps round when there are more stretches than x roads: with 4 of them,
        // stretch 5 is tried on road 1. The loop test adds to i rather than subtracting from
        // size(), which would wrap to a huge number for an empty list.
        const Vector3 above(plan.roadsX[i % plan.roadsX.size()], 300.0f,
                            (plan.roadsZ[i] + plan.roadsZ[i + 1]) * 0.5f);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(above, Vec3::down, hit, 400.0f));
        EXPECT_NEAR(hit.point.y, 0.0f, 0.01f);
        // The collider is part of the merged batch, yet the hit must still name the object and
        // layer it was merged from.
        EXPECT_EQ(hit.collider->gameObject()->name(), "Ground");
        EXPECT_EQ(hit.collider->gameObject()->layer(), WorldLayers::kGround);
        EXPECT_TRUE(hit.collider->merged());
    }
    // Every building answers for its own roof.
    Transform* buildings = root->transform()->Find("Buildings");
    ASSERT_EQ(buildings->childCount(), static_cast<int>(plan.buildings.size()));
    for (size_t i = 0; i < plan.buildings.size(); ++i) {
        // The last part is taken to be the topmost one, so the plan has to list a building's parts
        // with the roof last. The ray starts at 400 and is 500 long, so it reaches down to -100.
        const BuildingPart& top = plan.buildings[i].parts.back();
        const Vector3 above(top.center.x + 0.3f, 400.0f, top.center.z + 0.2f);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(above, Vec3::down, hit, 500.0f));
        // Child i of Buildings must stand for building i of the plan; a different order fails here
        // even if every roof is in place.
        EXPECT_EQ(hit.collider->gameObject(), buildings->GetChild(static_cast<int>(i))->gameObject())
            << "building " << i;
        EXPECT_NEAR(hit.point.y, top.top(), 0.05f) << "building " << i;
        EXPECT_EQ(hit.collider->gameObject()->layer(), WorldLayers::kBuildings);
    }
}

TEST_F(CityScene, CityPositionsLieOnTheNavigationMesh) {
    GameObject* root = BuildCity();
    const CityPlan& plan = PlanOf(root);
    for (size_t i = 0; i < plan.cityPositions.size(); ++i) {
        NavMeshHit hit;
        ASSERT_TRUE(NavMesh::SamplePosition(plan.cityPositions[i], hit, 1.0f, NavMesh::kAllAreas))
            << "point " << i;
        EXPECT_LT(hit.distance, 1.0f) << "point " << i;
    }
    // Walkers can cross town between starts, and cannot stand on a roof.
    NavMeshPath path;
    ASSERT_TRUE(
        NavMesh::CalculatePath(plan.cityPositions[0], plan.cityPositions[1], NavMesh::kAllAreas, path));
    // The status is checked apart from the return value, so a path that stops short of the second
    // start does not pass.
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    const BuildingPart& roof = plan.buildings.front().parts.back();
    NavMeshHit onRoof;
    // The search reaches only 1 m from the roof, so the streets far below cannot answer for it.
    EXPECT_FALSE(NavMesh::SamplePosition({roof.center.x, roof.top(), roof.center.z}, onRoof, 1.0f,
                                         NavMesh::kAllAreas));
}

TEST_F(CityScene, HarbourIsWaterWithAScrollingSurfaceBelowTheQuay) {
    GameObject* root = BuildCity();
    Transform* water = root->transform()->Find("Water");
    ASSERT_NE(water, nullptr);
    EXPECT_EQ(water->gameObject()->layer(), WorldLayers::kWater);
    EXPECT_LT(water->position().y, 0.0f);
    auto material = water->gameObject()->GetComponent<MeshRenderer>()->material();
    // A copy taken before the frames run, since the scrolling changes the offset on this same
    // material.
    const Vector2 before = material->mainTextureOffset;
    Frames(30);
    EXPECT_NE(material->mainTextureOffset, before);
    // The bed answers for itself (not merged), so a water component can tell who fell in.
    const CityPlan& plan = PlanOf(root);
    RaycastHit hit;
    // The land rectangle is two-dimensional, so its y is the world's z. The ray falls 30 beyond
    // that edge, over the water.
    ASSERT_TRUE(Physics::Raycast({0.0f, 50.0f, plan.land.min.y - 30.0f}, Vec3::down, hit, 200.0f));
    EXPECT_EQ(hit.collider->gameObject(), water->gameObject());
    EXPECT_FALSE(hit.collider->merged());
    // The hit lies lower than the water object's own position, so the ray went through the surface
    // and stopped at the bed.
    EXPECT_LT(hit.point.y, water->position().y);
}

TEST_F(CityScene, CityTestPutsTheRobotOnTheGroundAtTheFirstPosition) {
    ContentRegistry::RegisterAll();
    SceneManager::LoadScene(CityTestScene::kName);
    Frames(3);
    ASSERT_EQ(scene().name(), CityTestScene::kName);
    GameObject* robot = GameObject::FindWithTag("Player");
    ASSERT_NE(robot, nullptr);
    EXPECT_EQ(robot->name(), "Robot Player");
    GameObject* first = GameObject::Find("CityPositions");
    ASSERT_NE(first, nullptr);
    // The robot's root is at its feet.
    const Vector3 feet = robot->transform()->position();
    const Vector3 start = first->transform()->GetChild(0)->position();
    // Only x and z are compared with the start point; the height is judged against the ground
    // further down.
    EXPECT_NEAR(feet.x, start.x, 1e-3f);
    EXPECT_NEAR(feet.z, start.z, 1e-3f);
    RaycastHit ground;
    // Starting 0.5 above the feet still finds the surface when the robot has sunk a little, and
    // the length of 2 reaches 1.5 below them. The mask keeps colliders on other layers from
    // answering.
    ASSERT_TRUE(Physics::Raycast(feet + Vector3(0.0f, 0.5f, 0.0f), Vec3::down, ground, 2.0f,
                                 WorldLayers::Mask(WorldLayers::kGround)));
    EXPECT_NEAR(ground.point.y, feet.y, 0.15f) << "standing on the ground, not sunk into it or floating";
    // The sphere spans from 0.5 below the feet to 7.5 above them and 4 to each side. It dips into
    // the ground, which does not count because only the buildings layer is asked.
    EXPECT_TRUE(Physics::OverlapSphere(feet + Vector3(0.0f, 3.5f, 0.0f), 4.0f,
                                       WorldLayers::Mask(WorldLayers::kBuildings))
                    .empty());
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition(feet, hit, 1.0f, NavMesh::kAllAreas));
    EXPECT_NE(Camera::main(), nullptr);
}

}  // namespace
}  // namespace titan::test
