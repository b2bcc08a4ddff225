/*
 * Presses on-screen controls with numbered pointers and reads the result where a game would, from
 * the static Input class. A pointer stays with the control it went down on until it is lifted,
 * which lets several fingers work at once. Stick axes are read straight after the pointer call,
 * while look movement and buttons are read after Input::BeginFrame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/HoldButton.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/LookPad.h"

namespace titan::test {
namespace {

class TouchControlsTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Input::Reset();
        canvas = MakeCanvas();
    }
    void TearDown() override {
        // The interface goes first and Input is reset last, so nothing the controls write while
        // they are torn down reaches the next test.
        UiFixture::TearDown();
        Input::Reset();
    }
    Canvas* canvas = nullptr;
};

TEST_F(TouchControlsTest, JoystickWritesAxesWithinRangeAndCentresOnRelease) {
    // A 200-pixel stick centred at (960, 540): 100 pixels is full throw.
    auto* stick = MakeWidget<Joystick>("stick", canvas, {0, 0}, {200, 200});
    stick->deadZone = 0.1f;
    struct Case {
        Vector2 at;
        float h, v;
    };
    // At (1010, 540) the stick is at 0.5 of its throw, and (0.5 - 0.1) / 0.9 = 0.444, so output
    // starts at 0 on the edge of the dead zone instead of jumping. Five pixels is 0.05, which is
    // inside it. The far point keeps its diagonal direction at length 1.
    const Case cases[] = {
        {{1060, 540}, 1.0f, 0.0f},                                       // right edge
        {{960, 440}, 0.0f, 1.0f},                                        // up is forward
        {{960, 545}, 0.0f, 0.0f},                                        // inside the dead zone
        {{1010, 540}, (0.5f - 0.1f) / 0.9f, 0.0f},                       // rescaled past the dead zone
        {{960 - 5000, 540 + 5000}, -std::sqrt(0.5f), -std::sqrt(0.5f)},  // far outside: clamped to the rim
    };
    ui->PointerDown({960, 540}, 1);
    for (const Case& c : cases) {
        ui->PointerMove(c.at, 1);
        EXPECT_NEAR(Input::GetAxis("Horizontal"), c.h, 1e-3f) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(Input::GetAxis("Vertical"), c.v, 1e-3f) << c.at.x << "," << c.at.y;
        EXPECT_LE(glm::length(stick->value()), 1.0f + 1e-5f);
    }
    ui->PointerUp({960 - 5000, 540 + 5000}, 1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f);

    // Hidden while held (a menu opens): the stick lets go.
    ui->PointerDown({1060, 540}, 2);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    // The axis is read right after this, with no release, layout or frame between, so deactivating
    // the object must itself centre the stick.
    stick->gameObject()->SetActive(false);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

TEST_F(TouchControlsTest, FingersDriveStickLookPadAndHoldButtonTogether) {
    auto* stick = MakeWidget<Joystick>("stick", canvas, {-700, -300}, {200, 200});
    auto* pad = MakeWidget<LookPad>("look", canvas, {400, 0}, {800, 1080});
    // The fire button lies inside the look pad's area, x 960..1760. It is created later and so is
    // on top, which is why a press at (1660, 840) reaches it and not the pad.
    auto* fire =
        MakeWidget<Image>("fire", canvas, {700, -300}, {150, 150})->gameObject()->AddComponent<HoldButton>();
    fire->buttonName = "Fire";
    // Smoothing is off so that the look delta can be compared exactly.
    Input::touchSmoothing = 0.0f;
    (void)stick;
    (void)pad;

    ui->PointerDown({360, 840}, 1);   // stick, pushed right
    ui->PointerDown({1200, 300}, 2);  // look pad
    ui->PointerMove({1230, 290}, 2);
    ui->PointerMove({1240, 290}, 2);
    ui->PointerDown({1660, 840}, 3);  // fire
    Input::BeginFrame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    // The two moves add up within one frame: 30 and 10 across, -10 and 0 down. Look movement keeps
    // the screen's direction, so up is negative.
    EXPECT_EQ(Input::LookDelta(), Vector2(40, -10));
    EXPECT_TRUE(Input::GetButton("Fire"));

    ui->PointerMove({1250, 290}, 1);  // the stick's finger strays over the pad: still the stick's
    Input::BeginFrame();
    EXPECT_EQ(Input::LookDelta(), Vector2(0, 0));
    // The stick's centre is (260, 840), so the finger is 990 pixels right of it and 550 above.
    // Clamped to the rim, that gives about 0.874 and 0.486.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 990.0f / std::hypot(990.0f, 550.0f), 1e-4f);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 550.0f / std::hypot(990.0f, 550.0f), 1e-4f);

    ui->PointerUp({1660, 840}, 3);
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetButton("Fire"));
    EXPECT_TRUE(Input::GetButtonUp("Fire"));

    fire->interactable = false;
    ui->PointerDown({1660, 840}, 3);
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetButton("Fire")) << "a dimmed fire button does not fire";
}

}  // namespace
}  // namespace titan::test
