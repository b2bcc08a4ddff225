/*
 * Checks how the mode screen unlocks its buttons, which mode it highlights, and what choosing a
 * mode sets in motion. Open assembles a small screen and runs one frame, during which the screen
 * reads Prefs, so keys have to be stored before it is called. A choice is then followed through
 * the static selection record, Prefs, the loading dialog, the ad request and finally the scene
 * change. Static state and Prefs are cleared around each test so that no earlier choice shows
 * through.
 */
#include <climits>

#include "content/ContentRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ClassWideReset.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/services/Advertising.h"
#include "engine/services/Application.h"
#include "engine/ui/Button.h"
#include "frontend/ModeSelection.h"
#include "frontend/SelectionRecord.h"
#include "support/EngineFixture.h"

namespace titan::test {
namespace {

// The mode screen reduced to what its rules touch: three highlights, two locked buttons whose
// fourth child is the lock, a loading dialog.
class ModeSelectionTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ContentRegistry::RegisterAll();
        ClassWideReset::ResetAll();
        Prefs::Reset();
        Advertising::Reset();
        Advertising::ClearRequests();
        Application::Reset();
        AudioSystem::ClearPlayLog();
        if (!AudioClips::Has("click")) AudioClips::Register(AudioClip::Tone("click", 1500.0f, 0.04f));
    }
    void TearDown() override {
        ClassWideReset::ResetAll();
        Prefs::Reset();
        EngineFixture::TearDown();
    }
    // Builds the screen and runs its first frame (Start).
    void Open() {
        GameObject* root = Create("ModeSelection");
        root->AddComponent<AudioSource>()->playOnAwake = false;
        modes = root->AddComponent<ModeSelection>();
        for (int m = 0; m < 3; ++m)
            modes->Highlightsprite.emplace_back(Create("Highlight" + std::to_string(m + 1)));
        for (int b = 0; b < 2; ++b) {
            GameObject* button = Create("ModeButton" + std::to_string(b + 2));
            // The buttons start locked, so an interactable one later on must have been opened by
            // the screen itself.
            button->AddComponent<Button>()->interactable = false;
            // The order matters: Lock has to be the fourth child, since Unlocked looks it up at
            // index 3.
            for (const char* child : {"Art", "Title", "Caption", "Lock"})
                Create(child, button);
            modes->Modeunlocked.emplace_back(button);
        }
        dialog = Create("LoadingDailog");
        dialog->SetActive(false);
        modes->LoadingDailog = Ref<GameObject>(dialog);
        Frames(1);
    }
    // Entry 0 is the Creeper button and entry 1 the Scorpian one. Unlocking has two halves,
    // enabling the button and hiding its lock, and a button with only one of them done is reported
    // as a failure.
    bool Unlocked(int entry) const {
        GameObject* button = modes->Modeunlocked[static_cast<size_t>(entry)].get();
        const bool interactable = button->GetComponent<Button>()->interactable;
        const bool lockShown = button->transform()->GetChild(3)->gameObject()->activeSelf();
        EXPECT_NE(interactable, lockShown) << "entry " << entry << " is half unlocked";
        return interactable;
    }
    // Modes are numbered from 1, so index 0 gives 1. A second active highlight turns the result
    // into -1, and it stays there because -1 counts as true.
    int HighlightShown() const {
        int shown = 0;
        for (size_t i = 0; i < modes->Highlightsprite.size(); ++i)
            if (modes->Highlightsprite[i]->activeSelf()) shown = shown ? -1 : static_cast<int>(i) + 1;
        return shown;  // the mode highlighted, 0 none, -1 several
    }

    ModeSelection* modes = nullptr;
    GameObject* dialog = nullptr;
};

// Nine wins open nothing, while lv10 alone opens the first button without the nine levels before
// it. Likewise lv20 alone opens the second button and leaves the first one locked, so each lock
// depends on a single key.
TEST_F(ModeSelectionTest, LockableModesOpenWithTheirOwnKeysNotTheCount) {
    struct Case {
        const char* name;
        std::vector<const char*> keys;
        bool creeper, scorpian;
    } cases[] = {
        {"fresh store", {}, false, false},
        {"nine career wins", {"lv1", "lv2", "lv3", "lv4", "lv5", "lv6", "lv7", "lv8", "lv9"}, false, false},
        {"lv10 alone", {"lv10"}, true, false},
        {"lv20 alone", {"lv20"}, false, true},
        {"both keys", {"lv10", "lv20"}, true, true},
        {"other modes' keys", {"lvl10", "lvlS20"}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the keys of the round before; otherwise the row with other modes' keys would
        // still find lv10 and lv20.
        Prefs::Reset();
        for (const char* key : c.keys)
            Prefs::SetInt(key, 1);
        Open();
        EXPECT_EQ(Unlocked(0), c.creeper);
        EXPECT_EQ(Unlocked(1), c.scorpian);
        Object::Destroy(modes->gameObject());
        Frames(1);
    }
}

TEST_F(ModeSelectionTest, HighlightFollowsTheRememberedModeEvenBeforeAnyChoice) {
    Open();
    EXPECT_EQ(HighlightShown(), 1);  // nothing stored: Career
    Object::Destroy(modes->gameObject());

    Prefs::SetInt("ModeSelected", 3);
    Open();
    // No mode has been chosen in this run, so the highlight on 3 can only come from the value in
    // Prefs.
    EXPECT_EQ(SelectionRecord::modeNumber, 0);
    EXPECT_EQ(HighlightShown(), 3);
    Object::Destroy(modes->gameObject());

    // Edited outside the game: read as the default, as a missing key is.
    for (int stored : {7, 0, -1, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(stored);
        Object::Destroy(modes->gameObject());
        // The range has to be checked before any arithmetic on the value: for INT_MIN, even the
        // step from mode to index, mode - 1, would overflow.
        Prefs::SetInt("ModeSelected", stored);
        Open();
        EXPECT_EQ(HighlightShown(), 1);
    }
}

TEST_F(ModeSelectionTest, ChoosingAModeRecordsItAndOpensTheLevelListWithoutWaiting) {
    struct Case {
        const char* button;  // by name, as the card calls it
        int mode;
    } cases[] = {{"CareerMode", 1}, {"CreeperMode", 2}, {"ScorpianMode", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        Prefs::Reset();
        Advertising::ClearRequests();
        AudioSystem::ClearPlayLog();
        // The round before ended in the LevelSelection scene, so without this load the final scene
        // check could pass on a leftover.
        engine->scenes().Load("Boot");  // a fresh screen each round
        Frames(2);
        Open();
        // Goes through the lookup by name, so renaming a handler breaks this test just as it would
        // break the card.
        modes->SendMessage(c.button);
        // The checks from here to the click sound run before any time passes, so all of this must
        // happen within the call itself.
        EXPECT_EQ(SelectionRecord::modeNumber, c.mode);
        EXPECT_EQ(Prefs::GetInt("ModeSelected", 0), c.mode);
        EXPECT_EQ(HighlightShown(), c.mode);
        EXPECT_TRUE(dialog->activeSelf());
        EXPECT_TRUE(Advertising::WasRequested("interstitial", 1));  // on every platform
        EXPECT_TRUE(AudioSystem::WasPlayed("click"));
        // A quarter of a second is the whole allowance for the load, which rules out a longer wait
        // before the list opens.
        Seconds(0.25f);
        EXPECT_EQ(engine->scenes().active().name(), "LevelSelection");
    }
}

}  // namespace
}  // namespace titan::test
