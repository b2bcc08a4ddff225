/*
 * Works on objects that GameManager owns: Stations calls MoveTo once for each listed station, and
 * Disable swaps the intro camera for the play objects.
 */
#include "play/IntroCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "play/GameManager.h"

namespace titan {
namespace {

void SetActive(const Ref<GameObject>& o, bool active) {
    if (o) o->SetActive(active);
}

}  // namespace

Sequence IntroCamera::Stations(Ref<GameManager> gm, std::vector<int> stations) {
    for (size_t i = 0; i < stations.size(); ++i) {
        // The first station needs no wait: three stations are cut to at 0, 3 and 6 seconds.
        if (i > 0) co_await Wait(GameManager::kStationWait);
        // The manager is looked up again after each wait, since it may be gone by then.
        if (GameManager* g = gm.get()) MoveTo(*g, stations[i]);
    }
}

void IntroCamera::MoveTo(GameManager& gm, int station) {
    if (station < 0 || static_cast<size_t>(station) >= gm.CameraPositions.size()) return;
    const Ref<Transform>& at = gm.CameraPositions[static_cast<size_t>(station)];
    if (!gm.instantiatedcamera || !at) return;
    gm.instantiatedcamera->transform()->SetPositionAndRotation(at->position(), at->rotation());
}

void IntroCamera::Disable(GameManager& gm) {
    SetActive(gm.CanvasforskipBtn, false);
    if (gm.skipbtncount != 1) SetActive(gm.LandinginsCanvas, true);
    SetActive(gm.CF2Canvas1, true);
    SetActive(gm.MaineCamera, true);
    SetActive(gm.instantiatedcamera, false);
    SetActive(gm.AIObj, true);
}

}  // namespace titan
