/*
 * Checks where the layout pass puts rects on screen. The tests set anchors, offsets, scales or the
 * screen size, call Layout, and compare screenRect with positions worked out by hand. Nothing is
 * read before Layout has run, since that is what turns the settings into pixels. Canvas units are
 * multiplied by the canvas's scale factor, and vertical offsets are flipped because screen y grows
 * downwards. The last test replaces the screen canvas with one placed in the world.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/core/Transform.h"

namespace titan::test {
namespace {

class LayoutTest : public UiFixture {};

// The text in `what` tells which rect failed, as several are checked in one test. The tolerance is
// a hundredth of a pixel.
void ExpectRect(const UiRect& r, Vector2 min, Vector2 max, const char* what) {
    EXPECT_NEAR(r.min.x, min.x, 0.01f) << what;
    EXPECT_NEAR(r.min.y, min.y, 0.01f) << what;
    EXPECT_NEAR(r.max.x, max.x, 0.01f) << what;
    EXPECT_NEAR(r.max.y, max.y, 0.01f) << what;
}

TEST_F(LayoutTest, ScaleFollowsTheScreenFromTheReferenceResolution) {
    struct Case {
        int w, h;
        float match;
        float scale;
    };
    // Match 0 follows the width and match 1 the height, measured against 1920x1080. At 1280x960
    // the ratios are 0.667 and 0.889, and match 0.5 gives the square root of their product, about
    // 0.770, where a plain average would give 0.778.
    const Case cases[] = {
        {1920, 1080, 0.5f, 1.0f},
        {1280, 720, 0.5f, 2.0f / 3.0f},
        {1280, 960, 0.0f, 2.0f / 3.0f},
        {1280, 960, 1.0f, 960.0f / 1080.0f},
        {1280, 960, 0.5f, std::sqrt(2.0f / 3.0f * 960.0f / 1080.0f)},  // blended in log space
        {3840, 1080, 0.5f, std::sqrt(2.0f)},
    };
    Canvas* canvas = MakeCanvas();
    for (const Case& c : cases) {
        canvas->matchWidthOrHeight = c.match;
        ui->SetScreenSize(c.w, c.h);
        ui->Layout();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << c.w << "x" << c.h << " match " << c.match;
    }
    canvas->scaleWithScreenSize = false;
    ui->Layout();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
}

TEST_F(LayoutTest, AnchorsPivotAndSizePlaceRectsOnScreen) {
    Canvas* canvas = MakeCanvas();
    RectTransform* centred = MakeRect("centred", canvas, {30, 60}, {200, 100});
    RectTransform* corner = MakeRect("bottomLeft", canvas, {10, 20}, {100, 50});
    // With anchors and pivot all on the corner, the position is the gap between the two corners.
    // This rect therefore covers 10..110 across and 20..70 up from the bottom left.
    corner->anchorMin = corner->anchorMax = corner->pivot = {0, 0};
    RectTransform* topRight = MakeRect("topRight", canvas, {-10, -10}, {90, 30});
    topRight->anchorMin = topRight->anchorMax = topRight->pivot = {1, 1};
    // With anchors stretched over the parent, sizeDelta is added to the parent's size. A value of
    // -40 leaves a margin of 20 units on every side.
    RectTransform* inset = MakeRect("inset", canvas, {0, 0}, {-40, -40});
    inset->SetAnchors({0, 0}, {1, 1});
    RectTransform* child = MakeRect("child", inset, {0, 0}, {0, 0});
    child->SetAnchors({0, 0.5f}, {0.5f, 1});  // the inset's top-left quarter

    // The second screen has a different shape from the reference, so its canvas is not 1920 by
    // 1080 units. Rects tied to the edges must still follow them.
    for (Vector2 screen : {Vector2(1280, 720), Vector2(1280, 960)}) {
        ui->SetScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        ui->Layout();
        const float s = canvas->scaleFactor();
        const float w = screen.x, h = screen.y;
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        // y up in layout, y down on screen.
        ExpectRect(centred->screenRect(), {w / 2 + (30 - 100) * s, h / 2 - (60 + 50) * s},
                   {w / 2 + (30 + 100) * s, h / 2 - (60 - 50) * s}, "centred");
        ExpectRect(corner->screenRect(), {10 * s, h - 70 * s}, {110 * s, h - 20 * s}, "bottom left");
        ExpectRect(topRight->screenRect(), {w - 100 * s, 10 * s}, {w - 10 * s, 40 * s}, "top right");
        ExpectRect(inset->screenRect(), {20 * s, 20 * s}, {w - 20 * s, h - 20 * s}, "stretched inset");
        ExpectRect(child->screenRect(), {20 * s, 20 * s}, {w / 2, h / 2}, "nested anchors");
        // rectSize stays in canvas units and does not change with the screen.
        EXPECT_NEAR(centred->rectSize().x, 200.0f, 1e-3f);
    }
}

TEST_F(LayoutTest, TransformScaleShrinksAboutThePivotAndInactiveBranchesAreSkipped) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeRect("panel", canvas, {0, 0}, {400, 200});
    RectTransform* inner = MakeRect("inner", panel, {100, 0}, {100, 100});
    // The scale halves the child's offset as well as its size. Its centre moves from 100 to 50
    // pixels right of the middle, and its half-width drops from 50 to 25, giving x 985..1035.
    panel->transform()->SetLocalScale({0.5f, 0.5f, 1});
    ui->Layout();  // 1920x1080: one pixel per unit
    ExpectRect(panel->screenRect(), {860, 490}, {1060, 590}, "half-size panel");
    ExpectRect(inner->screenRect(), {960 + 25, 540 - 25}, {960 + 75, 540 + 25}, "child scales with it");

    panel->gameObject()->SetActive(false);
    ui->Layout();
    EXPECT_FALSE(panel->laidOut());
    // The inner rect was not deactivated itself; it is skipped because its parent is.
    EXPECT_FALSE(inner->laidOut());
    panel->gameObject()->SetActive(true);
    ui->Layout();
    EXPECT_TRUE(inner->laidOut());
}

TEST_F(LayoutTest, WorldSpaceCanvasFollowsItsObjectThroughTheCameraHook) {
    // A fake camera: 100 pixels per world unit, the origin at the screen centre, nothing behind z = 0.
    UiSystem::worldToScreen = [](const Vector3& p, Vector2& out) {
        // Returning false means the point cannot be shown, which leaves the canvas unplaced. The
        // hook is static, and the fixture's TearDown clears it.
        if (p.z < 0.0f) return false;
        out = {960.0f + p.x * 100.0f, 540.0f - p.y * 100.0f};
        return true;
    };
    GameObject* enemy = Create("enemy");
    GameObject* barObject = Create("healthBar", enemy);
    barObject->transform()->SetLocalPosition({0, 2, 0});
    barObject->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
    auto* rt = barObject->AddComponent<RectTransform>();
    rt->sizeDelta = {100, 20};  // one world unit wide
    auto* canvas = barObject->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;
    auto* fill = MakeWidget<Image>("fill", canvas, {0, 0}, {0, 0});
    fill->GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
    auto* button = fill->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->AddListener([&] { ++clicks; });

    ui->Layout();
    // Two world units up put the centre at y 540 - 200 = 340. The 100 by 20 bar, scaled by 0.01,
    // is 1 by 0.2 world units, or 100 by 20 pixels, so one canvas unit is one pixel and the scale
    // factor is 1.
    ExpectRect(RectOf(fill), {910, 330}, {1010, 350}, "over the enemy's head");
    EXPECT_NEAR(canvas->scaleFactor(), 1.0f, 1e-4f);

    enemy->transform()->SetPosition({3, 0, 5});
    ui->Layout();
    ExpectRect(RectOf(fill), {1210, 330}, {1310, 350}, "moved with the enemy");
    EXPECT_TRUE(ui->ClickAt({1260, 340}));
    EXPECT_EQ(clicks, 1);

    enemy->transform()->SetPosition({3, 0, -5});
    ui->Layout();
    EXPECT_FALSE(fill->GetComponent<RectTransform>()->laidOut()) << "behind the camera: not placed";
    EXPECT_FALSE(ui->IsPointerOverUi({1260, 340}));

    UiSystem::worldToScreen = nullptr;
    // The enemy goes back in front of the camera, so the missing hook is the one reason left for
    // the bar not to be placed.
    enemy->transform()->SetPosition({3, 0, 5});
    ui->Layout();
    EXPECT_FALSE(fill->GetComponent<RectTransform>()->laidOut()) << "no camera wired: hidden, no crash";
}

}  // namespace
}  // namespace titan::test
