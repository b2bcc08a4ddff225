#include "content/BootScene.h"

#include "content/UiKit.h"
#include "content/UiTheme.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneBuild.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "frontend/StartNextSceneLogo.h"

namespace titan {
namespace {

// The emblem: a stylised robot head made of rounded panels.
void Emblem(GameObject* parent) {
    GameObject* e = UiKit::Node(parent, "Emblem", UiPlace::Center({0, 190}, {320, 320}));
    UiKit::Panel(e, "Ring", UiPlace::Fill(), UiTheme::kAccent, 160.0f);
    UiKit::Panel(e, "Face", UiPlace::Fill(18.0f), UiTheme::kBackdrop, 142.0f);
    UiKit::Panel(e, "Visor", UiPlace::Center({0, 20}, {200, 56}), UiTheme::kAccent, 28.0f);
    UiKit::Panel(e, "EyeLeft", UiPlace::Center({-50, 20}, {36, 24}), Color(1.0f, 1.0f, 0.85f, 1.0f), 12.0f);
    UiKit::Panel(e, "EyeRight", UiPlace::Center({50, 20}, {36, 24}), Color(1.0f, 1.0f, 0.85f, 1.0f), 12.0f);
    UiKit::Panel(e, "Jaw", UiPlace::Center({0, -70}, {150, 26}), UiTheme::kPanelLight, 13.0f);
    UiKit::Panel(e, "Antenna", UiPlace::Center({0, 150}, {14, 60}), UiTheme::kAccent, 7.0f);
}

}  // namespace

void BootScene::Build(SceneBuild& build) {
    Scene& scene = build.scene();
    GameObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = UiTheme::kBackdrop;

    GameObject* canvas = UiKit::MakeCanvas(scene, "Canvas");
    UiKit::Panel(canvas, "Backdrop", UiPlace::Fill(), UiTheme::kBackdrop);
    UiKit::Panel(canvas, "Skyline", UiPlace::Bottom(260), Color(0.07f, 0.10f, 0.17f, 1.0f));
    Emblem(canvas);
    UiKit::Label(canvas, "Logo", "TITAN STREETS", UiPlace::Center({0, -60}, {1600, 150}), 120.0f, UiTheme::kText,
                 TextAnchor::MiddleCenter, true);
    UiKit::Label(canvas, "Tagline", "Command the giant. Own the city.", UiPlace::Center({0, -150}, {1400, 60}),
                 UiTheme::kBodySize, UiTheme::kAccent);
    UiKit::Label(canvas, "Studio", "A small studio production", UiPlace::At({0.5f, 0.0f}, {0, 60}, {1000, 40}),
                 UiTheme::kSmallSize, UiTheme::kTextMuted);

    scene.CreateObject("SceneLogo")->AddComponent<StartNextSceneLogo>();
}

}  // namespace titan
