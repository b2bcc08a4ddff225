/*
 * Feeds button, key, axis and look changes into the static Input state and checks what a reader
 * gets in each frame. Button edges and look movement are taken in by BeginFrame, so those tests
 * set a value, begin a frame, then read; axis values can be read at once. Every change carries a
 * source, and the sources of one name are merged into a single answer. Later tests enter through
 * SDL events handled by InputSystem, or run whole engine frames with a component that counts edges
 * in Update.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <limits>

#include "engine/core/ClassBinder.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "support/EngineFixture.h"

namespace titan {
namespace {

class InputTest : public ::testing::Test {
protected:
    // Input is static and outlives a test, so it is reset on both sides to keep held buttons from
    // leaking into the next one.
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

// The three answers for one button in the current frame. down and up mark a change taken in by
// that frame, while held is the state after it.
struct Edges {
    bool held, down, up;
};
Edges Button(const char* name) {
    return {Input::GetButton(name), Input::GetButtonDown(name), Input::GetButtonUp(name)};
}

void ExpectEdges(const char* name, Edges e, int frame) {
    Edges got = Button(name);
    EXPECT_EQ(got.held, e.held) << "frame " << frame;
    EXPECT_EQ(got.down, e.down) << "frame " << frame;
    EXPECT_EQ(got.up, e.up) << "frame " << frame;
}

TEST_F(InputTest, DownAndUpOnlyInTheFrameOfTheChange) {
    Input::SetButton("Fire", true);
    ExpectEdges("Fire", {false, false, false}, 0);  // taken in by the next frame
    Input::BeginFrame();
    ExpectEdges("Fire", {true, true, false}, 1);
    Input::BeginFrame();
    ExpectEdges("Fire", {true, false, false}, 2);
    Input::SetButton("Fire", false);
    Input::BeginFrame();
    ExpectEdges("Fire", {false, false, true}, 3);
    Input::BeginFrame();
    ExpectEdges("Fire", {false, false, false}, 4);

    // A tap between two frames is still seen.
    Input::SetButton("Fire", true);
    // Both edges fall into one frame and held is already false, so a reader must not take down to
    // mean that the button is still held.
    Input::SetButton("Fire", false);
    Input::BeginFrame();
    ExpectEdges("Fire", {false, true, true}, 5);
    Input::BeginFrame();
    ExpectEdges("Fire", {false, false, false}, 6);
}

TEST_F(InputTest, TwoSourcesOnOneButtonDoNotCancelEachOther) {
    Input::SetButton("Fire", true, Input::kKeyboard);
    Input::SetButton("Fire", true, 7);  // an on-screen button
    Input::BeginFrame();
    // The keyboard lets go while source 7 still holds, so the button stays held and no up edge
    // appears.
    Input::SetButton("Fire", false, Input::kKeyboard);
    Input::BeginFrame();
    ExpectEdges("Fire", {true, false, false}, 1);
    // The same source pressing twice (key repeat) still needs one release.
    Input::SetButton("Fire", true, 7);
    // Source 7 was already down, so its second press neither adds a count nor makes a new down
    // edge. One release is enough to end the hold.
    Input::SetButton("Fire", false, 7);
    Input::BeginFrame();
    ExpectEdges("Fire", {false, false, true}, 2);
}

TEST_F(InputTest, AxesClampAndSumTheirSources) {
    // NaN needs a case of its own: it compares false with both limits, so a plain clamp would pass
    // it through. It has to read as 0.
    const struct {
        float in, out;
    } cases[] = {{2.0f, 1.0f}, {-3.0f, -1.0f}, {0.3f, 0.3f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (auto c : cases) {
        Input::SetAxis("Horizontal", c.in);
        EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), c.out) << c.in;
    }
    Input::SetAxis("Horizontal", 0.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Unknown"), 0.0f);

    Input::SetKey("W", true);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);
    // The W key gives 1 and the stick 0.7; the sum of 1.7 is clamped to 1.
    Input::SetAxis("Vertical", 0.7f, Input::kGamepad);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);
    // The sum is now 1 - 1 + 0.7 = 0.7. The clamp must act on the finished sum: clamping 1.7 to 1
    // first and then taking 1 away would give 0. The lower-case name also shows that key names
    // ignore case.
    Input::SetKey("s", true);  // opposite keys cancel, the stick remains
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.7f);
    Input::SetKey("W", false);
    Input::SetKey("S", false);
    Input::SetAxis("Vertical", 0.0f, Input::kGamepad);
    Input::SetKey("Left", true);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1.0f);
}

TEST_F(InputTest, KeysByNameDriveTheirButtons) {
    Input::SetKey("P", true);
    Input::SetKey("1", true);
    Input::SetKey("G", true);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKey("p"));
    EXPECT_TRUE(Input::GetKeyDown("P"));
    EXPECT_FALSE(Input::GetKey("C"));
    EXPECT_TRUE(Input::GetButtonDown("FireBullets"));
    EXPECT_TRUE(Input::GetButton("Grenade"));
    Input::SetKey("G", false);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetButtonUp("Grenade"));
    // P is still held here, but its press belonged to the frame before.
    EXPECT_FALSE(Input::GetKeyDown("P"));
}

// Every level builds new on-screen controls, each a source of its own: released ones must go, or
// the input state grows with every level played.
TEST_F(InputTest, ReleasedSourcesAreForgotten) {
    for (int source = 1000; source < 1500; ++source) {
        Input::SetButton("Fire", true, source);
        Input::SetAxis("Horizontal", 0.5f, source);
        Input::BeginFrame();
        Input::SetButton("Fire", false, source);
        // For an axis a value of 0 is the release, just as false is for a button.
        Input::SetAxis("Horizontal", 0.0f, source);
        Input::BeginFrame();
    }
    EXPECT_EQ(Input::SourceCount("Fire"), 0u);
    EXPECT_EQ(Input::SourceCount("Horizontal"), 0u);
    EXPECT_FALSE(Input::GetButton("Fire"));

    // A source still holding keeps the button down when another lets go.
    Input::SetButton("Fire", true, 1);
    Input::SetButton("Fire", true, 2);
    Input::SetButton("Fire", false, 2);
    Input::SetAxis("Horizontal", 0.25f, 1);
    // Source 2 has no entry for this axis, and setting it to 0 must not create one, so the count
    // below stays at 1.
    Input::SetAxis("Horizontal", 0.0f, 2);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetButton("Fire"));
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.25f);
    EXPECT_EQ(Input::SourceCount("Fire"), 1u);
    EXPECT_EQ(Input::SourceCount("Horizontal"), 1u);
}

TEST_F(InputTest, LookSmoothingSpreadsADragButKeepsItsTotal) {
    Input::touchSmoothing = 0.0f;
    Input::AddLook({10.0f, -4.0f});
    Input::BeginFrame();
    // Without smoothing the whole drag arrives in the next frame and nothing is left for the one
    // after.
    EXPECT_FLOAT_EQ(Input::LookDelta().x, 10.0f);
    EXPECT_FLOAT_EQ(Input::LookDelta().y, -4.0f);
    Input::BeginFrame();
    EXPECT_FLOAT_EQ(Input::LookDelta().x, 0.0f);

    for (float smoothing : {0.5f, 1.0f}) {  // 1 is limited, so the view never freezes
        Input::Reset();
        Input::touchSmoothing = smoothing;
        Input::AddLook({10.0f, 0.0f});
        Input::BeginFrame();
        const float first = Input::LookDelta().x;
        EXPECT_GT(first, 0.0f) << smoothing;
        EXPECT_LT(first, 10.0f) << smoothing;
        float total = first;
        // The rest of the drag is paid out over later frames. If a fixed share were carried over
        // per frame, that share would have to stay below about 0.977 for less than 0.001 of the 10
        // to remain after 401 frames.
        for (int i = 0; i < 400; ++i) {
            Input::BeginFrame();
            total += Input::LookDelta().x;
        }
        EXPECT_NEAR(total, 10.0f, 1e-3f) << smoothing;
    }
}

TEST_F(InputTest, SdlEventsReachKeysMouseAndLook) {
    InputSystem system;
    Input::touchSmoothing = 0.0f;
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    system.HandleEvent(e);
    e.key.keysym.sym = SDLK_SPACE;
    system.HandleEvent(e);

    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    m.motion.x = 100;
    m.motion.y = 50;
    m.motion.xrel = 20;
    // This move still updates the pointer, but its xrel of 20 must not count as look. If it did,
    // the x total below would be 40 times the scale, not 20.
    system.HandleEvent(m);  // no button held: no look
    SDL_Event b{};
    b.type = SDL_MOUSEBUTTONDOWN;
    b.button.button = SDL_BUTTON_RIGHT;
    system.HandleEvent(b);
    b.button.button = SDL_BUTTON_LEFT;
    system.HandleEvent(b);
    // The event is reused, so xrel is still 20 when this second move is sent.
    m.motion.yrel = 10;
    m.motion.state = SDL_BUTTON_RMASK;
    system.HandleEvent(m);
    Input::BeginFrame();

    EXPECT_TRUE(Input::GetKey("Escape"));
    EXPECT_TRUE(Input::GetKey("space"));
    EXPECT_EQ(Input::mousePosition(), Vector2(100.0f, 50.0f));
    // Mouse buttons are numbered differently from SDL's constants: the right button is 1 here. The
    // left one also drives Fire.
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetButtonDown("Fire"));
    EXPECT_FLOAT_EQ(Input::LookDelta().x, 20.0f * Input::mouseLookScale);
    // SDL's y grows downward, so a downward move of 10 becomes a negative look.
    EXPECT_FLOAT_EQ(Input::LookDelta().y, -10.0f * Input::mouseLookScale);
}

// A component reading GetButtonDown in Update sees exactly one press per press.
class PressCounter : public Component {
    TITAN_COMPONENT(PressCounter, Component)
public:
    int downs = 0, ups = 0;
    void Update() override {
        // The bool adds 0 or 1 per Update, so a press seen in two frames would count twice.
        downs += Input::GetButtonDown("Grenade");
        ups += Input::GetButtonUp("Grenade");
    }
};
TITAN_DEFINE_COMPONENT(PressCounter)

class InputFrameTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Input::Reset();
        // With the system added to the engine, the test below never calls BeginFrame itself;
        // running frames takes the input in.
        engine->AddSystem(system);
    }
    InputSystem system;
};

TEST_F(InputFrameTest, UpdateSeesEachChangeInOneFrame) {
    auto* counter = Create("Reader")->AddComponent<PressCounter>();
    Frames(2);
    Input::SetButton("Grenade", true);
    // Five frames pass with the button held, so a mistaken edge per frame would give 5 and not 1.
    Frames(5);
    Input::SetButton("Grenade", false);
    Frames(5);
    EXPECT_EQ(counter->downs, 1);
    EXPECT_EQ(counter->ups, 1);
}

}  // namespace
}  // namespace titan
