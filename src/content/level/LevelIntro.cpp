/*
 * Sets up the level intro while a level is built and runs it when the mission is confirmed. Build
 * leaves the intro camera and the skip canvas switched off and stores both on the GameManager;
 * where Plays allows, it also hooks Begin to the OK button. Begin finds those objects again
 * through GameManager::instance, so Build must have filled them in first.
 */
#include "content/level/LevelIntro.h"

#include "content/UiKit.h"
#include "content/UiTheme.h"
#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "play/GameManager.h"
#include "play/KillGoals.h"
#include "play/SkipBtn.h"
#include "play/UIManager.h"

namespace titan {

TITAN_DEFINE_COMPONENT(LevelIntro)

namespace {
void SetActive(const Ref<GameObject>& o, bool active) {
    if (o) o->SetActive(active);
}
}  // namespace

void LevelIntro::Bind(ClassBinder<LevelIntro>& b) {
    // Build passes this same string to the OK button, so the two must change together.
    b.Op("Begin", &LevelIntro::Begin);
}

bool LevelIntro::Plays(int mode, int level) {
    return mode == KillGoals::kCareerMode && level >= kFirstLevel && level <= kLastLevel;
}

void LevelIntro::Build(Scene& scene, GameManager& gm, UIManager& ui, int mode, int level) {
    GameObject* cam = scene.CreateObject("IntroCamera");
    auto* camera = cam->AddComponent<Camera>();
    camera->farClipPlane = 1500.0f;
    camera->nearClipPlane = 0.5f;
    camera->depth = 1.0f;
    cam->SetActive(false);
    gm.instantiatedcamera = Ref<GameObject>(cam);

    GameObject* canvas = UiKit::MakeCanvas(scene, "CanvasforskipBtn", 25);
    Button* skip = UiKit::MakeButton(
        canvas, "SkipBtn", "SKIP", UiPlace::At({1.0f, 0.0f}, {-60, 60}, {260, 100}), UiTheme::kAccent, 40.0f);
    skip->AddCall(skip->gameObject()->AddComponent<SkipBtn>(), "skipbtn");
    canvas->SetActive(false);
    gm.CanvasforskipBtn = Ref<GameObject>(canvas);
    // The skip brings back the landing panel itself, not the whole HUD canvas it sits beside.
    gm.LandinginsCanvas = ui.landingInstrutionPanel;

    // Without an OK button nothing would call Begin, so no component is added; the camera and
    // canvas above exist either way.
    if (!Plays(mode, level) || !gm.okbtn) return;
    auto* intro = gm.gameObject()->AddComponent<LevelIntro>();
    if (auto* ok = gm.okbtn->GetComponent<Button>()) ok->AddCall(intro, "Begin");
}

void LevelIntro::Begin() {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    if (UIManager* ui = UIManager::instance.get()) SetActive(ui->landingInstrutionPanel, false);
    SetActive(gm->CF2Canvas1, false);
    SetActive(gm->AIObj, false);
    SetActive(gm->MaineCamera, false);
    SetActive(gm->instantiatedcamera, true);
    SetActive(gm->CanvasforskipBtn, true);
    // The first sequence starts at once and the rest are queued by method name. At 3 s a station,
    // starts at 6, 15 and 21 leave time for two, three and two stations.
    gm->st1camerapos1();
    gm->Invoke("st2camerapos2", kSt2At);
    gm->Invoke("st3camerapos3", kSt3At);
    gm->Invoke("st4camerapos4", kSt4At);
}

}  // namespace titan
