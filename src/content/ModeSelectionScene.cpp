/*
 * Builds the mode selection screen in code: a camera, a controller object, a canvas with backdrop
 * and title bar, one card per entry of kModes, then the loading dialog and the notice banner.
 * Build creates the ModeSelection component before any widget, because the buttons call into it
 * and the cards hand it their highlights and locks. The helpers in the anonymous namespace only
 * draw, with panels parented to the object they are given. Creation order doubles as drawing
 * order, later siblings on top, so moving a call can hide a part.
 */
#include "content/ModeSelectionScene.h"

#include <array>
#include <string>

#include "content/NoticeBanner.h"
#include "content/PersistentObjects.h"
#include "content/UiKit.h"
#include "content/UiTheme.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneBuild.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "frontend/ItweeEffectGenerator.h"
#include "frontend/ItweeEffectGenerator1.h"
#include "frontend/ModeSelection.h"

namespace titan {
namespace {

// One card's fixed data. The name prefixes the slot object's name, and operation names the
// ModeSelection call the card's button makes, so a change there must be matched in that component.
struct ModeLook {
    const char* name;
    const char* title;
    const char* caption;
    const char* lockHint;
    Color tint;
    const char* operation;
};

// Order matters: the index sets a card's position, its pop delay, which emblem it gets and whether
// it is lockable, and the lists handed to ModeSelection follow it too. Career's lock hint is empty
// because index 0 gets no veil.
constexpr std::array<ModeLook, 3> kModes = {{
    {"Career", "CAREER", "Missions against soldiers and walking robots", "", Color(1.0f, 0.62f, 0.10f, 1.0f),
     "CareerMode"},
    {"Creeper", "CREEPER", "Hunt droid swarms before the clock runs out", "Win Career level 10",
     Color(0.30f, 0.85f, 0.45f, 1.0f), "CreeperMode"},
    {"Scorpian", "SCORPIAN", "Sting your way through waves for points", "Win Career level 20",
     Color(0.85f, 0.25f, 0.30f, 1.0f), "ScorpianMode"},
}};

// With a spacing of 500 and a width of 440, neighbouring cards are 60 apart; three of them span
// 1440 and fit the 1500 wide row.
constexpr Vector2 kCardSize{440.0f, 600.0f};
constexpr float kCardSpacing = 500.0f;

// Scales the colour channels without clamping and leaves alpha alone, so a darkened tint stays as
// opaque as before: Career's tint at 0.28 becomes (0.28, 0.17, 0.03, 1).
Color Shade(const Color& c, float f) {
    return Color(c.r * f, c.g * f, c.b * f, c.a);
}

// Each mode's emblem, drawn from rounded panels inside the card's art frame.
void CareerArt(GameObject* art, const Color& tint) {
    // Positions are offsets from the centre of the 392 by 300 art frame. The head comes first
    // because visor, eyes and jaw are laid over it.
    UiKit::Panel(art, "Head", UiPlace::Center({0, 10}, {170, 150}), Color(0.78f, 0.80f, 0.86f, 1.0f), 40.0f);
    UiKit::Panel(art, "Visor", UiPlace::Center({0, 22}, {130, 40}), tint, 20.0f);
    UiKit::Panel(art, "EyeL", UiPlace::Center({-32, 22}, {26, 18}), Color(1.0f, 1.0f, 0.85f, 1.0f), 9.0f);
    UiKit::Panel(art, "EyeR", UiPlace::Center({32, 22}, {26, 18}), Color(1.0f, 1.0f, 0.85f, 1.0f), 9.0f);
    UiKit::Panel(art, "Jaw", UiPlace::Center({0, -40}, {100, 20}), Color(0.30f, 0.33f, 0.40f, 1.0f), 10.0f);
    UiKit::Panel(art, "ShoulderL", UiPlace::Center({-120, -75}, {70, 50}), Shade(tint, 0.8f), 18.0f);
    UiKit::Panel(art, "ShoulderR", UiPlace::Center({120, -75}, {70, 50}), Shade(tint, 0.8f), 18.0f);
    UiKit::Panel(art, "Antenna", UiPlace::Center({0, 105}, {12, 44}), tint, 6.0f);
}

void CreeperArt(GameObject* art, const Color& tint) {
    for (int i = 0; i < 3; ++i) {
        // Gives heights -70, -30 and 10. Each leg reaches from 60 to 150 off centre, and the body,
        // drawn afterwards, covers the inner ends so that they look attached.
        const float y = -70.0f + 40.0f * static_cast<float>(i);
        UiKit::Panel(art, "LegL" + std::to_string(i), UiPlace::Center({-105, y}, {90, 14}), Shade(tint, 0.6f),
                     7.0f);
        UiKit::Panel(art, "LegR" + std::to_string(i), UiPlace::Center({105, y}, {90, 14}), Shade(tint, 0.6f),
                     7.0f);
    }
    UiKit::Panel(art, "Body", UiPlace::Center({0, -30}, {170, 120}), Color(0.22f, 0.26f, 0.30f, 1.0f), 60.0f);
    UiKit::Panel(art, "Eye", UiPlace::Center({0, -20}, {70, 70}), tint, 35.0f);
    UiKit::Panel(art, "Pupil", UiPlace::Center({0, -20}, {26, 26}), Color(0.05f, 0.08f, 0.06f, 1.0f), 13.0f);
    UiKit::Panel(art, "Gun", UiPlace::Center({0, 60}, {24, 60}), Color(0.55f, 0.58f, 0.64f, 1.0f), 8.0f);
}

void ScorpianArt(GameObject* art, const Color& tint) {
    UiKit::Panel(art, "Body", UiPlace::Center({0, -70}, {200, 70}), Shade(tint, 0.75f), 35.0f);
    const Vector2 tail[] = {{70, -30}, {95, 15}, {95, 60}, {70, 95}};
    for (size_t i = 0; i < std::size(tail); ++i)
        UiKit::Panel(art, "Tail" + std::to_string(i), UiPlace::Center(tail[i], {48, 48}), Shade(tint, 0.9f),
                     24.0f);
    UiKit::Panel(art, "Sting", UiPlace::Center({35, 110}, {46, 22}), Color(1.0f, 0.9f, 0.6f, 1.0f), 11.0f);
    UiKit::Panel(art, "ClawL", UiPlace::Center({-125, -30}, {60, 44}), tint, 20.0f);
    UiKit::Panel(art, "ClawR", UiPlace::Center({-70, 5}, {44, 36}), tint, 16.0f);
    UiKit::Panel(art, "Eyes", UiPlace::Center({-55, -55}, {40, 14}), Color(1.0f, 0.95f, 0.4f, 1.0f), 7.0f);
}

// The closed padlock on a veil over the whole card; child 3 of a lockable card, so the screen can
// lift it. The mode's name stays readable on the veil, so the player sees what is waiting.
void LockVeil(GameObject* card, const ModeLook& look) {
    GameObject* veil =
        UiKit::Panel(card, "Lock", UiPlace::Fill(), Color(0.07f, 0.08f, 0.13f, 1.0f), UiTheme::kCorner)
            ->gameObject();
    UiKit::Panel(veil, "Shackle", UiPlace::Center({0, 165}, {110, 110}), UiTheme::kTextMuted, 55.0f);
    // An opaque panel in nearly the veil's colour fakes the opening: 66 inside 110 leaves a band
    // 22 thick at the sides, and the top edges differ by 22 too. The lock body, drawn next, covers
    // the lower end of both.
    UiKit::Panel(veil, "ShackleHole", UiPlace::Center({0, 158}, {66, 80}), Color(0.05f, 0.06f, 0.10f, 1.0f),
                 33.0f);
    UiKit::Panel(veil, "LockBody", UiPlace::Center({0, 90}, {160, 120}), UiTheme::kHighlight, 22.0f);
    UiKit::Panel(veil, "KeyHole", UiPlace::Center({0, 98}, {26, 26}), UiTheme::kAccentDark, 13.0f);
    UiKit::Panel(veil, "KeySlot", UiPlace::Center({0, 75}, {12, 34}), UiTheme::kAccentDark, 6.0f);
    UiKit::Label(veil, "Mode", look.title, UiPlace::Center({0, -50}, {400, 70}), UiTheme::kHeadingSize + 4.0f,
                 Shade(look.tint, 0.75f), TextAnchor::MiddleCenter, true);
    UiKit::Label(veil, "Locked", "LOCKED", UiPlace::Center({0, -125}, {400, 50}), UiTheme::kBodySize,
                 UiTheme::kText, TextAnchor::MiddleCenter, true);
    UiKit::Label(veil, "Hint", look.lockHint, UiPlace::Center({0, -190}, {400, 50}), UiTheme::kSmallSize,
                 UiTheme::kHighlight, TextAnchor::MiddleCenter, true);
}

}  // namespace

// Each name is checked on its own, so repeated calls add nothing, and a clip already registered
// under one of these names stays in use instead of the one made here.
void ModeSelectionScene::EnsureMenuSounds() {
    if (!AudioClips::Has("click"))
        AudioClips::Register(AudioClip::Sweep("click", 1800.0f, 900.0f, 0.05f, Waveform::Sine, 0.45f));
    if (!AudioClips::Has("start"))
        AudioClips::Register(
            AudioClip::Chord("start", {392.0f, 523.25f, 659.25f}, 0.35f, Waveform::Square, 0.22f));
    if (!AudioClips::Has("next"))
        AudioClips::Register(AudioClip::Sweep("next", 600.0f, 1400.0f, 0.12f, Waveform::Saw, 0.25f));
}

// Must run before the canvas gets its other widgets, since the full-size backdrop would otherwise
// cover them.
void ModeSelectionScene::Backdrop(GameObject* canvas) {
    UiKit::Panel(canvas, "Backdrop", UiPlace::Fill(), UiTheme::kBackdrop);
    GameObject* band = UiKit::Node(canvas, "Skyline", UiPlace::Bottom(320));
    const float heights[] = {200, 280, 150, 240, 320, 170, 260, 130, 300, 210, 160, 280, 190, 250, 140, 230};
    const int n = static_cast<int>(std::size(heights));
    for (int i = 0; i < n; ++i) {
        // Centres each tower in its own sixteenth of the width: the first at 0.031, the last at
        // 0.969. Tower width is a fixed 130, so they overlap once the band is narrower than 2080.
        const float x = (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
        UiPlace p{{x, 0.0f}, {x, 0.0f}, {0.0f, 0.0f}, {130.0f, heights[i]}, {0.5f, 0.0f}};
        GameObject* block =
            UiKit::Panel(band, "Block" + std::to_string(i), p, Color(0.09f, 0.12f, 0.20f, 1.0f), 4.0f)
                ->gameObject();
        // A few lit windows per tower.
        for (int w = 0; w < 3; ++w) {
            const float wy = heights[i] - 40.0f - 55.0f * static_cast<float>(w);
            // Windows lower than 30 are dropped, and of three consecutive rows the remainder test
            // removes exactly one, so a tower shows two at most. Tower 0, 200 high, loses row 0
            // and keeps those at 105 and 50.
            if (wy < 30.0f || (i + w) % 3 == 0) continue;
            UiPlace wp{
                {0.5f, 0.0f}, {0.5f, 0.0f}, {(w % 2 ? 25.0f : -25.0f), wy}, {22.0f, 16.0f}, {0.5f, 0.5f}};
            UiKit::Panel(block, "Window" + std::to_string(w), wp, Color(1.0f, 0.80f, 0.40f, 0.55f), 3.0f);
        }
    }
}

void ModeSelectionScene::Build(SceneBuild& build) {
    Scene& scene = build.scene();
    PersistentObjects::Ensure(scene);
    EnsureMenuSounds();

    GameObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = UiTheme::kBackdrop;

    GameObject* controller = scene.CreateObject("ModeSelection");
    auto* audio = controller->AddComponent<AudioSource>();
    audio->playOnAwake = false;
    auto* modes = controller->AddComponent<ModeSelection>();

    GameObject* canvas = UiKit::MakeCanvas(scene, "Canvas");
    Backdrop(canvas);

    UiKit::Panel(canvas, "TopBar", UiPlace::Top(130), UiTheme::kPanel);
    Text* title =
        UiKit::Label(canvas, "Title", "SELECT MODE", UiPlace::At({0.5f, 1.0f}, {0, -15}, {800, 100}), 64.0f,
                     UiTheme::kAccent, TextAnchor::MiddleCenter, true);
    auto* sway = title->gameObject()->AddComponent<ItweeEffectGenerator>();
    sway->effectType1 = ItweeEffectGenerator::kScale;
    sway->scaleVector_x = sway->scaleVector_y = 1.06f;
    sway->time_ = 0.9f;
    sway->looptype = 2;  // breathe back and forth
    sway->easeType = 15;
    Button* back =
        UiKit::MakeButton(canvas, "BackButton", "BACK", UiPlace::At({0.0f, 1.0f}, {30, -20}, {200, 90}),
                          UiTheme::kSecondary, 36.0f);
    back->AddCall(modes, "GoBack");

    UiKit::Label(canvas, "Subtitle", "Choose how you take the city",
                 UiPlace::At({0.5f, 1.0f}, {0, -150}, {1200, 50}), UiTheme::kBodySize, UiTheme::kTextMuted);

    GameObject* row = UiKit::Node(canvas, "Modes", UiPlace::Center({0, -50}, {1500, 700}));
    for (size_t m = 0; m < kModes.size(); ++m) {
        const ModeLook& look = kModes[m];
        const float x = (static_cast<float>(m) - 1.0f) * kCardSpacing;
        // The slot pops in with its highlight and card together.
        GameObject* slot =
            UiKit::Node(row, look.name + std::string("Slot"), UiPlace::Center({x, 0}, kCardSize));
        // The pop starts from nothing. Without the effect below, the whole slot, card included,
        // would stay at zero size and unseen.
        slot->transform()->SetLocalScale(Vector3(0.0f));
        auto* pop = slot->AddComponent<ItweeEffectGenerator1>();
        pop->effectType1 = ItweeEffectGenerator::kScale;
        pop->time_ = 0.3f;
        pop->delay = 0.06f * static_cast<float>(m);
        pop->easeType = 26;  // a little overshoot

        // Made before the card so that it lies behind it, and larger by 14 on each side so that
        // only a rim shows.
        Image* glow = UiKit::Panel(slot, "Highlight", UiPlace::Fill(-14.0f), UiTheme::kHighlight,
                                   UiTheme::kCorner + 12.0f);
        glow->raycastTarget = false;
        UiKit::Label(glow->gameObject(), "LastPlayed", "LAST PLAYED",
                     UiPlace::At({0.5f, 0.0f}, {0, -38}, {400, 40}), UiTheme::kSmallSize, UiTheme::kHighlight,
                     TextAnchor::MiddleCenter, true);
        glow->gameObject()->SetActive(false);
        modes->Highlightsprite.emplace_back(glow->gameObject());

        // Children in this order: the lock must stay child 3.
        Button* card =
            UiKit::MakeButton(slot, "ModeButton", "", UiPlace::Fill(), Color(0.10f, 0.13f, 0.21f, 1.0f));
        card->AddCall(modes, look.operation);
        GameObject* c = card->gameObject();
        GameObject* art = UiKit::Panel(c, "Art", UiPlace::At({0.5f, 1.0f}, {0, -24}, {392, 300}),
                                       Shade(look.tint, 0.28f), UiTheme::kCorner)
                              ->gameObject();
        UiKit::Panel(art, "Floor", UiPlace::Bottom(70), Shade(look.tint, 0.18f), UiTheme::kCorner);
        if (m == 0)
            CareerArt(art, look.tint);
        else if (m == 1)
            CreeperArt(art, look.tint);
        else
            ScorpianArt(art, look.tint);
        Text* name = UiKit::Label(c, "Title", look.title, UiPlace::At({0.5f, 0.0f}, {0, 200}, {400, 70}),
                                  UiTheme::kHeadingSize + 4.0f, look.tint, TextAnchor::MiddleCenter, true);
        // Parented to the title, as the levels line is to the caption, so that the card itself
        // holds art, title and caption ahead of the lock. Another panel put directly on the card
        // before LockVeil would push the lock off index 3.
        UiKit::Panel(name->gameObject(), "Underline", UiPlace::At({0.5f, 0.0f}, {0, -4}, {120, 6}), look.tint,
                     3.0f);
        Text* caption =
            UiKit::Label(c, "Caption", look.caption, UiPlace::At({0.5f, 0.0f}, {0, 90}, {380, 120}),
                         UiTheme::kSmallSize, UiTheme::kText);
        UiKit::Label(caption->gameObject(), "Levels", "100 LEVELS",
                     UiPlace::At({0.5f, 0.0f}, {0, -40}, {380, 40}), UiTheme::kSmallSize, UiTheme::kTextMuted,
                     TextAnchor::MiddleCenter, true);
        // Career is open from the start and is left out of Modeunlocked, so that list is offset by
        // one from Highlightsprite: entry 0 is Creeper and entry 1 Scorpian.
        if (m > 0) {
            LockVeil(c, look);
            // The veil is only a picture; this is what keeps the button from starting the mode.
            card->interactable = false;  // opened by the screen when its career level is won
            modes->Modeunlocked.emplace_back(c);
        }
    }

    // Built after the cards so that it lies above them on this canvas; the banner brings a canvas
    // of its own with its own sorting order.
    auto dialog = UiKit::MakeLoadingDialog(canvas);
    modes->LoadingDailog = Ref<GameObject>(dialog.dialog);
    modes->LoadingFiller = Ref<GameObject>(dialog.filler);
    NoticeBanner::Build(scene);
}

}  // namespace titan
