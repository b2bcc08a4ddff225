/*
 * Runs the level list: it opens the page of the next level to play, turns pages, and loads the
 * chosen level or the mode screen. LevelsContainercount holds the current page; the arrows change
 * it and Update shows it. Both loads go through LoadScene, which stores the handle that
 * FixedUpdate reads for the progress display. When a level opens, this object goes along to carry
 * selectedLevelNumber, and the next list to awake destroys it.
 */
#include "frontend/LevelSelectionManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ClassBinder.h"
#include "engine/core/ClassWideReset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/services/Advertising.h"
#include "engine/services/Application.h"
#include "frontend/ProgressStore.h"
#include "frontend/SceneLoading.h"
#include "frontend/SceneNames.h"
#include "frontend/SelectionRecord.h"

namespace titan {

TITAN_DEFINE_COMPONENT(LevelSelectionManager)

namespace {
constexpr int kLevelAdPlacement = 1;
[[maybe_unused]] const bool kResetRegistered = [] {
    ClassWideReset::Register(LevelSelectionManager::ResetClassWide);
    return true;
}();

void SetActive(const Ref<GameObject>& o, bool active) {
    if (o) o->SetActive(active);
}
}  // namespace

void LevelSelectionManager::Bind(ClassBinder<LevelSelectionManager>& b) {
    using L = LevelSelectionManager;
    b.StaticField("instance", &L::instance)
        .Field("selectedLevelNumber", &L::selectedLevelNumber)
        .Field("lvlunlockcount", &L::lvlunlockcount)
        .Field("LevelsContainer", &L::LevelsContainer)
        .Field("LevelsContainercount", &L::LevelsContainercount)
        .Field("levelbtns", &L::levelbtns)
        .Field("HighlightSprite", &L::HighlightSprite)
        .Field("clickSound", &L::clickSound)
        .Field("myAudio", &L::myAudio)
        .Field("LoadingDailog", &L::LoadingDailog)
        .Field("LoadingFiller", &L::LoadingFiller)
        .ReadOnly("asyncLevelLoad", [](const L* l) { return l->asyncLevelLoad.progress(); })
        .Op("Right", &L::Right)
        .Op("Left", &L::Left)
        .Op("SelectChapter", &L::SelectChapter)
        .Op("GoBack", &L::GoBack);
}

void LevelSelectionManager::ResetClassWide() {
    instance = nullptr;
}

// Returns the page of the first uncompleted level: a count equal to kLevelsPerPage already gives
// page 1. A negative count, or one that covers all pages, gives -1.
int LevelSelectionManager::PageForCount(int completedCount) {
    if (completedCount < 0 || completedCount >= kPageCount * kLevelsPerPage) return -1;
    return completedCount / kLevelsPerPage;
}

void LevelSelectionManager::Awake() {
    // The list kept alive for the last level's scene has served its purpose.
    if (LevelSelectionManager* previous = instance.get(); previous && previous != this)
        Object::Destroy(previous->gameObject());
    instance = Ref<LevelSelectionManager>(this);
    lvlunlockcount = 0;
    Time::SetTimeScale(1.0f);  // the list may be entered from a paused level
}

void LevelSelectionManager::Start() {
    myAudio = Ref<AudioSource>(GetComponent<AudioSource>());
    const int mode = SelectionRecord::modeNumber;
    // A mode without a completion prefix has no stored progress to apply, so the pages, buttons
    // and highlights stay as the scene set them.
    if (ProgressStore::CompletionPrefix(mode).empty()) {
        Application::SetKeepScreenAwake(true);
        return;
    }
    lvlunlockcount = ProgressStore::CompletedCount(mode);
    // On -1, or a page the scene lacks, LevelsContainercount keeps its value and Update goes on
    // showing that page.
    if (const int page = PageForCount(lvlunlockcount);
        page >= 0 && static_cast<size_t>(page) < LevelsContainer.size()) {
        SetActive(LevelsContainer[static_cast<size_t>(page)], true);
        LevelsContainercount = page;
    }
    // With 3 levels completed, entries 0 to 2 are hidden here and highlight 3 is the one switched
    // on below.
    for (size_t i = 0; i < levelbtns.size() && i < static_cast<size_t>(lvlunlockcount); ++i)
        SetActive(levelbtns[i], false);
    for (const auto& h : HighlightSprite)
        SetActive(h, false);
    // Once the count reaches the size of the list there is no next level, and no highlight is
    // shown.
    if (static_cast<size_t>(lvlunlockcount) < HighlightSprite.size())
        SetActive(HighlightSprite[static_cast<size_t>(lvlunlockcount)], true);
    Application::SetKeepScreenAwake(true);
}

// Switches the current page on each frame. Right and Left rely on this: they hide the pages and
// move the index, but show nothing themselves.
void LevelSelectionManager::Update() {
    if (LevelsContainercount >= 0 && static_cast<size_t>(LevelsContainercount) < LevelsContainer.size())
        SetActive(LevelsContainer[static_cast<size_t>(LevelsContainercount)], true);
}

void LevelSelectionManager::FixedUpdate() {
    if (asyncLevelLoad.valid()) SceneLoading::ShowProgress(asyncLevelLoad, LoadingFiller.get());
}

void LevelSelectionManager::Right() {
    PlayClick();
    HideAllPages();
    // The last step goes from kPageCount - 2 to kPageCount - 1, so the index never passes the last
    // page.
    if (LevelsContainercount <= kPageCount - 2) ++LevelsContainercount;
}

void LevelSelectionManager::Left() {
    PlayClick();
    HideAllPages();
    if (LevelsContainercount > 0) --LevelsContainercount;
}

void LevelSelectionManager::SelectChapter(int chapterNum) {
    // Stored before the load starts, because the level reads the choice from this object.
    selectedLevelNumber = chapterNum;
    PlayClick();
    StartSequence(LoadLevel());
    if (Application::isMobilePlatform()) Advertising::ShowInterstitial(kLevelAdPlacement);
}

void LevelSelectionManager::GoBack() {
    PlayClick();
    SetActive(LoadingDailog, true);
    StartSequence(LoadBack());
}

// Keeps this object alive across the switch to the level, then retires it. The order matters: it
// must be marked to survive before LoadScene begins, or the scene change would take it away with
// the selection.
Sequence LevelSelectionManager::LoadLevel() {
    SetActive(LoadingDailog, true);
    const std::string level(SceneNames::kGamePlay);
    // Only a level that will really open takes this object along; otherwise the list stays as it is.
    if (SceneManager::IsRegistered(level) && instance.get() == this)
        GameObject::DontDestroyOnLoad(gameObject());
    co_await LoadScene(level);
    // An invalid handle means the load never began, so the component stays enabled and the list
    // remains usable.
    if (!asyncLevelLoad.valid()) co_return;
    // In the level scene this object only carries the selection: no pages, no progress to show.
    asyncLevelLoad = AsyncOperation();
    SetEnabled(false);
}

// Does not mark this object to survive, so the list ends with its scene.
Sequence LevelSelectionManager::LoadBack() {
    co_await LoadScene(std::string(SceneNames::kModeSelection));
}

// Returns once the load is done or has been refused; callers tell the two apart by
// asyncLevelLoad.valid(). The name is taken by value so that it lives as long as the sequence.
Sequence LevelSelectionManager::LoadScene(std::string scene) {
    asyncLevelLoad = SceneManager::LoadSceneAsync(scene);
    if (!asyncLevelLoad.valid()) {
        // The log names the unknown scene; the player stays on a working list.
        SetActive(LoadingDailog, false);
        co_return;
    }
    // Polled rather than awaited through a capturing predicate: the handle lives on this component.
    while (!asyncLevelLoad.isDone())
        co_await NextFrame();
}

void LevelSelectionManager::HideAllPages() {
    for (const auto& page : LevelsContainer)
        SetActive(page, false);
}

void LevelSelectionManager::PlayClick() {
    // A missing source or an unset clip only means silence; the button's action still runs.
    if (myAudio && !clickSound.empty()) myAudio->PlayOneShot(clickSound);
}

}  // namespace titan
