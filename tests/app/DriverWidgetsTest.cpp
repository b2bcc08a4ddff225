/*
 * Plays scripts against real buttons, input fields and texts, and checks both the effect on the
 * widget and the exact error text. Each test builds its widgets, points the probe's target at one
 * of them, and names it in the script as DriverProbe.target. Pointing target elsewhere between
 * scripts lets the same path meet a different object, or none.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/Driver.h"
#include "app/DriverProbe.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

namespace titan::test {
namespace {

// press, type and expect-text against the real widgets, reached through a probe's reference
// the way game scripts reach them through their managers' fields.
class DriverWidgetsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        probe = Create("Probe")->AddComponent<DriverProbe>();
    }

    // Returns 0 when the whole script ran and 1 when a command failed. The error stream is cleared
    // first, so a test sees the message of the latest script only.
    int Play(const std::string& text) {
        err.str("");
        DriverHost host;
        host.out = &out;
        host.err = &err;
        Driver driver(std::move(host), *engine);
        return driver.Run(DriverScript::Parse(text, "w.drive"));
    }

    DriverProbe* probe = nullptr;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(DriverWidgetsTest, PressClicksOnlyAClickableButton) {
    GameObject* play = Create("PlayButton");
    auto* button = play->AddComponent<Button>();
    int clicks = 0;
    button->AddListener([&] { ++clicks; });
    probe->target = play;

    // The path may end at the object or at its Button component; each press counts one click, so
    // two lines give two.
    ASSERT_EQ(Play("press DriverProbe.target\npress DriverProbe.target.Button"), 0) << err.str();
    EXPECT_EQ(clicks, 2);

    button->interactable = false;
    EXPECT_EQ(Play("expect DriverProbe.target.Button.interactable false\npress DriverProbe.target"), 1);
    EXPECT_EQ(err.str(), "w.drive:2: press DriverProbe.target: button not interactable\n");

    button->interactable = true;
    // The button is interactable again, so the refusal now comes from the inactive object alone.
    play->SetActive(false);
    EXPECT_EQ(Play("press DriverProbe.target"), 1);
    EXPECT_EQ(err.str(), "w.drive:1: press DriverProbe.target: button not active\n");

    probe->target = nullptr;
    EXPECT_EQ(Play("press DriverProbe.target"), 1);
    EXPECT_EQ(err.str(), "w.drive:1: press DriverProbe.target: is null\n");
    // The probe's own object exists but carries no Button, which gives a different message from a
    // null target.
    probe->target = probe->gameObject();
    EXPECT_EQ(Play("press DriverProbe.target"), 1);
    EXPECT_EQ(err.str(), "w.drive:1: press DriverProbe.target: no Button there\n");
    // None of the four refused presses reached the listener.
    EXPECT_EQ(clicks, 2);
}

TEST_F(DriverWidgetsTest, TypeGoesThroughTheUsersPathAndRaisesItsEvents) {
    GameObject* nameField = Create("NameField");
    auto* field = nameField->AddComponent<InputField>();
    std::vector<std::string> changes;
    field->onValueChangedNative.push_back([&](const std::string& t) { changes.push_back(t); });
    probe->target = nameField;

    ASSERT_EQ(
        Play("type DriverProbe.target \"Ann Lee\"\nexpect DriverProbe.target.InputField.text \"Ann Lee\"\n"
             "expect-text DriverProbe.target \"Ann Lee\""),
        0)
        << err.str();
    EXPECT_EQ(field->text(), "Ann Lee");
    // The listener is called once with the complete text, not once for each character. Code that
    // counts changes depends on this.
    EXPECT_EQ(changes, std::vector<std::string>{"Ann Lee"});
}

TEST_F(DriverWidgetsTest, ExpectTextReadsTheTextOnTheObjectOrTheMember) {
    GameObject* label = Create("Kills");
    label->AddComponent<Text>()->text = "3";
    probe->target = label;
    EXPECT_EQ(Play("expect-text DriverProbe.target 3\nexpect-text DriverProbe.target.Text.text 3\n"
                   "expect-text DriverProbe.target 4"),
              1);
    EXPECT_EQ(err.str(), "w.drive:3: expect-text DriverProbe.target: got \"3\", expected \"4\"\n");
    probe->target = probe->gameObject();
    EXPECT_EQ(Play("expect-text DriverProbe.target 3"), 1);
    EXPECT_EQ(err.str(),
              "w.drive:1: expect-text DriverProbe.target: has no Text, nor has any of its children\n");
}

// A button shows its words on a child; a card holds several texts, and the first one depth first
// is read: the grandchild under the first child before the second child.
TEST_F(DriverWidgetsTest, ExpectTextOnAnObjectWithoutATextReadsItsFirstTextDepthFirst) {
    // The tree is Card with Band, Hint and Retry below it; Band holds Icon and Title, and Retry
    // holds Label. The search passes Icon, which has no Text, and stops at Title before it gets to
    // Hint.
    GameObject* card = Create("Card");
    GameObject* band = Create("Band", card);
    Create("Icon", band);
    Create("Title", band)->AddComponent<Text>()->text = "MISSION FAILED";
    Create("Hint", card)->AddComponent<Text>()->text = "Try again";
    GameObject* retry = Create("Retry", card);
    retry->AddComponent<Button>();
    GameObject* label = Create("Label", retry);
    label->AddComponent<Text>()->text = "RETRY";
    label->SetActive(false);  // still the button's words, shown or not
    probe->target = card;

    // The search starts wherever the path ends: at Card it finds Title, at Retry it finds Label. A
    // path that ends at the Button component searches from that button's object. The last line
    // names the text member itself, so no search is needed.
    ASSERT_EQ(Play("expect-text DriverProbe.target \"MISSION FAILED\"\n"
                   "expect-text DriverProbe.target/Retry RETRY\n"
                   "expect-text DriverProbe.target/Retry.Button RETRY\n"
                   "expect-text DriverProbe.target/Band/Title.Text.text \"MISSION FAILED\""),
              0)
        << err.str();
    card->AddComponent<Text>()->text = "own";  // the object's own Text comes first
    // The same line passed a moment ago. A Text on the card itself now hides those of its
    // children, even though it was added last.
    EXPECT_EQ(Play("expect-text DriverProbe.target \"MISSION FAILED\""), 1);
    EXPECT_EQ(err.str(),
              "w.drive:1: expect-text DriverProbe.target: got \"own\", expected \"MISSION FAILED\"\n");
}

}  // namespace
}  // namespace titan::test
