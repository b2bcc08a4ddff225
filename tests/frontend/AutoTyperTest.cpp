/*
 * Checks that text is typed into a label letter by letter, with a sound for each letter, in scaled
 * game time. The fixture puts the label and a short tone on one object and the typer on another,
 * linked through textBox. Each test sets the typer's text, advances frames or seconds, and reads
 * the label. Sounds are counted by clip name in the shared play log, which SetUp clears so that
 * earlier plays don't count.
 */
#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/Text.h"
#include "frontend/AutoTyper.h"
#include "support/EngineFixture.h"

namespace titan::test {
namespace {

class AutoTyperTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        AudioSystem::ClearPlayLog();
        Time::SetTimeScale(1.0f);
        GameObject* box = Create("Mission");
        label = box->AddComponent<Text>();
        sound = box->AddComponent<AudioSource>();
        sound->playOnAwake = false;
        sound->clip = AudioClip::Tone("type", 1200.0f, 0.01f);
        typer = Create("Typer")->AddComponent<AutoTyper>();
        typer->textBox = Ref<Text>(label);
    }
    void TearDown() override {
        // The time scale is global, and one test stops it at zero, so it goes back to 1 even when
        // that test fails halfway.
        Time::SetTimeScale(1.0f);
        EngineFixture::TearDown();
    }
    static long Plays() {
        const auto& log = AudioSystem::PlayLog();
        return std::count_if(log.begin(), log.end(), [](const AudioPlay& p) { return p.clip == "type"; });
    }

    Text* label = nullptr;
    AudioSource* sound = nullptr;
    AutoTyper* typer = nullptr;
};

TEST_F(AutoTyperTest, AppendsOneLetterPerStepWithASoundEach) {
    label->text = "Goal: ";
    typer->text = "abc";
    Frames(2);  // added, then started: the first letter goes in at once
    EXPECT_EQ(label->text, "Goal: a");
    EXPECT_EQ(typer->text, "");  // taken for typing
    EXPECT_EQ(Plays(), 1);
    Seconds(0.1f);
    EXPECT_EQ(label->text, "Goal: abc");
    EXPECT_EQ(Plays(), 3);
    Seconds(0.5f);
    EXPECT_EQ(Plays(), 3);
}

TEST_F(AutoTyperTest, TypesInGameTimeSoAStoppedGameStopsTheTyping) {
    typer->text = "Hold";
    Frames(2);
    // One letter is already in when time stops, so the label must still read "H" after a second at
    // scale zero. The other three letters follow once the scale is 1 again.
    Time::SetTimeScale(0.0f);
    Seconds(1.0f);
    EXPECT_EQ(label->text, "H");
    Time::SetTimeScale(1.0f);
    Seconds(0.2f);
    EXPECT_EQ(label->text, "Hold");
}

TEST_F(AutoTyperTest, KeepsMultiByteLettersWholeAndStopsWhenTheWidgetGoes) {
    typer->text = "Zo\u00EB!";
    // These are the states the label may pass through. In UTF-8 the third letter takes two bytes,
    // so a typer that stepped by bytes would show half of it for a step and match none of these.
    const std::string whole[] = {"", "Z", "Zo", "Zo\u00EB", "Zo\u00EB!"};
    for (int frame = 0; frame < 20; ++frame) {
        Frames(1);
        EXPECT_NE(std::find(std::begin(whole), std::end(whole), label->text), std::end(whole)) << label->text;
    }
    EXPECT_EQ(label->text, "Zo\u00EB!");

    GameObject* other = Create("Other");
    auto* second = other->AddComponent<AutoTyper>();
    second->textBox = Ref<Text>(other->AddComponent<Text>());
    second->text = "a long sentence";
    Frames(2);
    Object::Destroy(other->GetComponent<Text>());
    Seconds(0.5f);
    EXPECT_EQ(Plays(), 4);  // the lost widget ended the typing quietly
}

}  // namespace
}  // namespace titan::test
