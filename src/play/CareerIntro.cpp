/*
 * Runs a mission briefing on the GameManager's objects in stages. TypeMission freezes the time
 * scale and types the text, Confirm sets the scale back to 1 and clears the briefing, and
 * UnlockPowerPanel fills and shows the power panel and stores its key. The class keeps no state of
 * its own; everything lives in the GameManager, its LevelStats and Prefs.
 */
#include "play/CareerIntro.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/ProgressStore.h"
#include "play/GameManager.h"
#include "play/LevelStats.h"

namespace titan {
namespace {

void SetActive(const Ref<GameObject>& o, bool active) {
    if (o) o->SetActive(active);
}

// Gives null for a missing parent or an index out of range, so callers need only one check.
GameObject* ChildOf(const Ref<GameObject>& parent, int index) {
    if (!parent || index < 0 || index >= parent->transform()->childCount()) return nullptr;
    return parent->transform()->GetChild(index)->gameObject();
}

}  // namespace

// Both parameters are taken by value because the coroutine outlives the call and must own them
// across its waits.
Sequence CareerIntro::TypeMission(Ref<GameManager> gm, std::string statement) {
    Time::SetTimeScale(0.0f);
    for (char c : statement) {
        GameManager* g = gm.get();
        // The manager may go away during a wait, so the reference is looked up again after each
        // one.
        if (!g) co_return;
        if (g->levelStatsRef && g->levelStatsRef->MissionStatementtxt)
            g->levelStatsRef->MissionStatementtxt->text += c;
        if (g->instructionSound) g->instructionSound->Play();
        // The time scale is 0 here, so the wait has to run on real time or the typing would stall.
        co_await WaitRealtime(GameManager::kTypingStep);
    }
    co_await WaitRealtime(GameManager::kTypingPause);
    GameManager* g = gm.get();
    if (!g) co_return;
    SetActive(g->okbtn, true);
    if (g->instructionSound) g->instructionSound->Stop();
}

void CareerIntro::Confirm(GameManager& gm) {
    Time::SetTimeScale(1.0f);
    if (gm.myAudio && !gm.Clicksound.empty()) gm.myAudio->PlayOneShot(gm.Clicksound);
    const int n = gm.levelNo;
    if (LevelStats* stats = gm.levelStatsRef.get()) {
        SetActive(stats->EnemyIntroPanel, false);
        // Pages count from 0 and levels from 1, so level 3 hides child 2.
        if (GameObject* page = ChildOf(stats->EnemyIntroPanel, n - 1)) page->SetActive(false);
    }
    if (n < 10) gm.unlockpowerpnlfun();
    SetActive(gm.EnemySpawnercareermode, n != 4 && n != 10);
}

void CareerIntro::UnlockPowerPanel(GameManager& gm) {
    LevelStats* stats = gm.levelStatsRef.get();
    // The panel is held back by valueforunlockpanel being other than 0; the stored key is written
    // below but not read here.
    if (!stats || stats->valueforunlockpanel != 0) return;
    const int n = gm.levelNo;
    // The picture is coloured only if the list has an entry for the level. Testing n >= 1 first
    // keeps a negative index from turning into a huge size_t. The panel is shown either way.
    if (stats->Powerunlockingsp)
        if (auto* picture = stats->Powerunlockingsp->GetComponent<Image>())
            if (n >= 1 && static_cast<size_t>(n - 1) < gm.level1powerunlockimg.size())
                picture->color = gm.level1powerunlockimg[static_cast<size_t>(n - 1)];
    if (stats->textforpowerunlockpnl) stats->textforpowerunlockpnl->text = stats->textforpowerunlocktxt;
    gm.temp = n - 1;
    SetActive(stats->PowerUnlockPnl, true);
    Prefs::SetInt(ProgressStore::PowerKey(n), 1);
}

}  // namespace titan
