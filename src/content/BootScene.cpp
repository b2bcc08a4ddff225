/*
 * Builds the splash screen from code, with no image assets of its own: a camera, then a canvas
 * filled from back to front with backdrop, skyline, emblem and text. After the visuals come the
 * object that leads on to the next scene, the objects that outlive this one, and the notice
 * banner. The emblem and skyline are plain rounded panels placed by fixed numbers, so the picture
 * is the same on each start.
 */
#include "content/BootScene.h"

#include "content/NoticeBanner.h"
#include "content/PersistentObjects.h"
#include "content/UiKit.h"
#include "content/UiTheme.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneBuild.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "frontend/StartNextSceneLogo.h"

namespace titan {
namespace {

constexpr float kBootBannerTop = 24.0f;  // no top bar here; above the emblem

// The emblem: a stylised robot head made of rounded panels.
void Emblem(GameObject* parent) {
    GameObject* e = UiKit::Node(parent, "Emblem", UiPlace::Center({0, 190}, {320, 320}));
    // Full 320 square with a corner radius of 160, which makes it a disc. The face on top is inset
    // by 18, so it is 284 wide and needs half of that, 142, to stay round; what shows between them
    // is an 18-unit ring. Change the size or the inset and both radii must follow.
    UiKit::Panel(e, "Ring", UiPlace::Fill(), UiTheme::kAccent, 160.0f);
    UiKit::Panel(e, "Face", UiPlace::Fill(18.0f), UiTheme::kBackdrop, 142.0f);
    UiKit::Panel(e, "Visor", UiPlace::Center({0, 20}, {200, 56}), UiTheme::kAccent, 28.0f);
    UiKit::Panel(e, "EyeLeft", UiPlace::Center({-50, 20}, {36, 24}), Color(1.0f, 1.0f, 0.85f, 1.0f), 12.0f);
    UiKit::Panel(e, "EyeRight", UiPlace::Center({50, 20}, {36, 24}), Color(1.0f, 1.0f, 0.85f, 1.0f), 12.0f);
    UiKit::Panel(e, "Jaw", UiPlace::Center({0, -70}, {150, 26}), UiTheme::kPanelLight, 13.0f);
    // Spans 120 to 180 above the centre, so its top 20 units stand out over the ring's edge at
    // 160.
    UiKit::Panel(e, "Antenna", UiPlace::Center({0, 150}, {14, 60}), UiTheme::kAccent, 7.0f);
}

// A night skyline along the bottom: towers of varied heights with a few lit windows.
void Skyline(GameObject* parent) {
    GameObject* city = UiKit::Node(parent, "Skyline", UiPlace::Bottom(420));
    // The loop and the width below both count on exactly sixteen heights; with fewer, the loop
    // would read past the end.
    const float heights[] = {220, 330, 180, 400, 260, 150, 360, 240, 300, 200, 380, 170, 280, 340, 210, 260};
    const float width = 1920.0f / 16.0f;
    for (int i = 0; i < 16; ++i) {
        float h = heights[i];
        // Centre of the tower's own 120-wide slot, measured from the middle of a 1920-wide canvas:
        // tower 0 lands at -900 and tower 15 at 900. Each tower is drawn 10 narrower than its
        // slot, which leaves a gap.
        float x = -960.0f + width * (static_cast<float>(i) + 0.5f);
        Color tone = i % 2 ? Color(0.08f, 0.11f, 0.19f, 1.0f) : Color(0.06f, 0.09f, 0.15f, 1.0f);
        GameObject* tower =
            UiKit::Panel(city, "Tower", UiPlace::At({0.5f, 0.0f}, {x, 0}, {width - 10.0f, h}), tone)
                ->gameObject();
        // With the pivot at the foot, y = 0 is the tower's base and its height grows upward from
        // the bottom edge.
        tower->GetComponent<RectTransform>()->pivot = {0.5f, 0.0f};
        for (int w = 0; w < 3; ++w) {
            // A fixed pattern, not a random one. For tower 0 the terms are 0, 3 and 6, so its top
            // window is dark and the lower two are lit.
            if ((i * 7 + w * 3) % 4 == 0) continue;  // some windows dark
            float wy = h - 50.0f - static_cast<float>(w) * 70.0f;
            // Windows go downward from the roof, so once one is too close to the ground the rest
            // would be too. A 150-high tower has room at 100 and 30 and stops at -40.
            if (wy < 30.0f) break;
            UiKit::Panel(tower, "Window", UiPlace::At({0.5f, 0.0f}, {(w % 2 ? 18.0f : -18.0f), wy}, {22, 30}),
                         Color(1.0f, 0.78f, 0.35f, 0.55f));
        }
    }
}

}  // namespace

void BootScene::Build(SceneBuild& build) {
    Scene& scene = build.scene();
    GameObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    // The camera clears to the same colour as the backdrop panel, so anything the canvas leaves
    // uncovered does not stand out.
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = UiTheme::kBackdrop;

    GameObject* canvas = UiKit::MakeCanvas(scene, "Canvas");
    UiKit::Panel(canvas, "Backdrop", UiPlace::Fill(), UiTheme::kBackdrop);
    Skyline(canvas);
    Emblem(canvas);
    UiKit::Label(canvas, "Logo", "TITAN STREETS", UiPlace::Center({0, -60}, {1600, 150}), 120.0f,
                 UiTheme::kText, TextAnchor::MiddleCenter, true);
    UiKit::Label(canvas, "Tagline", "Command the giant. Own the city.",
                 UiPlace::Center({0, -150}, {1400, 60}), UiTheme::kBodySize, UiTheme::kAccent);
    UiKit::Label(canvas, "Studio", "A small studio production",
                 UiPlace::At({0.5f, 1.0f}, {0, -60}, {1000, 40}), UiTheme::kSmallSize, UiTheme::kTextMuted);

    scene.CreateObject("SceneLogo")->AddComponent<StartNextSceneLogo>();
    // The weapon holder and the reminders live from the first scene on, so leaving the app from
    // any screen schedules the reminders.
    PersistentObjects::Ensure(scene);
    NoticeBanner::Build(scene, kBootBannerTop);
}

}  // namespace titan
