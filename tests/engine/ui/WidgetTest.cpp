/*
 * Covers the slider, the toggle and the text field: how they take input, limit it and report
 * changes. Changes arrive by two routes, native callbacks and named calls on a Listener component,
 * and the tests compare the recorded order as well as the values. Input comes through setters,
 * bound fields, pointer calls or SDL events. Positions are pixels on a 1920x1080 screen at scale
 * 1. The text field tests build on the widget fixture and share its canvas and listener.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/ClassBinder.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace titan::test {
namespace {

class Listener : public Component {
    TITAN_COMPONENT(Listener, Component)
public:
    static void Bind(ClassBinder<Listener>& b) {
        b.Op("Volume", &Listener::Volume).Op("Name", &Listener::Name).Op("Submit", &Listener::Submit);
    }
    // Logs a whole percentage, so the entries compare as text without float noise: 0.8 becomes
    // "volume 80".
    void Volume(float v) { log.push_back("volume " + std::to_string(static_cast<int>(v * 100))); }
    void Name(std::string s) { log.push_back("changed " + s); }
    void Submit(std::string s) { log.push_back("end " + s); }
    std::vector<std::string> log;
};
TITAN_DEFINE_COMPONENT(Listener)

class WidgetTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        canvas = MakeCanvas();
        listener = Create("listener")->AddComponent<Listener>();
    }
    Canvas* canvas = nullptr;
    Listener* listener = nullptr;
};

TEST_F(WidgetTest, SliderClampsRoundsAndRaisesOnlyOnChange) {
    auto* slider =
        MakeWidget<Image>("slider", canvas, {0, 0}, {400, 40})->gameObject()->AddComponent<Slider>();
    struct Case {
        float min, max;
        bool whole;
        float set, expect;
    };
    const Case cases[] = {
        {0, 1, false, 0.25f, 0.25f}, {0, 1, false, 3.0f, 1.0f},   {0, 1, false, -2.0f, 0.0f},
        {0, 10, true, 4.6f, 5.0f},   {0, 10, true, 12.0f, 10.0f}, {-5, 5, false, NAN, -5.0f},
        {5, -5, false, 7.0f, 5.0f},  // reversed bounds still clamp
    };
    for (const Case& c : cases) {
        // The bounds and the rounding go in before the value, because the value is fitted to
        // whatever limits hold when it is set.
        slider->SetMinValue(c.min);
        slider->SetMaxValue(c.max);
        slider->SetWholeNumbers(c.whole);
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.expect) << c.min << ".." << c.max << " set " << c.set;
    }

    // The range and start value are settled before anything subscribes, so the changes made here
    // are not recorded.
    slider->SetWholeNumbers(false);
    slider->SetMinValue(0);
    slider->SetMaxValue(1);
    slider->SetValue(0.5f);
    std::vector<float> raised;
    slider->onValueChanged.Subscribe([&](float v) { raised.push_back(v); });
    // The stored argument is left empty, and the log shows that the operation receives the
    // slider's new value instead.
    slider->onValueChangedCalls.push_back({listener, "Volume", {}});
    slider->SetValue(0.5f);
    slider->SetValue(0.8f);
    // The comparison is made after clamping: 9 becomes 1 and is reported, and the following 1.0
    // equals the current value and is not. The first 0.5 is silent for the same reason.
    slider->SetValue(9.0f);
    slider->SetValue(1.0f);  // already clamped to 1
    EXPECT_EQ(raised, (std::vector<float>{0.8f, 1.0f}));
    EXPECT_EQ(listener->log, (std::vector<std::string>{"volume 80", "volume 100"}));

    // The driver's set goes through the same clamp.
    const FieldInfo* value = Slider::StaticType().FindField("value");
    ASSERT_NE(value, nullptr);
    EXPECT_TRUE(value->set(slider, Value(-3.0f)));
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
}

TEST_F(WidgetTest, SliderFollowsTheDragAndMovesItsFillAndHandle) {
    auto* slider =
        MakeWidget<Image>("slider", canvas, {0, 0}, {400, 40})->gameObject()->AddComponent<Slider>();
    RectTransform* fill = MakeRect("fill", slider, {0, 0}, {0, 0});
    RectTransform* handle = MakeRect("handle", slider, {0, 0}, {20, 40});
    slider->fillRect = fill;
    slider->handleRect = handle;
    // The slider spans x 760..1160.
    ui->PointerDown({860, 540});
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
    ui->PointerMove({1060, 560});
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
    ui->PointerMove({5000, 560});
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    ui->PointerUp({5000, 560});
    ui->PointerMove({760, 540});
    EXPECT_FLOAT_EQ(slider->value(), 1.0f) << "no drag after release";
    slider->SetValue(0.5f);
    // The slider moves its parts by their anchors, not by pixels. SetValue changes the anchors at
    // once, but their place on screen is only current after Layout.
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.5f);
    EXPECT_FLOAT_EQ(handle->anchorMin.x, 0.5f);
    ui->Layout();
    EXPECT_NEAR(handle->screenRect().center().x, 960.0f, 0.01f);

    slider->interactable = false;
    ui->PointerDown({760, 540});
    ui->PointerUp({760, 540});
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
}

TEST_F(WidgetTest, ToggleFlipsOnClickAndShowsItsCheckMark) {
    auto* toggle = MakeWidget<Image>("sound", canvas, {0, 0}, {60, 60})->gameObject()->AddComponent<Toggle>();
    auto* check = MakeWidget<Image>("check", toggle, {0, 0}, {40, 40});
    check->raycastTarget = false;
    toggle->graphic = check;
    std::vector<bool> raised;
    toggle->onValueChanged.Subscribe([&](bool on) { raised.push_back(on); });

    // The toggle starts switched on, so the first click turns it off and hides the check mark.
    EXPECT_TRUE(ui->ClickAt({960, 540}));
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(check->enabled());
    EXPECT_TRUE(Toggle::StaticType().FindField("isOn")->set(toggle, Value(true)));
    EXPECT_TRUE(check->enabled());
    // The toggle is already on, so this adds nothing to the recorded changes. The disabled click
    // after it adds nothing either, which leaves one off and one on.
    toggle->SetIsOn(true);
    toggle->interactable = false;
    ui->ClickAt({960, 540});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(raised, (std::vector<bool>{false, true}));
}

class InputFieldTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        field =
            MakeWidget<Image>("name", canvas, {0, 0}, {400, 60})->gameObject()->AddComponent<InputField>();
        label = MakeWidget<Text>("label", field, {0, 0}, {380, 50});
        field->textComponent = label;
        // The empty argument is replaced by the field's text when the call is made, as the log
        // entries "changed Jo" and "end Jo" show.
        field->onValueChanged.push_back({listener, "Name", {}});
        field->onEndEdit.push_back({listener, "Submit", {}});
    }
    // Sends one text event and returns whether the interface took it. The zeroed event and the
    // copy of at most size - 1 bytes keep the text terminated; anything longer is cut.
    bool Type(const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::strncpy(e.text.text, utf8, sizeof(e.text.text) - 1);
        return ui->HandleEvent(e);
    }
    bool Key(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        return ui->HandleEvent(e);
    }
    InputField* field = nullptr;
    Text* label = nullptr;
};

TEST_F(InputFieldTest, TypingNeedsFocusAndBackspaceRemovesWholeCharacters) {
    EXPECT_FALSE(Type("x")) << "no field has focus";
    EXPECT_EQ(field->text(), "");

    EXPECT_TRUE(ui->ClickAt({960, 540}));
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(Type("Jo"));
    // One character of two bytes. The backspace below must remove both, or half a character would
    // stay in the text.
    EXPECT_TRUE(Type("\xC3\xAB"));  // ë
    EXPECT_EQ(field->text(), "Jo\xC3\xAB");
    EXPECT_EQ(label->text, "Jo\xC3\xAB");
    EXPECT_TRUE(Key(SDLK_BACKSPACE));
    EXPECT_EQ(field->text(), "Jo");
    // The key press is taken but changes no text, since characters arrive as text events. That is
    // why the log has no entry for it.
    EXPECT_TRUE(Key(SDLK_w)) << "letters go to the field, not the game";
    EXPECT_TRUE(Key(SDLK_RETURN));
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(listener->log,
              (std::vector<std::string>{"changed Jo", "changed Jo\xC3\xAB", "changed Jo", "end Jo"}));

    // Clicking elsewhere also ends the edit.
    ui->ClickAt({960, 540});
    Type("e");
    ui->ClickAt({10, 10});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(listener->log.back(), "end Joe");
}

TEST_F(InputFieldTest, SetTextFromUserRaisesChangedThenEndEditAndHonoursLimitAndValidator) {
    std::vector<std::string> order;
    field->onValueChangedNative.push_back([&](const std::string& s) { order.push_back("changed " + s); });
    field->onEndEditNative.push_back([&](const std::string& s) { order.push_back("end " + s); });
    field->validator = [](const std::string& s) {
        std::string out;
        for (char c : s)
            if (static_cast<unsigned char>(c) >= 0x20) out += c;
        return out;
    };
    field->characterLimit = 4;

    // The validator runs before the limit. Cutting first would keep "Ab", the tab and "c", and
    // leave just "Abc".
    field->SetTextFromUser("Ab\tcd\xC3\xA9xyz");  // tab dropped, then cut at four characters
    EXPECT_EQ(field->text(), "Abcd");
    EXPECT_EQ(order, (std::vector<std::string>{"changed Abcd", "end Abcd"}));

    // Five characters of two bytes each go in, and four of them, eight bytes, remain.
    field->SetTextFromUser("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");
    EXPECT_EQ(field->text(), "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9") << "the limit counts characters, not bytes";
    EXPECT_TRUE(Text::IsValidUtf8(field->text()));

    field->SetTextFromUser("\xFF\xFEok");
    EXPECT_TRUE(Text::IsValidUtf8(field->text())) << "broken bytes from outside never reach the text";

    // Typing past the limit changes nothing.
    field->SetText("abcd");
    // Drops what the earlier calls recorded, so the final check sees just the attempt to type into
    // a full field.
    order.clear();
    ui->ClickAt({960, 540});
    Type("e");
    EXPECT_EQ(field->text(), "abcd");
    EXPECT_TRUE(order.empty());

    const FieldInfo* text = InputField::StaticType().FindField("text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->get(field).AsString(), "abcd");
}

}  // namespace
}  // namespace titan::test
