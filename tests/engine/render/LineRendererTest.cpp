/*
 * Checks a line component that stores points and turns them into quads facing the viewer.
 * BuildQuads takes the eye position and writes six vertices, two triangles, for a line of two
 * points. Width and colour run from the start values to the end values, and points are in world
 * space unless useWorldSpace is off.
 */
#include "engine/render/LineRenderer.h"

#include "support/EngineFixture.h"

namespace titan::test {
namespace {

class LineRendererTest : public EngineFixture {
protected:
    LineRenderer* MakeLine() { return Create("Rope")->AddComponent<LineRenderer>(); }
};

TEST_F(LineRendererTest, PositionsResizeAndRejectBadIndices) {
    LineRenderer* line = MakeLine();
    line->SetPositionCount(2);
    line->SetPosition(0, Vector3(1, 2, 3));
    line->SetPosition(1, Vector3(4, 5, 6));
    EXPECT_EQ(line->GetPosition(1), Vector3(4, 5, 6));
    // With two positions the valid indices are 0 and 1. A bad write is logged and dropped, and a
    // bad read gives zero.
    line->SetPosition(2, Vector3(9));
    EXPECT_TRUE(Log::Contains("outside its 2 positions"));
    EXPECT_EQ(line->GetPosition(-1), Vec3::zero);
    line->SetPositionCount(3);
    EXPECT_EQ(line->GetPosition(0), Vector3(1, 2, 3)) << "growing keeps the points";
    EXPECT_EQ(line->GetPosition(2), Vec3::zero);
    // A negative count is treated as 0.
    line->SetPositionCount(-4);
    EXPECT_EQ(line->positionCount(), 0);
}

TEST_F(LineRendererTest, QuadsFaceTheCameraWithWidthsAndColoursAlongTheLine) {
    LineRenderer* line = MakeLine();
    line->SetPositions({{0, 0, 0}, {10, 0, 0}});
    line->startWidth = 0.1f;
    line->endWidth = 0.25f;
    line->startColor = Color(1, 0, 0, 1);
    line->endColor = Color(0, 0, 1, 1);
    std::vector<BillboardVertex> out;
    line->BuildQuads(Vector3(5, 0, -10), out);  // looking at it along +Z
    ASSERT_EQ(out.size(), 6u);
    float startSpan = 0, endSpan = 0;
    for (const auto& v : out) {
        EXPECT_NEAR(v.position.z, 0.0f, 1e-5f) << "the strip opens across the view, not along it";
        // Vertices lie at x = 0 or x = 10, so 5 separates the ends. The strip extends half its
        // width to each side, so 0.05 in y means a width of 0.1.
        if (v.position.x < 5) startSpan = std::max(startSpan, std::abs(v.position.y) * 2);
        if (v.position.x > 5) endSpan = std::max(endSpan, std::abs(v.position.y) * 2);
        EXPECT_EQ(v.color, v.position.x < 5 ? line->startColor : line->endColor);
    }
    EXPECT_NEAR(startSpan, 0.1f, 1e-5f);
    EXPECT_NEAR(endSpan, 0.25f, 1e-5f);

    out.clear();
    line->SetPositions({{0, 0, 0}});
    line->BuildQuads(Vec3::zero, out);
    EXPECT_TRUE(out.empty()) << "one point draws nothing";
}

TEST_F(LineRendererTest, LocalSpaceFollowsTheObject) {
    LineRenderer* line = MakeLine();
    line->useWorldSpace = false;
    line->transform()->SetPosition(Vector3(0, 100, 0));
    line->SetPositions({{0, 0, 0}, {0, 0, 5}});
    std::vector<BillboardVertex> out;
    // Once moved, the line runs from (0, 100, 0) to (0, 100, 5). The tolerance of 1 allows for the
    // strip's half width, while points left untransformed would sit near y = 0 and fail.
    line->BuildQuads(Vector3(-10, 100, 2), out);
    ASSERT_EQ(out.size(), 6u);
    for (const auto& v : out)
        EXPECT_NEAR(v.position.y, 100.0f, 1.0f);
}

}  // namespace
}  // namespace titan::test
