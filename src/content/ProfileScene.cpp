/*
 * Builds the profile screen in one pass: a camera, a manager object with the PlayerProfile
 * component, then a canvas whose children are made from back to front. Build creates the widgets
 * through UiKit and stores those the profile works with in its fields, while the buttons and the
 * input field get calls back to that component. The PlayerProfile therefore has to exist before
 * any widget is wired to it. Avatar draws its picture in fractions of the width, so one table of
 * looks serves the 96-unit top bar, the 330-unit frame and the 100-unit pick buttons.
 */
#include "content/ProfileScene.h"

#include <memory>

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
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "frontend/PlayerProfile.h"
#include "frontend/ProfileName.h"

namespace titan {
namespace {

// What differs from one avatar to the next. The switches in Avatar handle 0 and 1 by name and
// leave the rest to the default branch, so any other number draws one big eye or ear pods.
struct AvatarLook {
    Color backdrop;
    Color head;
    Color visor;
    int style;  // 0 visor bar, 1 two eyes, 2 one big eye
    int crest;  // 0 antenna, 1 horns, 2 ear pods
};

// A row's position is the picture index that Build passes to Picturebtn, so reordering rows
// changes which face an index stands for. The last two numbers of a row are style and crest.
constexpr AvatarLook kLooks[ProfileScene::kAvatarCount] = {
    {{0.95f, 0.55f, 0.10f, 1.0f}, {0.78f, 0.80f, 0.84f, 1.0f}, {0.10f, 0.85f, 1.00f, 1.0f}, 0, 0},
    {{0.18f, 0.42f, 0.88f, 1.0f}, {0.92f, 0.93f, 0.96f, 1.0f}, {1.00f, 0.30f, 0.25f, 1.0f}, 1, 2},
    {{0.80f, 0.16f, 0.18f, 1.0f}, {0.22f, 0.22f, 0.26f, 1.0f}, {1.00f, 0.85f, 0.20f, 1.0f}, 2, 1},
    {{0.20f, 0.62f, 0.34f, 1.0f}, {0.86f, 0.82f, 0.60f, 1.0f}, {0.15f, 0.20f, 0.25f, 1.0f}, 0, 2},
    {{0.52f, 0.26f, 0.78f, 1.0f}, {0.70f, 0.74f, 0.82f, 1.0f}, {0.40f, 1.00f, 0.60f, 1.0f}, 1, 0},
    {{0.96f, 0.78f, 0.16f, 1.0f}, {0.30f, 0.34f, 0.42f, 1.0f}, {1.00f, 0.45f, 0.10f, 1.0f}, 2, 2},
};

// A place inside an avatar of width s, in fractions of that width.
UiPlace Frac(float s, float x, float y, float w, float h) {
    // Offsets count from the avatar's middle, y upwards: with s = 330 the antenna's y of 0.33 and
    // height of 0.16 become 108.9 and 52.8 units.
    return UiPlace::Center({x * s, y * s}, {w * s, h * s});
}

std::shared_ptr<AudioClip> ClickSound() {
    // Looking the name up first lets a later build of the scene reuse the registered clip instead
    // of synthesising it again.
    if (AudioClips::Has("ProfileClick")) return AudioClips::Get("ProfileClick");
    auto clip = AudioClip::Sweep("ProfileClick", 1900.0f, 1100.0f, 0.05f, Waveform::Sine, 0.45f);
    AudioClips::Register(clip);
    return clip;
}

// The silhouette of a low city along the bottom of the screen, blocks side by side with a few lit
// windows, stretched to any screen width.
void Skyline(GameObject* canvas) {
    GameObject* band = UiKit::Node(canvas, "Skyline", UiPlace::Bottom(300));
    const float heights[] = {180, 260, 140, 220, 300, 160, 240, 120, 280, 200, 150, 260, 190, 230};
    const int n = static_cast<int>(std::size(heights));
    for (int i = 0; i < n; ++i) {
        const float x0 = static_cast<float>(i) / static_cast<float>(n);
        const float x1 = static_cast<float>(i + 1) / static_cast<float>(n);
        // The anchors give each block 1/14 of the band and the size of -8 is added to that span:
        // on a band 1400 units wide a block gets 100 - 8 = 92 units, so the gaps stay 8 wide on
        // any screen.
        UiPlace p{{x0, 0.0f}, {x1, 0.0f}, {0.0f, 0.0f}, {-8.0f, heights[i]}, {0.5f, 0.0f}};
        GameObject* block =
            UiKit::Panel(band, "Block" + std::to_string(i), p, Color(0.07f, 0.10f, 0.16f, 1.0f), 6.0f)
                ->gameObject();
        for (int w = 0; w < 3; ++w) {
            // A fixed pattern rather than random numbers, so the skyline is the same in every
            // build: block 0 lacks window 0, block 1 keeps all three, block 2 lacks window 2.
            if ((i * 7 + w * 3) % 4 == 0) continue;
            // Counted down from the roof: a block 260 high gets its windows at 220, 165 and 110.
            const float y = heights[i] - 40.0f - 55.0f * static_cast<float>(w);
            UiKit::Panel(block, "Window" + std::to_string(w),
                         UiPlace::At({0.5f, 0.0f}, {static_cast<float>((w % 2) * 36 - 18), y}, {22, 16}),
                         Color(1.0f, 0.78f, 0.35f, 0.35f), 3.0f);
        }
    }
}

}  // namespace

GameObject* ProfileScene::Avatar(GameObject* parent, const std::string& name, int index,
                                 const UiPlace& place) {
    // C++ remainders keep the sign of the dividend, so adding the count and reducing again is what
    // wraps negative indices: -1 stays -1, becomes 5 and remains 5, while 7 gives 1.
    const AvatarLook& look = kLooks[((index % kAvatarCount) + kAvatarCount) % kAvatarCount];
    // Every part scales from this width, so the place needs a fixed size. In a place that
    // stretches with its parent, size is only the difference from the anchors' span.
    const float s = place.size.x;
    GameObject* a = UiKit::Panel(parent, name, place, look.backdrop, s * 0.22f)->gameObject();
    UiKit::Panel(a, "Glow", Frac(s, 0.0f, -0.30f, 0.84f, 0.30f), Color(1.0f, 1.0f, 1.0f, 0.10f), s * 0.15f);
    // The crest is made before the head so that the head covers its inner end: the antenna reaches
    // from 0.25 to 0.41, and the head's top edge is at 0.29.
    switch (look.crest) {
        case 0:
            UiKit::Panel(a, "Antenna", Frac(s, 0.0f, 0.33f, 0.05f, 0.16f), look.head, s * 0.02f);
            UiKit::Panel(a, "AntennaTip", Frac(s, 0.0f, 0.41f, 0.10f, 0.10f), look.visor, s * 0.05f);
            break;
        case 1:
            UiKit::Panel(a, "HornLeft", Frac(s, -0.24f, 0.30f, 0.08f, 0.20f), look.head, s * 0.04f);
            UiKit::Panel(a, "HornRight", Frac(s, 0.24f, 0.30f, 0.08f, 0.20f), look.head, s * 0.04f);
            break;
        default:
            UiKit::Panel(a, "EarLeft", Frac(s, -0.33f, 0.02f, 0.10f, 0.26f), look.head, s * 0.05f);
            UiKit::Panel(a, "EarRight", Frac(s, 0.33f, 0.02f, 0.10f, 0.26f), look.head, s * 0.05f);
            break;
    }
    UiKit::Panel(a, "Head", Frac(s, 0.0f, 0.02f, 0.58f, 0.54f), look.head, s * 0.14f);
    UiKit::Panel(a, "Face", Frac(s, 0.0f, 0.05f, 0.46f, 0.26f), Color(0.06f, 0.07f, 0.10f, 1.0f), s * 0.08f);
    // The eyes come after the dark face plate in order to lie on it. A radius of half the size
    // makes them round: 0.055 for an eye 0.11 wide.
    switch (look.style) {
        case 0:
            UiKit::Panel(a, "Visor", Frac(s, 0.0f, 0.05f, 0.38f, 0.09f), look.visor, s * 0.045f);
            break;
        case 1:
            UiKit::Panel(a, "EyeLeft", Frac(s, -0.11f, 0.05f, 0.11f, 0.11f), look.visor, s * 0.055f);
            UiKit::Panel(a, "EyeRight", Frac(s, 0.11f, 0.05f, 0.11f, 0.11f), look.visor, s * 0.055f);
            break;
        default:
            UiKit::Panel(a, "Eye", Frac(s, 0.0f, 0.05f, 0.17f, 0.17f), look.visor, s * 0.085f);
            UiKit::Panel(a, "Pupil", Frac(s, 0.0f, 0.05f, 0.06f, 0.06f), Color(1.0f, 1.0f, 1.0f, 0.9f),
                         s * 0.03f);
            break;
    }
    UiKit::Panel(a, "Mouth", Frac(s, 0.0f, -0.16f, 0.24f, 0.05f), Color(0.06f, 0.07f, 0.10f, 0.8f),
                 s * 0.025f);
    UiKit::Panel(a, "Neck", Frac(s, 0.0f, -0.31f, 0.22f, 0.10f), look.head, s * 0.02f);
    return a;
}

void ProfileScene::Build(SceneBuild& build) {
    Scene& scene = build.scene();
    PersistentObjects::Ensure(scene);

    GameObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = UiTheme::kBackdrop;

    GameObject* managerObject = scene.CreateObject("ProfileManager");
    auto* audio = managerObject->AddComponent<AudioSource>();
    audio->playOnAwake = false;
    auto* profile = managerObject->AddComponent<PlayerProfile>();
    profile->clickSound = ClickSound();

    GameObject* canvas = UiKit::MakeCanvas(scene, "Canvas");
    UiKit::Panel(canvas, "Backdrop", UiPlace::Fill(), UiTheme::kBackdrop);
    Skyline(canvas);

    // Top bar: the pilot as the other screens show it, the title, coins and Close.
    UiKit::Panel(canvas, "TopBar", UiPlace::Top(130), UiTheme::kPanel);
    GameObject* scorePanel =
        UiKit::Node(canvas, "ScorePanel", UiPlace::At({0.0f, 1.0f}, {30, -15}, {480, 100}));
    // All the pictures share one spot and none is hidden here. They are added in index order, so a
    // position in Pictureofscorepnl is also a picture index.
    for (int i = 0; i < kAvatarCount; ++i) {
        GameObject* pic = Avatar(scorePanel, "ScorePicture" + std::to_string(i), i,
                                 UiPlace::At({0.0f, 0.5f}, {0, 0}, {96, 96}));
        profile->Pictureofscorepnl.emplace_back(pic);
    }
    profile->NameonScorepnl =
        UiKit::Label(scorePanel, "PlayerName", "", UiPlace::At({0.0f, 0.5f}, {116, 0}, {360, 70}),
                     UiTheme::kBodySize, UiTheme::kText, TextAnchor::MiddleLeft, true);
    UiKit::Label(canvas, "Title", "PILOT PROFILE", UiPlace::At({0.5f, 1.0f}, {0, -15}, {620, 100}), 60.0f,
                 UiTheme::kAccent, TextAnchor::MiddleCenter, true);

    Image* coins = UiKit::Panel(canvas, "Coins", UiPlace::At({1.0f, 1.0f}, {-150, -25}, {270, 80}),
                                UiTheme::kPanelLight, 40.0f);
    UiKit::Panel(coins->gameObject(), "CoinIcon", UiPlace::At({0.0f, 0.5f}, {12, 0}, {56, 56}),
                 UiTheme::kCoin, 28.0f);
    // The icon spans 12 to 68 from the left edge and the mark 30 to 50, so both centre on 40; move
    // them together.
    UiKit::Panel(coins->gameObject(), "CoinMark", UiPlace::At({0.0f, 0.5f}, {30, 0}, {20, 30}),
                 UiTheme::kAccentDark, 6.0f);
    profile->Score =
        UiKit::Label(coins->gameObject(), "Score", "0", UiPlace::At({1.0f, 0.5f}, {-20, 0}, {180, 60}),
                     UiTheme::kBodySize, UiTheme::kCoin, TextAnchor::MiddleRight, true);

    Button* close =
        UiKit::MakeButton(canvas, "CloseButton", "X", UiPlace::At({1.0f, 1.0f}, {-25, -20}, {100, 90}),
                          UiTheme::kDanger, 44.0f);
    // Handlers are given as text, here and below, so renaming a method of PlayerProfile brings no
    // compile error in this file; the string has to be changed with it.
    close->AddCall(profile, "Closebtn");
    profile->closebtn = close;

    // The name card.
    GameObject* card =
        UiKit::Panel(canvas, "NamePanel", UiPlace::Center({0, -40}, {1320, 760}), UiTheme::kPanel, 30.0f)
            ->gameObject();
    Image* frame = UiKit::Panel(card, "PictureFrame", UiPlace::Center({-400, 80}, {380, 380}),
                                UiTheme::kPanelLight, 40.0f);
    // The same index order as in the top bar. A picture of 330 in the frame of 380 leaves a border
    // of 25 on each side.
    for (int i = 0; i < kAvatarCount; ++i) {
        GameObject* pic = Avatar(frame->gameObject(), "NamePicture" + std::to_string(i), i,
                                 UiPlace::Center({0, 0}, {330, 330}));
        profile->Pictureofnamepnl.emplace_back(pic);
    }
    UiKit::Label(card, "Welcome", "Welcome, commander!", UiPlace::Center({-400, -170}, {460, 50}),
                 UiTheme::kBodySize, UiTheme::kText, TextAnchor::MiddleCenter, true);
    UiKit::Label(card, "WelcomeHint", "Pick a face and a call sign", UiPlace::Center({-400, -220}, {460, 40}),
                 UiTheme::kSmallSize, UiTheme::kTextMuted);

    UiKit::Label(card, "NameLabel", "CALL SIGN", UiPlace::Center({180, 300}, {740, 50}), UiTheme::kSmallSize,
                 UiTheme::kTextMuted, TextAnchor::MiddleLeft, true);
    Image* inputFace =
        UiKit::Panel(card, "NameInput", UiPlace::Center({180, 225}, {740, 100}), UiTheme::kPanelLight, 20.0f);
    auto* input = inputFace->gameObject()->AddComponent<InputField>();
    // The limit follows ProfileName, but the hint under the field spells out 20 as plain text, so
    // a new limit needs a new hint too.
    input->characterLimit = ProfileName::kMaxLength;
    input->validator = [](const std::string& s) { return ProfileName::Sanitize(s); };
    input->textComponent = UiKit::Label(inputFace->gameObject(), "Text", "", UiPlace::Fill(22.0f), 44.0f,
                                        UiTheme::kText, TextAnchor::MiddleLeft, true);
    // Uses the same inset of 22 as the text label, so typed text starts where the placeholder did.
    input->placeholder =
        UiKit::Label(inputFace->gameObject(), "Placeholder", "Tap to enter your name", UiPlace::Fill(22.0f),
                     40.0f, Color(0.66f, 0.72f, 0.82f, 0.55f), TextAnchor::MiddleLeft);
    input->onValueChanged.push_back({profile, "Text_Changed", {}});
    input->onEndEdit.push_back({profile, "EndEdit", {}});
    profile->NameonProfilePnl = input;
    UiKit::Label(card, "NameHint", "Up to 20 characters", UiPlace::Center({180, 152}, {740, 40}),
                 UiTheme::kSmallSize, UiTheme::kTextMuted, TextAnchor::MiddleLeft);

    UiKit::Label(card, "AvatarLabel", "AVATAR", UiPlace::Center({180, 85}, {740, 50}), UiTheme::kSmallSize,
                 UiTheme::kTextMuted, TextAnchor::MiddleLeft, true);
    for (int i = 0; i < kAvatarCount; ++i) {
        // Centres the row on x = 180, the middle of the right column: the first picture is at
        // -132.5 and the last at 492.5. The 312.5 is two and a half steps of 125, which fits six
        // pictures only; another count needs another offset.
        const Vector2 at{180.0f - 312.5f + 125.0f * static_cast<float>(i), -15.0f};
        // Made before its button so that the button covers the middle and a ring of (124 - 108) /
        // 2 = 8 units shows around it. With a step of 125, neighbouring rings stay 1 unit apart.
        Image* highlight = UiKit::Panel(card, "Highlight" + std::to_string(i),
                                        UiPlace::Center(at, {124, 124}), UiTheme::kHighlight, 30.0f);
        highlight->raycastTarget = false;
        profile->HighlightSprite.emplace_back(highlight->gameObject());
        Button* pick = UiKit::MakeButton(card, "Picture" + std::to_string(i), "",
                                         UiPlace::Center(at, {108, 108}), UiTheme::kPanelLight);
        Avatar(pick->gameObject(), "Face", i, UiPlace::Center({0, 0}, {100, 100}));
        // The index travels with the call, so one handler serves the whole row.
        pick->AddCall(profile, "Picturebtn", Value(i));
    }

    Button* create = UiKit::MakeButton(card, "CreateButton", "CREATE",
                                       UiPlace::Center({180, -240}, {440, 120}), UiTheme::kAccent, 52.0f);
    create->AddCall(profile, "Createbtnfunctionality");
    // Starts disabled, and nothing in this builder enables it; the profile receives the button in
    // the next line and can switch it.
    create->interactable = false;
    profile->Createbtn = create;
    UiKit::Label(card, "CreateHint", "Your name shows on every screen",
                 UiPlace::Center({180, -330}, {740, 40}), UiTheme::kSmallSize, UiTheme::kTextMuted);

    // Made after the other children of this canvas so that it covers them when shown.
    // MakeLoadingDialog returns it inactive.
    UiKit::LoadingDialog loading = UiKit::MakeLoadingDialog(canvas);
    profile->LoadingDailog = loading.dialog;
    profile->LoadingFiller = loading.filler;
    NoticeBanner::Build(scene);
}

}  // namespace titan
