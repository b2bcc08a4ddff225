/*
 * Generates cities from fixed seeds and checks the rules that the plan and its road network keep,
 * such as buildings clear of the pavement, starts with room around them and roads that connect. It
 * works on plan data alone, without an engine or a scene. Tests that need just one city share the
 * cached Plan, while several placement rules are tried on three seeds each.
 */
#include <gtest/gtest.h>

#include <set>

#include "content/city/CityLayout.h"
#include "content/city/RoadNetwork.h"

namespace titan::test {
namespace {

const CityPlan& Plan() {
    // The plan is generated on first use and then shared by several tests, so it is handed out as
    // const.
    static const CityPlan plan = CityLayout::Generate(7001);
    return plan;
}

bool SamePlan(const CityPlan& a, const CityPlan& b) {
    // Sizes are compared before the loops because these index both plans with one counter.
    // Positions must match exactly, with no tolerance, while props are compared by number only.
    if (a.roadsX != b.roadsX || a.roadsZ != b.roadsZ || a.buildings.size() != b.buildings.size() ||
        a.cityPositions != b.cityPositions || a.props.size() != b.props.size())
        return false;
    for (size_t i = 0; i < a.buildings.size(); ++i) {
        if (a.buildings[i].style != b.buildings[i].style ||
            a.buildings[i].parts.size() != b.buildings[i].parts.size())
            return false;
        for (size_t k = 0; k < a.buildings[i].parts.size(); ++k)
            if (a.buildings[i].parts[k].center != b.buildings[i].parts[k].center ||
                a.buildings[i].parts[k].size != b.buildings[i].parts[k].size)
                return false;
    }
    return true;
}

TEST(CityLayout, RepeatsForASeedAndChangesWithIt) {
    EXPECT_TRUE(SamePlan(CityLayout::Generate(7001), CityLayout::Generate(7001)));
    EXPECT_FALSE(SamePlan(CityLayout::Generate(7001), CityLayout::Generate(7002)));
    EXPECT_FALSE(SamePlan(CityLayout::Generate(1), CityLayout::Generate(2)));
}

TEST(CityLayout, CoversAtLeast400MetresEachWayWithAHarbour) {
    for (uint32_t seed : {1u, 7001u, 123456u}) {
        const CityPlan plan = CityLayout::Generate(seed);
        EXPECT_GE(plan.land.size().x, 400.0f);
        EXPECT_GE(plan.land.size().y, 400.0f);
        // The plan's rectangles are flat and their y is the world's z, so this places the water
        // wholly on the low-z side of the land.
        EXPECT_LE(plan.water.max.y, plan.land.min.y) << "the harbour must not lie under the streets";
        EXPECT_LT(plan.waterLevel, 0.0f);
        EXPECT_GE(plan.roadsX.size(), 4u);
        EXPECT_GE(plan.roadsZ.size(), 4u);
        EXPECT_EQ(plan.landmarks.size(), 3u);
    }
}

// Buildings stand inside their block, clear of the roads and the pavement around it.
TEST(CityLayout, BuildingsStayOffRoadsAndPavements) {
    for (uint32_t seed : {1u, 7001u, 99u}) {
        const CityPlan plan = CityLayout::Generate(seed);
        for (const BuildingPlan& b : plan.buildings)
            for (const BuildingPart& p : b.parts) {
                const CityRect f = p.Footprint();
                bool inBlock = false;
                for (const BlockPlan& block : plan.blocks) {
                    // The block shrinks by 1 cm less than the pavement, so a wall standing exactly
                    // on the pavement's edge is not failed by rounding. With a 3 m pavement the
                    // inset would be 2.99 m.
                    const CityRect inner = block.area.Inset(plan.pavementWidth - 0.01f);
                    // Both corners must lie in the same block, so a part that bridges a street
                    // fails even if each end stands in some block.
                    inBlock = inBlock || (inner.Contains(f.min) && inner.Contains(f.max));
                }
                EXPECT_TRUE(inBlock) << "seed " << seed << " part at " << p.center.x << ", " << p.center.z;
                EXPECT_GT(p.size.x, 0.0f);
                EXPECT_GT(p.size.y, 0.0f);
            }
    }
}

TEST(CityLayout, BuildingsVaryInHeightShapeAndStyle) {
    const CityPlan& plan = Plan();
    ASSERT_GT(plan.buildings.size(), 60u);
    std::set<int> styles, shapes;
    float low = 1e9f, high = 0.0f;
    for (const BuildingPlan& b : plan.buildings) {
        styles.insert(b.style);
        shapes.insert(static_cast<int>(b.shape));
        low = std::min(low, b.height());
        high = std::max(high, b.height());
    }
    EXPECT_GE(styles.size(), 4u);
    EXPECT_GE(shapes.size(), 3u);
    // The spread is relative: if the lowest building were 10 m high, the tallest would have to
    // exceed 30 m.
    EXPECT_GT(high, 3.0f * low);
}

TEST(CityLayout, CityPositionsAreOnOpenGroundAndStartsHaveRoom) {
    for (uint32_t seed : {1u, 7001u, 4242u}) {
        const CityPlan plan = CityLayout::Generate(seed);
        ASSERT_GE(plan.cityPositions.size(), 100u) << "seed " << seed;
        for (size_t i = 0; i < plan.cityPositions.size(); ++i) {
            const Vector2 p(plan.cityPositions[i].x, plan.cityPositions[i].z);
            EXPECT_TRUE(plan.land.Inset(2.0f).Contains(p)) << "seed " << seed << " point " << i;
            EXPECT_FALSE(CityLayout::InsideSolid(plan, p, 2.0f)) << "seed " << seed << " point " << i;
            // The starts are the first kStartPositions entries of the list, so its order matters:
            // sorting or shuffling it would put other points under this stricter rule.
            if (i < CityLayout::kStartPositions) {
                EXPECT_GE(CityLayout::Clearance(plan, p), CityLayout::kStartClearance)
                    << "seed " << seed << " start " << i;
            }
            for (size_t k = 0; k < i; ++k)
                EXPECT_GT(glm::length(plan.cityPositions[i] - plan.cityPositions[k]), 1.0f)
                    << "points " << k << ", " << i;
        }
        // Starts lie away from every prop too: a robot should not land in a tree.
        for (size_t i = 0; i < CityLayout::kStartPositions; ++i)
            for (const PropPlan& prop : plan.props)
                EXPECT_GT(glm::length(Vector2(prop.position.x - plan.cityPositions[i].x,
                                              prop.position.z - plan.cityPositions[i].z)),
                          3.0f)
                    << "seed " << seed << " start " << i;
    }
}

TEST(CityLayout, NineCameraStationsAboveTheRoofs) {
    const CityPlan& plan = Plan();
    ASSERT_EQ(plan.cameraStations.size(), 9u);
    for (const CameraStation& s : plan.cameraStations) {
        EXPECT_GT(s.position.y, CityLayout::RoofAt(plan, {s.position.x, s.position.z}));
        EXPECT_GT(glm::length(s.lookAt - s.position), 10.0f);
    }
}

TEST(RoadNetwork, JunctionsBranchToTheirNeighboursAndEveryNodeConnects) {
    const CityPlan& plan = Plan();
    const RoadNetwork net = RoadNetwork::FromPlan(plan);
    // Every x road must cross every z road, so 5 by 6 roads would give 30 junctions.
    EXPECT_EQ(net.junctions.size(), plan.roadsX.size() * plan.roadsZ.size());
    EXPECT_TRUE(net.Connected());
    for (const RoadNode& n : net.nodes)
        EXPECT_GE(n.links.size(), 1u);
    for (const RoadJunction& j : net.junctions) {
        // In such a grid a corner junction has two branches, one on the edge three and an inner
        // one four.
        ASSERT_GE(j.branches.size(), 2u);
        ASSERT_LE(j.branches.size(), 4u);
        const RoadNode& centre = net.nodes[j.node];
        // The set drops duplicates, so equal sizes mean that no branch is listed twice.
        std::set<int> unique(j.branches.begin(), j.branches.end());
        EXPECT_EQ(unique.size(), j.branches.size());
        for (int b : j.branches) {
            EXPECT_NE(std::find(centre.links.begin(), centre.links.end(), b), centre.links.end());
            // A branch is the next node along the road, not the next junction, so it lies no more
            // than one 24 m step away; the extra centimetre is for rounding.
            EXPECT_LE(glm::length(net.nodes[b].position - centre.position), 24.01f);
        }
    }
    // Nodes lie on road centre lines, never inside a block.
    for (const RoadNode& n : net.nodes)
        for (const BlockPlan& b : plan.blocks)
            EXPECT_FALSE(b.area.Contains({n.position.x, n.position.z}, -0.01f));
}

TEST(RoadNetwork, OneStretchStillConnects) {
    CityPlan plan;
    plan.roadsX = {0.0f};
    plan.roadsZ = {0.0f, 100.0f};
    const RoadNetwork net = RoadNetwork::FromPlan(plan, 24.0f);
    EXPECT_TRUE(net.Connected());
    EXPECT_EQ(net.junctions.size(), 2u);
    // The two junctions lie 100 m apart. Since 100 / 24 is about 4.2, the stretch is cut into five
    // pieces of 20 m, which takes four nodes between the junctions and makes six in all.
    EXPECT_EQ(net.nodes.size(), 2u + 4u);  // 100 m in five pieces
    for (const RoadJunction& j : net.junctions)
        EXPECT_EQ(j.branches.size(), 1u);
}

}  // namespace
}  // namespace titan::test
