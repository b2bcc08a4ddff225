/*
 * Builds the level list for the mode held in SelectionRecord::modeNumber, which picks the title,
 * the tint and the completion count. Build creates the LevelSelectionManager before the canvas,
 * because the buttons bind their clicks to it and LevelSlot appends the highlight rings, lock
 * covers and pages to its lists. Those lists are positional, so slots and pages have to be made in
 * rising order. Pages and rings start hidden while the covers start in place, and the manager
 * holds the references through which they can be switched.
 */
#include "content/LevelSelectionScene.h"

#include <string>

#include "content/ModeSelectionScene.h"
#include "content/NoticeBanner.h"
#include "content/PersistentObjects.h"
#include "content/UiKit.h"
#include "content/UiTheme.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneBuild.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "frontend/ItweeEffectGenerator.h"
#include "frontend/LevelSelectionManager.h"
#include "frontend/ProgressStore.h"
#include "frontend/SelectionRecord.h"

namespace titan {
namespace {

using L = LevelSelectionManager;

// The steps leave room for the ring, which is 28 larger than the button: 248 wide, or 260.4 at the
// 1.05 peak of its pulse, still under the 262 column step. Enlarging the button or the pulse means
// widening the steps too.
constexpr Vector2 kButtonSize{220.0f, 200.0f};
constexpr float kColumnStep = 262.0f;
constexpr float kRowStep = 250.0f;
constexpr Color kCover{0.24f, 0.26f, 0.32f, 1.0f};  // opaque: nothing of the button shows through

struct ModeTheme {
    const char* title;
    Color tint;
};

// The career look doubles as the default, so an unknown mode number still yields a usable title
// and tint.
ModeTheme ThemeOf(int mode) {
    switch (mode) {
        case ProgressStore::kCreeperMode:
            return {"CREEPER MODE", Color(0.30f, 0.85f, 0.45f, 1.0f)};
        case ProgressStore::kScorpianMode:
            return {"SCORPIAN MODE", Color(0.85f, 0.25f, 0.30f, 1.0f)};
        default:
            return {"CAREER MODE", UiTheme::kAccent};
    }
}

// Darkens the colour channels only and keeps alpha, so a shaded button stays as opaque as its
// tint.
Color Shade(const Color& c, float f) {
    return Color(c.r * f, c.g * f, c.b * f, c.a);
}

// One level: the highlight ring behind, the button, and the cover that hides it until unlocked.
void LevelSlot(GameObject* page, L* list, int level, Vector2 at, const Color& tint) {
    const std::string n = std::to_string(level);
    // Made before the button so that it lies behind it, showing 14 units on each side.
    Image* ring = UiKit::Panel(page, "Highlight" + n, UiPlace::Center(at, kButtonSize + Vector2(28.0f)),
                               UiTheme::kHighlight, UiTheme::kCorner + 10.0f);
    ring->raycastTarget = false;
    auto* pulse = ring->gameObject()->AddComponent<ItweeEffectGenerator>();
    pulse->effectType1 = ItweeEffectGenerator::kScale;
    pulse->scaleVector_x = pulse->scaleVector_y = 1.05f;
    pulse->time_ = 0.6f;
    pulse->looptype = 2;
    pulse->easeType = 15;
    ring->gameObject()->SetActive(false);
    // One ring is stored per level, so level n sits at index n - 1 here, while the covers below
    // are offset by one more.
    list->HighlightSprite.emplace_back(ring->gameObject());

    Button* button =
        UiKit::MakeButton(page, "Level" + n, "", UiPlace::Center(at, kButtonSize), Shade(tint, 0.55f));
    // The handler is named by text, so the compiler will not notice if SelectChapter is renamed.
    button->AddCall(list, "SelectChapter", level);
    GameObject* face = button->gameObject();
    UiKit::Panel(face, "Shine", UiPlace::Top(70), Color(1.0f, 1.0f, 1.0f, 0.10f), UiTheme::kCorner)
        ->raycastTarget = false;
    UiKit::Label(face, "Text", n, UiPlace::Center({0, 12}, {200, 110}), 80.0f, UiTheme::kText,
                 TextAnchor::MiddleCenter, true);
    UiKit::Label(face, "Caption", "LEVEL", UiPlace::At({0.5f, 0.0f}, {0, 30}, {200, 36}), UiTheme::kSmallSize,
                 Color(1.0f, 1.0f, 1.0f, 0.75f), TextAnchor::MiddleCenter, true);

    if (level == 1) return;  // always open
    Image* cover = UiKit::Panel(page, "Lock" + n, UiPlace::Center(at, kButtonSize), kCover, UiTheme::kCorner);
    GameObject* c = cover->gameObject();
    // The padlock is stacked from plain panels, and the holes are patches in the cover's own
    // colour. The shackle is a disc of radius 35 spanning y -5 to 65, the 40 wide patch leaves a
    // 15 thick loop, and the body, drawn last, hides everything below y 22. Changing the cover
    // colour elsewhere would make the patches visible.
    UiKit::Panel(c, "Shackle", UiPlace::Center({0, 30}, {70, 70}), UiTheme::kTextMuted, 35.0f)
        ->raycastTarget = false;
    UiKit::Panel(c, "ShackleHole", UiPlace::Center({0, 26}, {40, 50}), kCover, 20.0f)->raycastTarget = false;
    UiKit::Panel(c, "LockBody", UiPlace::Center({0, -14}, {100, 72}), UiTheme::kTextMuted, 14.0f)
        ->raycastTarget = false;
    UiKit::Panel(c, "KeyHole", UiPlace::Center({0, -10}, {18, 18}), kCover, 9.0f)->raycastTarget = false;
    UiKit::Label(c, "Number", n, UiPlace::At({0.5f, 0.0f}, {0, 26}, {200, 36}), UiTheme::kSmallSize,
                 UiTheme::kTextMuted, TextAnchor::MiddleCenter, true);
    // Level 1 returned above without a cover, so level n is at index n - 2: level 2 is entry 0 and
    // level 11 is entry 9.
    list->levelbtns.emplace_back(c);
}

}  // namespace

void LevelSelectionScene::Build(SceneBuild& build) {
    Scene& scene = build.scene();
    PersistentObjects::Ensure(scene);
    ModeSelectionScene::EnsureMenuSounds();
    // Opened on its own (a screenshot, a test run) the list has no mode yet; show the career list
    // rather than an empty one.
    if (ProgressStore::CompletionPrefix(SelectionRecord::modeNumber).empty())
        SelectionRecord::modeNumber = ProgressStore::kCareerMode;
    // Read only after the fallback above, since the theme and the completed count both depend on a
    // valid mode. The fallback also writes the shared record, so the career choice outlasts this
    // scene.
    const int mode = SelectionRecord::modeNumber;
    const ModeTheme theme = ThemeOf(mode);

    GameObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = UiTheme::kBackdrop;

    GameObject* controller = scene.CreateObject("LevelSelectionManager");
    controller->AddComponent<AudioSource>()->playOnAwake = false;
    auto* list = controller->AddComponent<L>();

    GameObject* canvas = UiKit::MakeCanvas(scene, "Canvas");
    ModeSelectionScene::Backdrop(canvas);

    UiKit::Panel(canvas, "TopBar", UiPlace::Top(130), UiTheme::kPanel);
    UiKit::Panel(canvas, "TopBarEdge", UiPlace{{0.0f, 1.0f}, {1.0f, 1.0f}, {0, -130}, {0, 6}, {0.5f, 1.0f}},
                 theme.tint);
    UiKit::Label(canvas, "Title", theme.title, UiPlace::At({0.5f, 1.0f}, {0, -15}, {900, 100}), 64.0f,
                 theme.tint, TextAnchor::MiddleCenter, true);
    Button* back =
        UiKit::MakeButton(canvas, "BackButton", "BACK", UiPlace::At({0.0f, 1.0f}, {30, -20}, {200, 90}),
                          UiTheme::kSecondary, 36.0f);
    back->AddCall(list, "GoBack");
    const int done = ProgressStore::CompletedCount(mode);
    Image* progress = UiKit::Panel(canvas, "Progress", UiPlace::At({1.0f, 1.0f}, {-30, -25}, {330, 80}),
                                   UiTheme::kPanelLight, 40.0f);
    UiKit::Panel(progress->gameObject(), "Star", UiPlace::At({0.0f, 0.5f}, {14, 0}, {52, 52}), UiTheme::kCoin,
                 26.0f);
    UiKit::Label(progress->gameObject(), "Completed", std::to_string(done) + " / 100",
                 UiPlace::At({1.0f, 0.5f}, {-24, 0}, {240, 60}), UiTheme::kBodySize, UiTheme::kCoin,
                 TextAnchor::MiddleRight, true);

    GameObject* board = UiKit::Node(canvas, "Board", UiPlace::Center({0, -10}, {1400, 660}));
    for (int p = 0; p < L::kPageCount; ++p) {
        GameObject* page = UiKit::Node(board, "Page" + std::to_string(p + 1), UiPlace::Fill());
        const int first = p * L::kLevelsPerPage + 1;
        UiKit::Label(page, "Range", "LEVELS " + std::to_string(first) + " - " + std::to_string(first + 9),
                     UiPlace::At({0.5f, 1.0f}, {0, -10}, {800, 60}), UiTheme::kHeadingSize, UiTheme::kText,
                     TextAnchor::MiddleCenter, true);
        for (int i = 0; i < L::kLevelsPerPage; ++i) {
            // Two rows of five around the board's centre: i = 0 gives x -524, y 85, and i = 9
            // gives x 524, y -165. The 5 here and the + 9 in the range label assume ten levels per
            // page.
            const float x = (static_cast<float>(i % 5) - 2.0f) * kColumnStep;
            const float y = (i < 5 ? 0.5f : -0.5f) * kRowStep - 40.0f;
            LevelSlot(page, list, first + i, {x, y}, theme.tint);
        }
        // Page dots along the bottom, the current one lit.
        GameObject* dots = UiKit::Node(page, "Dots", UiPlace::At({0.5f, 0.0f}, {0, 10}, {400, 30}));
        for (int d = 0; d < L::kPageCount; ++d) {
            const bool here = d == p;
            // The 4.5 centres exactly ten dots, running from x -162 to 162, so a different page
            // count needs a new offset.
            UiKit::Panel(dots, "Dot" + std::to_string(d + 1),
                         UiPlace::Center({(static_cast<float>(d) - 4.5f) * 36.0f, 0},
                                         here ? Vector2(26.0f) : Vector2(16.0f)),
                         here ? theme.tint : Color(1.0f, 1.0f, 1.0f, 0.3f), here ? 13.0f : 8.0f)
                ->raycastTarget = false;
        }
        // Hidden once filled; LevelsContainer keeps page order, with entry 0 holding levels 1 to
        // 10.
        page->SetActive(false);
        list->LevelsContainer.emplace_back(page);
    }

    Button* left = UiKit::MakeButton(canvas, "LeftArrow", "<", UiPlace::Center({-735, -40}, {110, 150}),
                                     UiTheme::kSecondary, 90.0f);
    left->AddCall(list, "Left");
    Button* right = UiKit::MakeButton(canvas, "RightArrow", ">", UiPlace::Center({735, -40}, {110, 150}),
                                      UiTheme::kSecondary, 90.0f);
    right->AddCall(list, "Right");

    // Created after the pages and arrows so that it draws over them.
    auto dialog = UiKit::MakeLoadingDialog(canvas);
    list->LoadingDailog = Ref<GameObject>(dialog.dialog);
    list->LoadingFiller = Ref<GameObject>(dialog.filler);
    // Over the title: below the bar the card would half hide the page heading.
    NoticeBanner::Build(scene, 20.0f);
}

}  // namespace titan
