/*
 * Exercises buttons from the press to the handlers it runs. Clicks arrive by direct call, through
 * the interface system's pointer functions, as SDL events or through the bound "Click" operation.
 * MenuProbe records the named operations a button calls, while lambdas count native listeners.
 * Positions are in pixels on a 1920x1080 screen whose centre is (960, 540), unless a test resizes
 * it.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/ClassBinder.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace titan::test {
namespace {

// What a menu script looks like to a button: operations bound by name.
class MenuProbe : public Component {
    TITAN_COMPONENT(MenuProbe, Component)
public:
    // The strings given here are the names that AddCall looks up at run time, so renaming one
    // breaks the calls without a compile error.
    static void Bind(ClassBinder<MenuProbe>& b) {
        b.Op("SelectLevel", &MenuProbe::SelectLevel).Op("Say", &MenuProbe::Say).Op("Ping", &MenuProbe::Ping);
    }
    void SelectLevel(int level) { calls.push_back("level " + std::to_string(level)); }
    void Say(std::string text) { calls.push_back("say " + text); }
    void Ping() { calls.push_back("ping"); }
    std::vector<std::string> calls;
};
TITAN_DEFINE_COMPONENT(MenuProbe)

class ButtonTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas = MakeCanvas();
        probe = Create("menu")->AddComponent<MenuProbe>();
    }
    Canvas* canvas = nullptr;
    MenuProbe* probe = nullptr;
};

TEST_F(ButtonTest, ClickCallsTheNamedOperationsWithTheirArguments) {
    Button* play = MakeButton("Play", canvas);
    play->AddCall(probe, "SelectLevel", 7);
    // The unknown name sits between working entries, so the calls recorded after it show that the
    // list is still run to its end.
    play->AddCall(probe, "NoSuchOperation");
    play->AddCall(probe, "Say", "go");
    play->AddCall(probe, "Ping");
    int natives = 0, sounds = 0;
    play->AddListener([&] { ++natives; });
    // This hook is static and captures a local by reference. The fixture's TearDown sets it back
    // to null, so it does not outlive the test for long.
    Button::onAnyClick = [&] { ++sounds; };

    EXPECT_TRUE(play->Click());
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"level 7", "say go", "ping"}))
        << "a broken entry does not stop the others";
    EXPECT_TRUE(Log::Contains("MenuProbe has no operation 'NoSuchOperation'"));
    EXPECT_EQ(natives, 1);
    EXPECT_EQ(sounds, 1);

    // A frame runs after Destroy so that the click meets a target that is already gone. The probe
    // pointer must not be read from here on.
    Object::Destroy(probe->gameObject());
    Frames(1);
    EXPECT_TRUE(play->Click()) << "a destroyed target is skipped, not a crash";
    EXPECT_TRUE(Log::Contains("no longer exists"));
}

TEST_F(ButtonTest, NotInteractableLooksDimmedAndIgnoresClicksFromEveryPath) {
    Button* b = MakeButton("Buy", canvas);
    b->AddCall(probe, "Ping");
    b->interactable = false;

    EXPECT_FALSE(b->Click());
    EXPECT_FALSE(ui->ClickAt({960, 540}));
    ui->PointerDown({960, 540});
    ui->PointerUp({960, 540});
    // Looks the operation up by name and calls it with no arguments, as code without the C++ type
    // would do. The returned value carries Click's own result.
    const OperationInfo* op = Button::StaticType().FindOperation("Click");
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->call(b, {}).AsBool(), false) << "the driver's press goes through the same gate";
    EXPECT_TRUE(probe->calls.empty());

    // Layout runs between changing interactable and reading DrawColor, both here and after the
    // button is enabled again. Keep that order when adding colour checks.
    ui->Layout();
    auto* image = b->GetComponent<Image>();
    EXPECT_EQ(image->DrawColor(), image->color * b->disabledColor);
    EXPECT_TRUE(ui->IsPointerOverUi({960, 540})) << "a dimmed button still blocks what is behind it";

    b->interactable = true;
    ui->Layout();
    EXPECT_EQ(image->DrawColor(), image->color);
    EXPECT_TRUE(ui->ClickAt({960, 540}));
    EXPECT_EQ(probe->calls.size(), 1u);
}

TEST_F(ButtonTest, AClickIsDownAndUpOnTheSameButton) {
    Button* a = MakeButton("A", canvas, {-200, 0});
    Button* b = MakeButton("B", canvas, {200, 0});
    int clicksA = 0, clicksB = 0;
    a->AddListener([&] { ++clicksA; });
    b->AddListener([&] { ++clicksB; });

    // The buttons are 100 pixels wide around x 760 and x 1160. The press starts on the first and
    // is released on the second, so neither has both halves of a click.
    ui->PointerDown({760, 540});
    ui->Layout();
    EXPECT_TRUE(a->isPressed());
    ui->PointerMove({1160, 540});
    ui->PointerUp({1160, 540});
    EXPECT_EQ(clicksA + clicksB, 0) << "dragged off: no click anywhere";
    EXPECT_FALSE(a->isPressed());

    // A label on the button passes its press to the button; fingers press like the mouse.
    auto* label = MakeWidget<Text>("label", b, {0, 0}, {80, 40});
    label->text = "Go";
    // The label covers the middle of the second button and is hit first. Pointer 3 lifts two
    // pixels from where it went down, which still counts as a click because it is over the same
    // button.
    ui->PointerDown({1160, 540}, 3);
    ui->PointerUp({1162, 541}, 3);
    EXPECT_EQ(clicksB, 1);
}

TEST_F(ButtonTest, MouseAndTouchEventsFromTheWindowPressTheSameWay) {
    ui->SetScreenSize(1280, 720);
    Button* b = MakeButton("Fire", canvas, {0, 0}, {300, 300});  // centred on (640, 360)
    int clicks = 0;
    b->AddListener([&] { ++clicks; });
    // The event is zeroed first, so fields that are not set here stay 0. The `which` argument
    // tells a real mouse from the mouse events SDL makes out of touches.
    auto mouse = [&](Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        return ui->HandleEvent(e);
    };
    auto finger = [&](Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = 4;
        e.tfinger.x = x;  // normalised to the window
        e.tfinger.y = y;
        return ui->HandleEvent(e);
    };
    // At 1280x720 the scale is 2/3, so the 300-unit button covers 200 pixels: x 540..740 and y
    // 260..460. The finger's 0.5 maps to the same centre, 640 by 360.
    EXPECT_TRUE(mouse(SDL_MOUSEBUTTONDOWN, 640, 360));
    EXPECT_TRUE(mouse(SDL_MOUSEBUTTONUP, 641, 361));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(mouse(SDL_MOUSEBUTTONDOWN, 10, 10)) << "outside the interface: the game's click";
    mouse(SDL_MOUSEBUTTONUP, 10, 10);

    EXPECT_TRUE(finger(SDL_FINGERDOWN, 0.5f, 0.5f));
    EXPECT_TRUE(finger(SDL_FINGERUP, 0.5f, 0.5f));
    // SDL also reports the touch as a mouse click; counting it would press twice.
    mouse(SDL_MOUSEBUTTONDOWN, 640, 360, SDL_TOUCH_MOUSEID);
    mouse(SDL_MOUSEBUTTONUP, 640, 360, SDL_TOUCH_MOUSEID);
    // One click came from the mouse and one from the finger. The pair marked SDL_TOUCH_MOUSEID
    // added none.
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, HitTestingFollowsDrawOrderAndPanelsBlockWhatIsBehind) {
    Button* under = MakeButton("under", canvas, {0, 0}, {300, 300});
    Button* over = MakeButton("over", canvas, {50, 0}, {300, 300});  // a later sibling draws on top
    int underClicks = 0, overClicks = 0;
    under->AddListener([&] { ++underClicks; });
    over->AddListener([&] { ++overClicks; });

    // The lower button spans x 810..1110 and the upper one x 860..1160. They overlap at 960, where
    // the later sibling wins, and 830 belongs to the lower one alone.
    EXPECT_TRUE(ui->ClickAt({960, 540}));
    EXPECT_EQ(overClicks, 1);
    EXPECT_TRUE(ui->ClickAt({830, 540}));  // only the lower one there
    EXPECT_EQ(underClicks, 1);

    // A popup on a canvas that sorts above, created before the others.
    Canvas* popupCanvas = MakeCanvas("Popup", 10);
    // The panel spans x 560..1360 and y 240..840, so it covers both click points but not (20, 20).
    auto* panel = MakeWidget<Image>("panel", popupCanvas, {0, 0}, {800, 600});
    EXPECT_FALSE(ui->ClickAt({960, 540})) << "a panel with no handler swallows the click";
    EXPECT_FALSE(ui->ClickAt({830, 540}));
    EXPECT_EQ(overClicks + underClicks, 2);
    EXPECT_TRUE(ui->IsPointerOverUi({960, 540}));
    EXPECT_FALSE(ui->IsPointerOverUi({20, 20}));

    // Three ways of letting clicks through are tried one at a time: the raycast flag, deactivating
    // the object and sorting the canvas below. The previous one is undone before the next, so a
    // passing click has a single cause.
    panel->raycastTarget = false;
    EXPECT_TRUE(ui->ClickAt({960, 540}));
    panel->raycastTarget = true;
    panel->gameObject()->SetActive(false);
    EXPECT_TRUE(ui->ClickAt({960, 540}));
    EXPECT_EQ(overClicks, 3);

    popupCanvas->sortingOrder = -1;  // now beneath the main canvas
    panel->gameObject()->SetActive(true);
    EXPECT_TRUE(ui->ClickAt({960, 540}));
    EXPECT_EQ(overClicks, 4);
}

}  // namespace
}  // namespace titan::test
