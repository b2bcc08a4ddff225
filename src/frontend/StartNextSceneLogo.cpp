/*
 * Picks the scene that follows the splash from the saved profile flag and loads it after
 * mPlaySceneInSeconds, through one of two sequences begun in Start.
 */
#include "frontend/StartNextSceneLogo.h"

#include "engine/core/ClassBinder.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "frontend/ProgressStore.h"
#include "frontend/SceneNames.h"
#include "frontend/SelectionRecord.h"

namespace titan {

TITAN_DEFINE_COMPONENT(StartNextSceneLogo)

void StartNextSceneLogo::Bind(ClassBinder<StartNextSceneLogo>& b) {
    b.Field("checkforfirsttime", &StartNextSceneLogo::checkforfirsttime)
        .Field("mPlaySceneInSeconds", &StartNextSceneLogo::mPlaySceneInSeconds)
        .Field("mNextScene", &StartNextSceneLogo::mNextScene);
}

void StartNextSceneLogo::Start() {
    // Exactly 1 goes to the menu; anything else has not made a profile yet.
    checkforfirsttime = ProgressStore::IsOwned(ProgressStore::kCheckForFirstTime) ? 1 : 0;
    if (checkforfirsttime == 1)
        StartSequence(GoToMenu());
    else
        StartSequence(GoToProfile());
}

Sequence StartNextSceneLogo::GoToMenu() {
    // Cleared before the wait, so it is already 0 when the menu scene loads and the menu does not
    // open on the robot panel.
    SelectionRecord::checkfromgunselection = 0;
    co_await Wait(mPlaySceneInSeconds);
    SceneManager::LoadScene(SceneNames::kMenu);
}

Sequence StartNextSceneLogo::GoToProfile() {
    co_await Wait(mPlaySceneInSeconds);
    SceneManager::LoadScene(SceneNames::kProfile);
}

}  // namespace titan
