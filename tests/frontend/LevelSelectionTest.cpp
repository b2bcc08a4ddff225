/*
 * Checks the level list against progress kept in Prefs: which page opens, which levels are
 * covered, which one is highlighted, and what happens when a level or the back button is chosen.
 * Open builds a reduced screen, lets the manager run one frame and leaves it in list; the helper
 * queries then turn the active flags back into a page or level number. Stored progress has to be
 * written before Open, because the manager reads it while starting. The chosen mode and the
 * manager's instance are static, so they outlive a scene and are reset around each test.
 */
#include "content/ContentRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ClassWideReset.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/services/Advertising.h"
#include "engine/services/Application.h"
#include "frontend/LevelSelectionManager.h"
#include "frontend/ProgressStore.h"
#include "frontend/SelectionRecord.h"
#include "support/EngineFixture.h"

namespace titan::test {
namespace {

using L = LevelSelectionManager;

// The level list reduced to its indexed parts: ten pages, 99 covers, 100 highlights.
class LevelSelectionTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ContentRegistry::RegisterAll();
        ClassWideReset::ResetAll();
        Prefs::Reset();
        Advertising::Reset();
        Advertising::ClearRequests();
        Application::Reset();
        // Registering depends on a lookup, so a click that is already present is left alone.
        if (!AudioClips::Has("click")) AudioClips::Register(AudioClip::Tone("click", 1500.0f, 0.04f));
    }
    void TearDown() override {
        ClassWideReset::ResetAll();
        Prefs::Reset();
        Time::SetTimeScale(1.0f);
        EngineFixture::TearDown();
    }
    // Writes the mode before the manager exists and fills its lists before the single frame at the
    // end, so that its start-up code sees a finished screen. The members list and dialog are
    // overwritten, so after a second call they refer to the newer screen.
    void Open(int mode) {
        SelectionRecord::modeNumber = mode;
        GameObject* root = Create("LevelSelectionManager");
        root->AddComponent<AudioSource>()->playOnAwake = false;
        list = root->AddComponent<L>();
        for (int p = 0; p < L::kPageCount; ++p) {
            GameObject* page = Create("Page" + std::to_string(p + 1));
            page->SetActive(false);
            list->LevelsContainer.emplace_back(page);
        }
        // Level 1 has no cover, so the cover of level n sits at index n - 2, while its highlight
        // sits at n - 1. Level 16, for instance, uses levelbtns[14] and HighlightSprite[15].
        for (int level = 2; level <= 100; ++level)
            list->levelbtns.emplace_back(Create("Lock" + std::to_string(level)));
        for (int level = 1; level <= 100; ++level)
            list->HighlightSprite.emplace_back(Create("Highlight" + std::to_string(level)));
        dialog = Create("LoadingDailog");
        dialog->SetActive(false);
        list->LoadingDailog = Ref<GameObject>(dialog);
        Frames(1);
    }
    int ShownPage() const {
        int shown = -1;
        for (int p = 0; p < L::kPageCount; ++p)
            if (list->LevelsContainer[static_cast<size_t>(p)]->activeSelf()) shown = shown < 0 ? p : -2;
        return shown;  // -1 none, -2 several
    }
    // Once a covered level is found, the levels after it must be covered too; a gap is reported as
    // a failure for that level, and the first covered level is still returned.
    int CoveredFrom() const {  // the first covered level; 101 when all are open
        for (int level = 2; level <= 100; ++level)
            if (list->levelbtns[static_cast<size_t>(level - 2)]->activeSelf()) {
                for (int rest = level; rest <= 100; ++rest)
                    EXPECT_TRUE(list->levelbtns[static_cast<size_t>(rest - 2)]->activeSelf())
                        << "level " << rest;
                return level;
            }
        return 101;
    }
    // Gives 0 when nothing is highlighted and -1 when several are; -1 counts as true, so further
    // highlights keep it at -1.
    int HighlightedLevel() const {
        int shown = 0;
        for (int level = 1; level <= 100; ++level)
            if (list->HighlightSprite[static_cast<size_t>(level - 1)]->activeSelf())
                shown = shown ? -1 : level;
        return shown;
    }

    L* list = nullptr;
    GameObject* dialog = nullptr;
};

// With 14 wins in Career the count is 14, the page index is 14 / 10 = 1, level 15 is highlighted
// as the next to play, and covers begin at level 16. At 99 wins no cover is left, which
// CoveredFrom reports as 101.
TEST_F(LevelSelectionTest, PageCoversAndHighlightFollowTheCompletionCount) {
    struct Case {
        int mode;
        int wins;  // levels 1..wins completed
        int count, page, coveredFrom, highlighted;
    } cases[] =
        {
            {1, 0, 0, 0, 2, 1},        {2, 0, 0, 0, 2, 1},     {3, 0, 0, 0, 2, 1},
            {1, 9, 9, 0, 11, 10},      {1, 10, 10, 1, 12, 11}, {1, 14, 14, 1, 16, 15},
            {2, 55, 55, 5, 57, 56},    {3, 89, 89, 8, 91, 90}, {2, 99, 99, 9, 101, 100},
            {1, 100, 99, 9, 101, 100},  // Career ignores "lv100": level 100 stays highlighted
            {2, 100, 100, 0, 101, 0},   // a full mode: no page of its own, nothing highlighted
            {3, 100, 100, 0, 101, 0},
        };
    for (const auto& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + ", " + std::to_string(c.wins) + " wins");
        // Clears the previous round's completions, which would otherwise be added to this round's
        // count.
        Prefs::Reset();
        for (int level = 1; level <= c.wins; ++level)
            ProgressStore::WriteCompletion(c.mode, level);
        Open(c.mode);
        EXPECT_EQ(list->lvlunlockcount, c.count);
        EXPECT_EQ(list->LevelsContainercount, c.page);
        EXPECT_EQ(ShownPage(), c.page);
        EXPECT_EQ(CoveredFrom(), c.coveredFrom);
        EXPECT_EQ(HighlightedLevel(), c.highlighted);
        EXPECT_EQ(list->selectedLevelNumber, 0);
        EXPECT_EQ(L::instance.get(), list);
        // Only the manager's own object goes. The pages, covers and highlights were created
        // without a parent, but the next Open makes new ones and the queries look only at those.
        Object::Destroy(list->gameObject());
        Frames(1);
    }
}

TEST_F(LevelSelectionTest, CountsOnlyKeysHoldingExactlyOneAndIgnoresOtherModes) {
    Prefs::SetInt("lv1", 1);
    Prefs::SetInt("lv2", 2);   // not a completion
    Prefs::SetInt("lvl1", 1);  // Creeper's, not Career's
    Prefs::SetInt("lvlS3", 1);
    Open(1);
    // Four keys are stored but only lv1 counts: lv2 holds 2, and the other two belong to other
    // modes. One completion puts the highlight on level 2.
    EXPECT_EQ(list->lvlunlockcount, 1);
    EXPECT_EQ(HighlightedLevel(), 2);
}

TEST_F(LevelSelectionTest, NoModeChosenLeavesTheListUntouched) {
    Prefs::SetInt("lv1", 1);
    Open(0);
    EXPECT_EQ(list->lvlunlockcount, 0);
    // Mode 0 matches no key set, so the stored lv1 is not counted and the covers stay as Open
    // created them, from level 2 on.
    EXPECT_EQ(CoveredFrom(), 2);
    EXPECT_TRUE(Application::keepScreenAwake());
}

TEST_F(LevelSelectionTest, PageArrowsStopAtBothEnds) {
    Open(1);
    list->Left();
    Frames(1);
    EXPECT_EQ(ShownPage(), 0);
    // The ninth press reaches the last page, index 9; the three presses after it must change
    // nothing.
    for (int i = 0; i < 12; ++i) {
        list->Right();
        Frames(1);
        EXPECT_EQ(ShownPage(), std::min(i + 1, 9));
    }
    // A single step back lands on page 8, which shows that the extra presses at the end were not
    // counted up.
    list->Left();
    Frames(1);
    EXPECT_EQ(ShownPage(), 8);
}

TEST_F(LevelSelectionTest, ALevelButtonRecordsTheLevelAndAnUnknownLevelSceneKeepsTheList) {
    Application::SetPlatform(RuntimePlatform::Android);
    Time::SetTimeScale(0.0f);                   // as a paused level leaves it
    SceneManager::Unregister("GamePlay_City");  // a build without the level scene
    Open(2);
    // Opening the list restores normal time, so a pause carried over from a level does not freeze
    // it.
    EXPECT_EQ(Time::timeScale(), 1.0f);
    list->SelectChapter(7);
    EXPECT_EQ(list->selectedLevelNumber, 7);
    EXPECT_TRUE(Advertising::WasRequested("interstitial", 1));
    EXPECT_TRUE(Log::Contains("GamePlay_City"));
    // The failed load is not undone at once; time has to pass before the dialog is hidden again.
    Seconds(0.5f);
    EXPECT_FALSE(dialog->activeSelf());  // taken down again, so the list can be used
    // The manager must still belong to the active scene: a load that failed must not leave it
    // detached from the list it serves.
    EXPECT_EQ(list->gameObject()->scene(), &engine->scenes().active());
    EXPECT_EQ(L::instance.get(), list);
    list->SelectChapter(8);  // still works
    EXPECT_EQ(L::instance->selectedLevelNumber, 8);
}

// A stand-in level scene, so the list really leaves.
TEST_F(LevelSelectionTest, TheChosenLevelOutlivesTheListUntilTheNextListOpens) {
    if (!SceneManager::IsRegistered("GamePlay_City"))
        SceneManager::Register("GamePlay_City", [](SceneBuild&) {});
    Open(1);
    list->SelectChapter(12);
    Seconds(0.25f);
    ASSERT_EQ(engine->scenes().active().name(), "GamePlay_City");
    ASSERT_TRUE(L::instance);
    EXPECT_EQ(L::instance.get(), list);
    EXPECT_EQ(L::instance->selectedLevelNumber, 12);
    // Only the manager was carried over, so its references to the old scene's objects now test
    // false and must be checked before use.
    EXPECT_FALSE(list->LevelsContainer[0]);  // the pages went with their scene
    L::instance->selectedLevelNumber += 1;   // the results' next-level button
    Log::Clear();
    Seconds(0.5f);
    EXPECT_FALSE(Log::Contains("Async not loaded!"));  // nothing left to show progress on

    // Held as a Ref rather than a raw pointer, so that it can be tested after the old manager is
    // destroyed.
    Ref<L> old = L::instance;
    Open(1);
    EXPECT_EQ(L::instance.get(), list);
    EXPECT_NE(list, old.get());
    EXPECT_EQ(list->selectedLevelNumber, 0);
    // The new list takes over the instance while opening; the old manager is only required to be
    // gone after this further frame.
    Frames(1);
    EXPECT_FALSE(old);
}

TEST_F(LevelSelectionTest, BackOpensTheModeScreenWithoutWaiting) {
    Open(1);
    list->GoBack();
    EXPECT_TRUE(dialog->activeSelf());
    Seconds(0.25f);
    EXPECT_EQ(engine->scenes().active().name(), "ModeSelection");
}

}  // namespace
}  // namespace titan::test
