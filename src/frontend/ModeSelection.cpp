/*
 * Lets the player pick one of three modes and moves on to the level list, or back to the gun
 * selection. Start opens the earned modes and highlights the last stored choice. Each mode button
 * funnels into ChooseMode, which records the mode in SelectionRecord for the following scenes and
 * in Prefs for the next visit, then starts LoadScene. That sequence keeps its handle in
 * asyncLevelLoad, from which FixedUpdate draws the progress.
 */
#include "frontend/ModeSelection.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/services/Advertising.h"
#include "engine/ui/Button.h"
#include "frontend/ProgressStore.h"
#include "frontend/SceneLoading.h"
#include "frontend/SceneNames.h"
#include "frontend/SelectionRecord.h"

namespace titan {

TITAN_DEFINE_COMPONENT(ModeSelection)

namespace {
constexpr int kModeAdPlacement = 1;
constexpr int kLockChild = 3;
}  // namespace

void ModeSelection::Bind(ClassBinder<ModeSelection>& b) {
    using M = ModeSelection;
    // modeNumber is bound under this class's name but lives in SelectionRecord, so it outlasts
    // this screen. asyncLevelLoad is exposed as the load's progress, not as a yes or no.
    b.StaticField("modeNumber", &SelectionRecord::modeNumber)
        .Field("selectedMode", &M::selectedMode)
        .Field("Highlightsprite", &M::Highlightsprite)
        .Field("Modeunlocked", &M::Modeunlocked)
        .Field("clickSound", &M::clickSound)
        .Field("myAudio", &M::myAudio)
        .Field("LoadingDailog", &M::LoadingDailog)
        .Field("LoadingFiller", &M::LoadingFiller)
        .ReadOnly("asyncLevelLoad", [](const M* m) { return m->asyncLevelLoad.progress(); })
        .Op("CareerMode", &M::CareerMode)
        .Op("CreeperMode", &M::CreeperMode)
        .Op("ScorpianMode", &M::ScorpianMode)
        .Op("GoBack", &M::GoBack);
}

// Only ever unlocks: nothing here locks a button, so the scene has to start with the Creeper and
// Scorpian buttons disabled and their locks visible. Entry 0 is Creeper and entry 1 is Scorpian,
// as Career has no entry.
void ModeSelection::Start() {
    selectedMode = ProgressStore::ModeSelected();
    HideHighlights();
    // The keys themselves, not the completion count: "lv10" alone opens Creeper mode.
    if (ProgressStore::IsModeAvailable(ProgressStore::kCreeperMode)) Unlock(0);
    if (ProgressStore::IsModeAvailable(ProgressStore::kScorpianMode)) Unlock(1);
    ShowHighlight(selectedMode);
    myAudio = Ref<AudioSource>(GetComponent<AudioSource>());
}

void ModeSelection::FixedUpdate() {
    if (asyncLevelLoad.valid()) SceneLoading::ShowProgress(asyncLevelLoad, LoadingFiller.get());
}

void ModeSelection::CareerMode() {
    ChooseMode(ProgressStore::kCareerMode);
}
void ModeSelection::CreeperMode() {
    ChooseMode(ProgressStore::kCreeperMode);
}
void ModeSelection::ScorpianMode() {
    ChooseMode(ProgressStore::kScorpianMode);
}

// modeNumber is set before the load starts, so the level list finds the new mode when it opens.
// The lock is not looked at here; a locked mode is kept out by its button not being interactable.
void ModeSelection::ChooseMode(int mode) {
    SelectionRecord::modeNumber = mode;
    PlayClick();
    HideHighlights();
    Prefs::SetInt(ProgressStore::kModeSelected, mode);
    ShowHighlight(mode);
    if (LoadingDailog) LoadingDailog->SetActive(true);
    StartSequence(LoadScene(std::string(SceneNames::kLevelSelection)));
    Advertising::ShowInterstitial(kModeAdPlacement);
}

void ModeSelection::GoBack() {
    PlayClick();
    if (LoadingDailog) LoadingDailog->SetActive(true);
    StartSequence(LoadScene(std::string(SceneNames::kGunSelection)));
}

// The name is taken by value so the sequence owns its copy; the caller's temporary is gone once
// StartSequence returns. The handle goes straight into the member, which lets FixedUpdate show
// progress while this loop waits frame by frame.
Sequence ModeSelection::LoadScene(std::string scene) {
    asyncLevelLoad = SceneManager::LoadSceneAsync(scene);
    if (!asyncLevelLoad.valid()) {
        // The log names the unknown scene; take the dialog down so the screen still works.
        if (LoadingDailog) LoadingDailog->SetActive(false);
        co_return;
    }
    while (!asyncLevelLoad.isDone())
        co_await NextFrame();
}

void ModeSelection::HideHighlights() {
    for (auto& h : Highlightsprite)
        if (h) h->SetActive(false);
}

// Modes count from 1 and entries from 0, so mode 3 lights entry 2. With three highlights, mode 0
// or mode 4 lights nothing and logs a warning, which covers a stored choice out of range.
void ModeSelection::ShowHighlight(int mode) {
    if (mode < 1 || static_cast<size_t>(mode - 1) >= Highlightsprite.size()) {
        Log::Warning("ModeSelection: no highlight for mode " + std::to_string(mode));
        return;
    }
    if (const auto& h = Highlightsprite[static_cast<size_t>(mode - 1)]) h->SetActive(true);
}

// A missing entry is skipped quietly. The button and its lock picture are handled separately, so
// an object without a Button component still loses its lock.
void ModeSelection::Unlock(size_t entry) {
    if (entry >= Modeunlocked.size() || !Modeunlocked[entry]) return;
    GameObject* button = Modeunlocked[entry].get();
    if (auto* b = button->GetComponent<Button>()) b->interactable = true;
    if (Transform* lock = button->transform()->GetChild(kLockChild)) lock->gameObject()->SetActive(false);
}

void ModeSelection::PlayClick() {
    if (myAudio && !clickSound.empty()) myAudio->PlayOneShot(clickSound);
}

}  // namespace titan
