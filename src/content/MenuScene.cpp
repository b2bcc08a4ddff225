/*
 * Builds the main menu: a 3D garage with two turntables, and one canvas that holds the main panel,
 * the robot selection and the dialogs. Build registers the sounds, sets up the stages, creates the
 * MainMenu and DailyReward components, then lets MenuUi lay out the panels and store references to
 * their widgets in those components. The order matters, because later steps copy references that
 * earlier ones filled in: RobotPanel needs the main panel, and the reward, the loading fields and
 * the turntables are wired after all panels exist. Clicks are mostly bound by method name, so
 * those strings must match the components' methods.
 */
#include "content/MenuScene.h"

#include "content/NoticeBanner.h"
#include "content/PrimitiveShape.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/RobotModel.h"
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
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/RenderSettings.h"
#include "engine/services/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "frontend/AutoTyper.h"
#include "frontend/CharacterSelection.h"
#include "frontend/DailyReward.h"
#include "frontend/ItweeEffectGenerator.h"
#include "frontend/MainMenu.h"
#include "frontend/Notenough.h"
#include "frontend/RobotTurntable.h"

namespace titan {
namespace {

// These names link the clips made in RegisterSounds to the components that play them. Components
// receive only the name, so both sides should go through these constants.
constexpr const char* kClick = "menu_click";
constexpr const char* kStart = "menu_start";
constexpr const char* kNext = "menu_next";
constexpr const char* kType = "menu_type";
// Sizes the colour table and sets how many badges each AvatarPictures call appends.
constexpr int kAvatarCount = 6;
constexpr Color kCardInk{0.07f, 0.09f, 0.15f, 1.0f};

template <class T>
Ref<T> RefOf(T* p) {
    // Lets the compiler deduce the type, so call sites need not spell out Ref<GameObject>,
    // Ref<Button> and so on.
    return Ref<T>(p);
}

GameObject* Solid(Scene& scene, const char* name, PrimitiveType type, Transform* parent, Vector3 position,
                  Vector3 scale, const std::shared_ptr<Material>& material) {
    return PrimitiveShape::Make(scene, parent, name, type, position, scale, material);
}

// A round display stand with a glowing rim.
GameObject* Pedestal(Scene& scene, const char* name, Transform* parent) {
    GameObject* p = scene.CreateObject(name, parent);
    // The rim is unlit so that it keeps its full accent colour whatever the garage lighting does.
    // At 3.3 across it sticks out past the 3.2 base, which is what makes it visible as a ring.
    auto rim = Material::Create(UiTheme::kAccent);
    rim->unlit = true;
    Solid(scene, "Base", PrimitiveType::Cylinder, p->transform(), {0, 0.1f, 0}, {3.2f, 0.1f, 3.2f},
          Material::Create(Color(0.16f, 0.18f, 0.23f, 1.0f)));
    Solid(scene, "Rim", PrimitiveType::Cylinder, p->transform(), {0, 0.17f, 0}, {3.3f, 0.02f, 3.3f}, rim);
    // Robots are placed at y 0.22 in Build to stand on this disc, which is centred at 0.2. Move
    // the disc and those positions together.
    Solid(scene, "Top", PrimitiveType::Cylinder, p->transform(), {0, 0.2f, 0}, {3.0f, 0.02f, 3.0f},
          Material::Create(Color(0.22f, 0.25f, 0.31f, 1.0f)));
    return p;
}

// The garage: a floor, the city skyline behind and the light of a late afternoon.
void Garage(Scene& scene) {
    // RenderSettings is static state rather than part of the scene, so these values stay in force
    // until something else assigns them.
    RenderSettings::ambientLight = Color(0.42f, 0.44f, 0.52f, 1.0f);
    RenderSettings::fog = true;
    RenderSettings::fogColor = Color(0.07f, 0.09f, 0.15f, 1.0f);
    RenderSettings::fogMode = FogMode::Linear;
    // Linear fog starts at 18 and is complete at 70. The robots stand about 10 from the camera and
    // stay clear, while the towers, 36.5 to 44.5 away along z, are blended roughly 36 to 51
    // percent into the fog colour.
    RenderSettings::fogStartDistance = 18.0f;
    RenderSettings::fogEndDistance = 70.0f;

    GameObject* cam = scene.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetLocalPosition({0.0f, 2.6f, -10.5f});
    cam->transform()->SetLocalEulerAngles({6.0f, 0.0f, 0.0f});
    auto* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = 40.0f;
    camera->clearFlags = CameraClearFlags::SolidColor;
    // Equal to fogColor, so distant geometry fades into the background without a visible edge.
    // Change the two together.
    camera->backgroundColor = Color(0.07f, 0.09f, 0.15f, 1.0f);

    GameObject* sun = scene.CreateObject("Directional Light");
    sun->transform()->SetLocalEulerAngles({38.0f, 25.0f, 0.0f});
    sun->AddComponent<Light>()->intensity = 1.1f;

    auto floor =
        Material::Create(Color(1.0f), ProceduralTextures::Checker(128, Color(0.13f, 0.15f, 0.2f, 1.0f),
                                                                  Color(0.10f, 0.12f, 0.16f, 1.0f), 8));
    floor->mainTextureScale = Vector2(6.0f, 6.0f);
    Solid(scene, "Floor", PrimitiveType::Plane, nullptr, {0, 0, 10}, {8, 1, 8}, floor);

    auto facade = Material::Create(Color(1.0f),
                                   ProceduralTextures::Windows(128, Color(0.16f, 0.19f, 0.26f, 1.0f),
                                                               Color(1.0f, 0.82f, 0.45f, 1.0f), 4, 8, 0.35f));
    GameObject* skyline = scene.CreateObject("Skyline");
    // The loop below runs over exactly these eleven heights, so adding a tower means changing
    // both.
    const float heights[] = {14, 22, 11, 28, 17, 24, 12, 19, 26, 15, 21};
    for (int i = 0; i < 11; ++i) {
        // Towers stand 6 apart and are 5 wide, leaving gaps of 1, and their depth cycles through
        // 26, 30 and 34 to break up the row. Half the height goes into y because a cube is placed
        // by its centre: i = 4 gives x -6, height 17, y 8.5 and z 30.
        float x = -30.0f + 6.0f * i;
        float h = heights[i];
        Solid(scene, "Tower", PrimitiveType::Cube, skyline->transform(),
              {x, h * 0.5f, 26.0f + (i % 3) * 4.0f}, {5.0f, h, 5.0f}, facade);
    }
}

void RegisterClip(std::shared_ptr<AudioClip> clip) {
    // The first clip registered under a name stays, so building the menu again does not replace
    // it. The new clip has already been synthesised by the caller at this point and is simply
    // dropped.
    if (!AudioClips::Has(clip->name())) AudioClips::Register(std::move(clip));
}

Text* Heading(GameObject* parent, const char* name, const std::string& text, const UiPlace& place, float size,
              const Color& color = UiTheme::kText) {
    return UiKit::Label(parent, name, text, place, size, color, TextAnchor::MiddleCenter, true);
}

// A coin: a gold disc with a darker ring.
void CoinIcon(GameObject* parent, const UiPlace& place) {
    // Both corner radii and the inset come from the width alone, so the place needs a fixed,
    // square size rather than a stretched one. At 64 the disc has radius 32 and the face is inset
    // by 7.68, which is the width of the darker ring.
    Image* outer = UiKit::Panel(parent, "Coin", place, UiTheme::kAccentDark, place.size.x * 0.5f);
    UiKit::Panel(outer->gameObject(), "Face", UiPlace::Fill(place.size.x * 0.12f), UiTheme::kCoin,
                 place.size.x * 0.4f);
}

// The player's picture: a coloured badge with a pilot's helmet and visor.
void AvatarPictures(GameObject* parent, const UiPlace& place, std::vector<Ref<GameObject>>& out) {
    // The row count must equal kAvatarCount, and the order is the picture index that both name
    // displays share.
    const Color colours[kAvatarCount] = {{0.20f, 0.45f, 0.85f, 1}, {0.85f, 0.25f, 0.20f, 1},
                                         {0.30f, 0.65f, 0.30f, 1}, {0.65f, 0.35f, 0.80f, 1},
                                         {0.95f, 0.60f, 0.15f, 1}, {0.20f, 0.70f, 0.75f, 1}};
    // Everything on the badge scales from this radius, so the same code serves the 110 unit
    // profile card and the 84 unit top bar.
    float r = place.size.x * 0.5f;
    for (int i = 0; i < kAvatarCount; ++i) {
        Image* badge = UiKit::Panel(parent, "Picture" + std::to_string(i), place, colours[i], r);
        GameObject* b = badge->gameObject();
        UiKit::Panel(b, "Helmet", UiPlace::Center({0, -r * 0.05f}, {r * 1.2f, r * 1.2f}),
                     UiTheme::kPanelLight, r * 0.6f);
        UiKit::Panel(b, "Visor", UiPlace::Center({0, r * 0.02f}, {r * 0.9f, r * 0.3f}),
                     Color(0.9f, 0.95f, 1.0f, 1.0f), r * 0.15f);
        // The stripe borrows the colour three places further on, wrapping round: badge 0 uses
        // colour 3 and badge 5 uses colour 2. With six colours a badge never gets a stripe in its
        // own colour.
        UiKit::Panel(b, "Stripe", UiPlace::Center({0, r * 0.5f}, {r * 0.18f, r * 0.4f}),
                     colours[(i + 3) % kAvatarCount], r * 0.09f);
        // All six badges lie on the same spot and are left active here. The vector is appended to,
        // not cleared, so it has to arrive empty for entry i to be Picture i.
        out.push_back(RefOf(b));
    }
}

// Coins in a pill: icon and number.
Text* CoinCounter(GameObject* parent, const char* name, const UiPlace& place) {
    Image* pill = UiKit::Panel(parent, name, place, UiTheme::kPanel, place.size.y * 0.5f);
    CoinIcon(pill->gameObject(),
             UiPlace::At({0, 0.5f}, {place.size.y * 0.5f + 4, 0}, {place.size.y - 16, place.size.y - 16}));
    // The number takes what is left beside the icon: a 330 by 92 pill gives a left offset of 100
    // and a width of 330 - 100 - 24 = 206. The pill has to be clearly wider than it is tall or
    // that width runs out.
    float left = place.size.y + 8.0f;
    return UiKit::Label(pill->gameObject(), "Amount", "0",
                        UiPlace::At({0, 0.5f}, {left, 0}, {place.size.x - left - 24, place.size.y}),
                        UiTheme::kHeadingSize * 0.85f, UiTheme::kCoin, TextAnchor::MiddleCenter, true);
}

Image* Dialog(GameObject* parent, const char* name, Vector2 size) {
    // The full-screen dim layer carries the dialog's name and is the object to show or hide, but
    // the function returns the inner box, which is where content goes. Callers reach the dim layer
    // as the box's parent, so no extra node may be put between them. The dialog is left active,
    // and each caller hides it once it is filled.
    Image* dim = UiKit::Panel(parent, name, UiPlace::Fill(), UiTheme::kDim);
    Color face = UiTheme::kPanel;
    face.a = 1.0f;  // nothing of the menu shows through a dialog
    Image* box = UiKit::Panel(dim->gameObject(), "Dialog", UiPlace::Center({0, 0}, size), face, 28.0f);
    UiKit::Panel(box->gameObject(), "Band", UiPlace::Top(12.0f), UiTheme::kAccent, 6.0f);
    return box;
}

// The menu's one canvas; the panels come in drawing order, dialogs last.
struct MenuUi {
    Scene& scene;
    GameObject* canvas = nullptr;
    MainMenu* menu = nullptr;
    // Null until RobotPanel adds the component, so nothing may use it before that call.
    CharacterSelection* selection = nullptr;
    DailyReward* reward = nullptr;

    // Has to run first: it fills menu->MainMenupnl and menu->Score, which RobotPanel and Build
    // copy. The remaining calls set the stacking, with later panels lying over earlier ones.
    void MainPanel();
    void RobotPanel(const std::vector<GameObject*>& robots);
    void RewardPanel();
    void ExitPanel();
    void MoreGamesPanel();
};

void MenuUi::MainPanel() {
    GameObject* main = UiKit::Node(canvas, "MainMenupnl", UiPlace::Fill());
    // Stored before any child is made; RobotPanel takes its own copy of this reference.
    menu->MainMenupnl = RefOf(main);

    // The profile card opens the profile scene.
    Button* card = UiKit::MakeButton(main, "ProfileButton", "", UiPlace::At({0, 1}, {30, -30}, {560, 140}),
                                     UiTheme::kPanel);
    card->AddCall(menu, "profilemenu");
    GameObject* c = card->gameObject();
    AvatarPictures(c, UiPlace::At({0, 0.5f}, {20, 0}, {110, 110}), menu->Pictureofscorepnl);
    Text* name = UiKit::Label(c, "Name", "PlayerName", UiPlace::At({0, 0.5f}, {150, 18}, {380, 56}),
                              UiTheme::kHeadingSize * 0.8f, UiTheme::kText, TextAnchor::MiddleLeft, true);
    // A long player name shrinks, down to size 18, instead of overflowing the card.
    name->bestFit = true;
    name->minSize = 18.0f;
    name->maxSize = UiTheme::kHeadingSize * 0.8f;
    menu->Name = RefOf(name);
    UiKit::Label(c, "Edit", "PILOT PROFILE  >", UiPlace::At({0, 0.5f}, {150, -32}, {380, 36}),
                 UiTheme::kSmallSize, UiTheme::kAccent, TextAnchor::MiddleLeft, true);

    menu->Score = RefOf(CoinCounter(main, "Coins", UiPlace::At({1, 1}, {-30, -40}, {330, 92})));

    GameObject* column = UiKit::Node(main, "LeftColumn", UiPlace::At({0, 0.5f}, {90, -40}, {640, 660}));
    Heading(column, "Title", "TITAN", UiPlace::At({0.5f, 1}, {0, 0}, {640, 112}), 118.0f, UiTheme::kText);
    Heading(column, "Subtitle", "S T R E E T S", UiPlace::At({0.5f, 1}, {0, -104}, {640, 70}), 58.0f,
            UiTheme::kAccent);
    Text* tagline = UiKit::Label(column, "Tagline", "", UiPlace::At({0.5f, 1}, {0, -180}, {640, 46}),
                                 UiTheme::kBodySize * 0.9f, UiTheme::kTextMuted);
    // The tagline label is created empty and the sentence goes to the AutoTyper instead. The key
    // sound sits on the same object, with playOnAwake off so that it does not sound by itself when
    // the scene starts.
    auto* typing = tagline->gameObject()->AddComponent<AudioSource>();
    typing->playOnAwake = false;
    typing->volume = 0.4f;
    typing->SetClipName(kType);
    auto* typer = tagline->gameObject()->AddComponent<AutoTyper>();
    typer->textBox = RefOf(tagline);
    typer->text = "Command the giant. Own the city.";

    // The height is the exact sum of the rows: PLAY takes 110, then three rows of 84 follow with
    // gaps of 16, at -126, -226 and -326, ending at 410. The half-width pair is 290 + 290, leaving
    // 20 between them. A new row needs a taller group.
    GameObject* group = UiKit::Node(column, "buttons", UiPlace::At({0.5f, 0}, {0, 0}, {600, 410}));
    menu->buttons = RefOf(group);
    Button* play = UiKit::MakeButton(group, "PlayButton", "PLAY", UiPlace::At({0.5f, 1}, {0, 0}, {600, 110}),
                                     UiTheme::kAccent, 64.0f);
    play->AddCall(menu, "PlayButton");
    // Draws the eye to PLAY with a 4 percent swell that runs back and forth, 0.9 per pass.
    auto* breathe = play->gameObject()->AddComponent<ItweeEffectGenerator>();
    breathe->effectType1 = ItweeEffectGenerator::kScale;
    breathe->scaleVector_x = 1.04f;
    breathe->scaleVector_y = 1.04f;
    breathe->time_ = 0.9f;
    breathe->looptype = static_cast<int>(LoopType::PingPong);
    breathe->easeType = static_cast<int>(EaseType::EaseInOutSine);
    Button* daily = UiKit::MakeButton(group, "RewardButton", "DAILY REWARD",
                                      UiPlace::At({0.5f, 1}, {0, -126}, {600, 84}), UiTheme::kSecondary);
    daily->AddCall(menu, "rewardstorebtn");
    Button* rate = UiKit::MakeButton(group, "RateUsButton", "RATE US",
                                     UiPlace::At({0, 1}, {0, -226}, {290, 84}), UiTheme::kPanelLight);
    rate->AddCall(menu, "RateUsButton");
    Button* more = UiKit::MakeButton(group, "MoreGames", "MORE GAMES",
                                     UiPlace::At({1, 1}, {0, -226}, {290, 84}), UiTheme::kPanelLight);
    // The listener captures the component pointer and not this, because MenuUi is a local of Build
    // and is gone by the time anyone clicks.
    MainMenu* m = menu;
    more->AddListener([m] {
        // Both references are read at click time, so it does not matter that moreGamesPanel is
        // filled in only later by MoreGamesPanel. The canvas is built in camera mode and switched
        // to overlay for this dialog.
        if (m->Canvas_) m->Canvas_->renderMode = RenderMode::ScreenSpaceOverlay;
        if (m->moreGamesPanel) m->moreGamesPanel->SetActive(true);
    });
    Button* quit = UiKit::MakeButton(group, "QuitButton", "QUIT",
                                     UiPlace::At({0.5f, 1}, {0, -326}, {600, 84}), UiTheme::kDanger);
    // Two different method names that differ only in case, bound in this order; neither is a
    // duplicate of the other.
    quit->AddCall(menu, "exit");
    quit->AddCall(menu, "Exit");

    UiKit::Label(main, "Version", "v1.0", UiPlace::At({1, 0}, {-24, 100}, {200, 36}), UiTheme::kSmallSize,
                 UiTheme::kTextMuted, TextAnchor::LowerRight);
}

// What a robot's card shows. The three figures are fractions from 0 to 1, since they go straight
// into a bar's fill amount.
struct RobotInfo {
    const char* name;
    const char* role;
    float armour, power, speed;
};
// Rows follow the robot index, so row i describes the model built with skin i. The list of robots
// is sized by RobotModel::kSkinCount, but this table and the card loop are fixed at 3, so a new
// skin needs both extended.
constexpr RobotInfo kRobotInfo[3] = {{"VANGUARD", "Balanced street fighter", 0.55f, 0.5f, 0.6f},
                                     {"CRIMSON", "Heavy assault, rocket pod", 0.85f, 0.75f, 0.35f},
                                     {"VIPER", "Fast scout, twin cannons", 0.45f, 0.9f, 0.95f}};

// The label serves as object name and as text, and y is the row's top edge measured from the
// card's top, hence negative. For y = -130 the label covers -130 to -170 and the track -140 to
// -160, so both centre on -150.
void StatBar(GameObject* parent, const char* label, float value, float y) {
    UiKit::Label(parent, label, label, UiPlace::At({0, 1}, {30, y}, {170, 40}), UiTheme::kSmallSize,
                 UiTheme::kTextMuted, TextAnchor::MiddleLeft, true);
    Image* track = UiKit::Panel(parent, "Track", UiPlace::At({0, 1}, {200, y - 10}, {340, 20}),
                                UiTheme::kPanelLight, 10);
    Image* fill = UiKit::Panel(track->gameObject(), "Fill", UiPlace::Fill(), UiTheme::kAccent, 10);
    // The fill covers the whole track and is cut off horizontally by its amount, so 0.55 shows 55
    // percent without any width calculation.
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    fill->SetFillAmount(value);
}

void MenuUi::RobotPanel(const std::vector<GameObject*>& robots) {
    GameObject* panel = UiKit::Node(canvas, "characterselectionpnl", UiPlace::Fill());
    // The component sits on the very panel that is hidden at the end of this method, unlike
    // MainMenu and DailyReward, which have objects of their own.
    selection = panel->AddComponent<CharacterSelection>();
    auto* audio = panel->AddComponent<AudioSource>();
    audio->playOnAwake = false;
    menu->characterselectionpnl = RefOf(panel);
    CharacterSelection* s = selection;
    s->Characterselectionpnl = RefOf(panel);
    // Copies the reference as it stands now, so it would be empty if MainPanel had not run.
    s->Mainmenupnl = menu->MainMenupnl;
    s->clickSound = kClick;
    s->leftRightSound = kNext;
    // Robots and Robotpanels are parallel lists: the same index must mean the same robot in both.
    for (GameObject* r : robots)
        s->Robots.push_back(RefOf(r));

    Image* bar = UiKit::Panel(panel, "TopBar", UiPlace::Top(130), UiTheme::kPanel);
    GameObject* b = bar->gameObject();
    Button* back = UiKit::MakeButton(b, "Back", "<  BACK", UiPlace::At({0, 0.5f}, {30, 0}, {220, 84}),
                                     UiTheme::kPanelLight);
    back->AddCall(s, "back");
    AvatarPictures(b, UiPlace::At({0, 0.5f}, {280, 0}, {84, 84}), s->Pictureofscorepnl);
    Text* name = UiKit::Label(b, "Name", "PlayerName", UiPlace::At({0, 0.5f}, {380, 0}, {200, 60}),
                              UiTheme::kBodySize, UiTheme::kText, TextAnchor::MiddleLeft, true);
    name->bestFit = true;  // long names shrink rather than run into the title
    name->minSize = 16.0f;
    name->maxSize = UiTheme::kBodySize;
    s->Name = RefOf(name);
    Heading(b, "Title", "CHOOSE YOUR TITAN", UiPlace::Center({0, 0}, {460, 90}), 40.0f);
    s->TotalCoins = RefOf(CoinCounter(b, "Coins", UiPlace::At({1, 0.5f}, {-30, 0}, {330, 84})));

    s->LeftArrow = RefOf(UiKit::MakeButton(panel, "LeftArrow", "<", UiPlace::Center({-380, 60}, {120, 140}),
                                           UiTheme::kSecondary, 72.0f));
    // The references stored just above are used at once to bind the clicks, so each button has to
    // be assigned before its AddCall.
    s->LeftArrow->AddCall(s, "CounterLeft");
    s->RightArrow = RefOf(UiKit::MakeButton(panel, "RightArrow", ">", UiPlace::Center({380, 60}, {120, 140}),
                                            UiTheme::kSecondary, 72.0f));
    s->RightArrow->AddCall(s, "CounterRight");

    for (int i = 0; i < 3; ++i) {
        const RobotInfo& info = kRobotInfo[i];
        Image* card =
            UiKit::Panel(panel, "Robotpanel" + std::to_string(i), UiPlace::At({0, 0}, {40, 110}, {580, 270}),
                         UiTheme::kPanel, UiTheme::kCorner);
        GameObject* c = card->gameObject();
        UiKit::Label(c, "RobotName", info.name, UiPlace::At({0, 1}, {30, -18}, {520, 64}),
                     UiTheme::kHeadingSize, UiTheme::kAccent, TextAnchor::MiddleLeft, true);
        UiKit::Label(c, "Role", info.role, UiPlace::At({0, 1}, {30, -76}, {520, 40}), UiTheme::kSmallSize,
                     UiTheme::kTextMuted, TextAnchor::MiddleLeft);
        StatBar(c, "ARMOUR", info.armour, -130);
        StatBar(c, "POWER", info.power, -172);
        StatBar(c, "SPEED", info.speed, -214);
        // The cards share one rectangle, so only one may be active at a time; the first is the
        // opening choice. The robot models themselves all start hidden in Build.
        c->SetActive(i == 0);
        s->Robotpanels.push_back(RefOf(c));
    }

    Image* shop = UiKit::Panel(panel, "PriceBox", UiPlace::At({1, 0}, {-40, 110}, {540, 270}),
                               UiTheme::kPanel, UiTheme::kCorner);
    GameObject* p = shop->gameObject();
    UiKit::Label(p, "PriceLabel", "PRICE", UiPlace::At({0.5f, 1}, {0, -14}, {480, 40}), UiTheme::kSmallSize,
                 UiTheme::kTextMuted, TextAnchor::MiddleCenter, true);
    s->car_rates = RefOf(Heading(p, "car_rates", "Free", UiPlace::At({0.5f, 1}, {0, -56}, {480, 70}), 60.0f,
                                 CharacterSelection::kOwnedColor));
    // BUY and NEXT occupy the same spot and are meant to alternate. BUY is hidden below, which
    // fits the opening price text of "Free" in the owned colour.
    s->btnBuy = RefOf(UiKit::MakeButton(p, "btnBuy", "BUY", UiPlace::At({0.5f, 0}, {0, 24}, {460, 100}),
                                        UiTheme::kAccent, 52.0f));
    s->btnBuy->AddCall(s, "btn_buy");
    s->btnNext = RefOf(UiKit::MakeButton(p, "btnNext", "NEXT  >", UiPlace::At({0.5f, 0}, {0, 24}, {460, 100}),
                                         Color(0.22f, 0.68f, 0.32f, 1.0f), 52.0f));
    s->btnNext->AddCall(s, "next");
    s->btnBuy->gameObject()->SetActive(false);

    Image* poor =
        UiKit::Panel(panel, "unAableToPurchase", UiPlace::Center({0, 220}, {720, 110}), UiTheme::kDanger, 24);
    UiKit::Label(poor->gameObject(), "Text", "Not enough coins!", UiPlace::Fill(10), UiTheme::kHeadingSize,
                 UiTheme::kText, TextAnchor::MiddleCenter, true);
    // Only the refusal notice carries this component. It and the success notice share one position
    // and both start hidden, so showing both at once would stack them.
    poor->gameObject()->AddComponent<Notenough>();
    poor->gameObject()->SetActive(false);
    s->unAableToPurchase = RefOf(poor->gameObject());

    Image* done = UiKit::Panel(panel, "purchasesccessfully", UiPlace::Center({0, 220}, {720, 110}),
                               Color(0.18f, 0.60f, 0.28f, 1.0f), 24);
    UiKit::Label(done->gameObject(), "Text", "Robot unlocked!", UiPlace::Fill(10), UiTheme::kHeadingSize,
                 UiTheme::kText, TextAnchor::MiddleCenter, true);
    done->gameObject()->SetActive(false);
    s->purchasesccessfully = RefOf(done->gameObject());
    s->objtoenable.push_back(RefOf(bar->gameObject()));
    // Hidden last, once every child and reference is in place.
    panel->SetActive(false);
}

// The weapon days' labels; a coin day shows the amount its claim pays.
constexpr const char* kWeaponLabels[DailyReward::kDays] = {nullptr, nullptr, nullptr,  "RIFLE",
                                                           nullptr, nullptr, "MINIGUN"};

// A weapon silhouette: barrel, body, grip.
void GunIcon(GameObject* parent, bool heavy) {
    // Only the barrel depends on heavy, 22 thick instead of 12; the rest of the silhouette is
    // shared.
    GameObject* g = UiKit::Node(parent, "Weapon", UiPlace::Center({0, 8}, {150, 90}));
    Color metal(0.22f, 0.25f, 0.32f, 1.0f);
    UiKit::Panel(g, "Body", UiPlace::Center({-10, 10}, {100, 34}), metal, 8);
    UiKit::Panel(g, "Barrel", UiPlace::Center({58, 14}, {60, heavy ? 22.0f : 12.0f}), metal, 4);
    UiKit::Panel(g, "Grip", UiPlace::Center({-30, -20}, {22, 40}), metal, 6);
    UiKit::Panel(g, "Stripe", UiPlace::Center({-10, 10}, {60, 8}), UiTheme::kAccent, 4);
}

void CoinStack(GameObject* parent, int coins) {
    // Capped so that a large reward still fits its card.
    int count = std::min(1 + coins / 300, 5);
    // Integer division adds a coin for every full 300: 250 coins draw one, 900 draw four, and 1200
    // or more draw five. Coins alternate between x -12 and 12 and climb by 14, so the fifth is
    // centred at y 44, each overlapping the one before.
    for (int i = 0; i < count; ++i)
        CoinIcon(parent,
                 UiPlace::Center({static_cast<float>((i % 2) * 24 - 12), -12.0f + 14.0f * i}, {64, 64}));
}

void MenuUi::RewardPanel() {
    Image* box = Dialog(canvas, "rewardstore", {1580, 780});
    // The dim layer, not the box, is what the menu and the reward both hold, so hiding it through
    // either removes the whole dialog.
    GameObject* panel = box->transform()->parent()->gameObject();
    menu->rewardstore = RefOf(panel);
    reward->Rewardpnl = RefOf(panel);
    GameObject* d = box->gameObject();
    Heading(d, "Title", "DAILY REWARD", UiPlace::At({0.5f, 1}, {0, -30}, {900, 90}), UiTheme::kTitleSize,
            UiTheme::kAccent);
    UiKit::Label(d, "Subtitle", "Come back every day: the prizes grow all week.",
                 UiPlace::At({0.5f, 1}, {0, -112}, {1200, 46}), UiTheme::kBodySize * 0.85f,
                 UiTheme::kTextMuted);
    Button* close =
        UiKit::MakeButton(d, "Close", "X", UiPlace::At({1, 1}, {-24, -28}, {84, 84}), UiTheme::kDanger, 44);
    close->AddCall(menu, "rewardstoreclosebtn");

    for (int i = 0; i < DailyReward::kDays; ++i) {
        // Seven columns centred on day index 3, from x -636 to 636. Cards are 192 wide, leaving 20
        // between them, and the glows are as wide as the step, so neighbours just touch. The 3
        // assumes kDays is 7.
        float x = (i - 3) * 212.0f;
        // Created before its card so that only a border shows, 10 at the sides and 11 above and
        // below.
        Image* glow = UiKit::Panel(d, "Highlight" + std::to_string(i), UiPlace::Center({x, 20}, {212, 322}),
                                   UiTheme::kHighlight, 26);
        glow->gameObject()->SetActive(false);
        reward->Highlightsprites.push_back(RefOf(glow->gameObject()));
        Image* card = UiKit::Panel(d, "Day" + std::to_string(i + 1), UiPlace::Center({x, 20}, {192, 300}),
                                   DailyReward::kDimTint, 20);
        GameObject* c = card->gameObject();
        // Highlightsprites and Rewardpics both run by day index from 0, while the card names and
        // labels count from 1: entry 3 is "DAY 4".
        reward->Rewardpics.push_back(RefOf(card));
        Heading(c, "DayLabel", "DAY " + std::to_string(i + 1), UiPlace::At({0.5f, 1}, {0, -12}, {180, 50}),
                UiTheme::kBodySize, kCardInk);
        GameObject* icon = UiKit::Node(c, "Icon", UiPlace::Center({0, 0}, {170, 140}));
        // DailyReward decides which days give a weapon, and kWeaponLabels must have text on
        // exactly those days. A weapon day with a nullptr label would build a std::string from
        // null, which is undefined behaviour.
        const bool weapon = !DailyReward::WeaponKeyOfDay(i).empty();
        const int coins = DailyReward::CoinsOfDay(i);
        if (weapon)
            GunIcon(icon, i == 6);
        else
            CoinStack(icon, coins);
        Heading(c, "Amount", weapon ? kWeaponLabels[i] : std::to_string(coins),
                UiPlace::At({0.5f, 0}, {0, 14}, {180, 56}), UiTheme::kHeadingSize * 0.85f,
                weapon ? UiTheme::kDanger : UiTheme::kAccentDark);
    }

    UiKit::Label(d, "NextLabel", "Next reward", UiPlace::At({0.5f, 0}, {-330, 118}, {400, 40}),
                 UiTheme::kSmallSize, UiTheme::kTextMuted);
    reward->timer = RefOf(Heading(d, "timer", "Ready!", UiPlace::At({0.5f, 0}, {-330, 56}, {420, 70}),
                                  UiTheme::kHeadingSize, UiTheme::kText));
    Button* claim = UiKit::MakeButton(d, "Claimtbn", "CLAIM", UiPlace::At({0.5f, 0}, {230, 46}, {480, 110}),
                                      UiTheme::kAccent, 56);
    claim->AddCall(reward, "claimreward");
    // Starts disabled although the timer text opens as "Ready!". The reward component holds
    // references to both widgets and can bring them in line with the actual state.
    claim->interactable = false;
    reward->Claimtbn = RefOf(claim);
    panel->SetActive(false);
}

void MenuUi::ExitPanel() {
    Image* box = Dialog(canvas, "Exitpnl", {900, 440});
    // Taken from the box because Dialog returns the inner part; this is the object that Exitpnl
    // switches.
    GameObject* panel = box->transform()->parent()->gameObject();
    menu->Exitpnl = RefOf(panel);
    GameObject* d = box->gameObject();
    Heading(d, "Title", "LEAVE THE CITY?", UiPlace::At({0.5f, 1}, {0, -40}, {800, 90}),
            UiTheme::kTitleSize * 0.85f);
    UiKit::Label(d, "Body", "The streets will wait for you, Titan.",
                 UiPlace::At({0.5f, 1}, {0, -140}, {800, 50}), UiTheme::kBodySize, UiTheme::kTextMuted);
    Button* yes = UiKit::MakeButton(d, "Yes", "YES", UiPlace::At({0.5f, 0}, {-200, 50}, {320, 100}),
                                    UiTheme::kDanger, 48);
    yes->AddCall(menu, "yes");
    Button* no = UiKit::MakeButton(d, "No", "NO", UiPlace::At({0.5f, 0}, {200, 50}, {320, 100}),
                                   UiTheme::kSecondary, 48);
    // As with the quit button, "no" and "No" are separate method names and both are bound.
    no->AddCall(menu, "no");
    no->AddCall(menu, "No");
    panel->SetActive(false);
}

// One advertised game. The title must not be empty, because its first letter becomes the picture's
// initial.
struct OtherGame {
    const char* title;
    const char* blurb;
    Color colour;
    const char* url;
};
// The card loop and its centring are written for three entries, so a fourth needs changes there
// too.
constexpr OtherGame kOtherGames[3] = {{"HARBOUR RUSH",
                                       "Drive the docks",
                                       {0.20f, 0.55f, 0.85f, 1},
                                       "https://store.titanstreets.example/apps/harbour-rush"},
                                      {"SKY WARDEN",
                                       "Guard the towers",
                                       {0.80f, 0.35f, 0.25f, 1},
                                       "https://store.titanstreets.example/apps/sky-warden"},
                                      {"IRON FARM",
                                       "Mechs in the field",
                                       {0.35f, 0.65f, 0.30f, 1},
                                       "https://store.titanstreets.example/apps/iron-farm"}};

void MenuUi::MoreGamesPanel() {
    Image* box = Dialog(canvas, "moreGamesPanel", {1240, 660});
    GameObject* panel = box->transform()->parent()->gameObject();
    menu->moreGamesPanel = RefOf(panel);
    GameObject* d = box->gameObject();
    Heading(d, "Title", "MORE GAMES", UiPlace::At({0.5f, 1}, {0, -34}, {800, 90}), UiTheme::kTitleSize,
            UiTheme::kAccent);
    for (int i = 0; i < 3; ++i) {
        const OtherGame& g = kOtherGames[i];
        // Cards sit at x -380, 0 and 380 and are 340 wide, leaving 40 between them and staying
        // within the 1240 wide dialog. The button has no caption of its own, since the art, name
        // and blurb are added as children.
        Button* card =
            UiKit::MakeButton(d, std::string("Game") + std::to_string(i + 1), "",
                              UiPlace::Center({(i - 1) * 380.0f, 10}, {340, 300}), UiTheme::kPanelLight);
        // The link is passed as the call's argument, so one GameLink handler serves all the cards.
        card->AddCall(menu, "GameLink", Value(std::string(g.url)));
        GameObject* c = card->gameObject();
        Image* art = UiKit::Panel(c, "Art", UiPlace::At({0.5f, 1}, {0, -20}, {300, 160}), g.colour, 16);
        UiKit::Panel(art->gameObject(), "Sun", UiPlace::Center({70, 30}, {70, 70}), Color(1, 1, 1, 0.35f),
                     35);
        Heading(art->gameObject(), "Initial", std::string(1, g.title[0]), UiPlace::Fill(10), 110.0f);
        Heading(c, "Name", g.title, UiPlace::At({0.5f, 0}, {0, 60}, {320, 50}), UiTheme::kBodySize);
        UiKit::Label(c, "Blurb", g.blurb, UiPlace::At({0.5f, 0}, {0, 18}, {320, 40}), UiTheme::kSmallSize,
                     UiTheme::kTextMuted);
    }
    Button* all = UiKit::MakeButton(d, "SeeAll", "SEE ALL", UiPlace::At({0.5f, 0}, {200, 40}, {340, 90}),
                                    UiTheme::kAccent);
    all->AddCall(menu, "MoreGamesButton");
    Button* back = UiKit::MakeButton(d, "Back", "BACK", UiPlace::At({0.5f, 0}, {-200, 40}, {340, 90}),
                                     UiTheme::kSecondary);
    back->AddCall(menu, "backMoreGames");
    panel->SetActive(false);
}

}  // namespace

void MenuScene::RegisterSounds() {
    // The clips are synthesised in code, so no audio files are needed for them. Repeated calls are
    // harmless to the registry, because RegisterClip skips names it already has.
    RegisterClip(AudioClip::NoiseBurst(kClick, 0.05f, 0.012f, 0.35f));
    RegisterClip(AudioClip::Chord(kStart, {392.0f, 523.25f, 659.25f, 783.99f}, 0.45f, Waveform::Saw, 0.25f));
    RegisterClip(AudioClip::Sweep(kNext, 520.0f, 880.0f, 0.12f, Waveform::Square, 0.22f));
    RegisterClip(AudioClip::Tone(kType, 1400.0f, 0.015f, Waveform::Square, 0.12f));
}

void MenuScene::Build(SceneBuild& build) {
    // Comes first so that the clips exist before any component is given their names.
    RegisterSounds();
    Scene& scene = build.scene();
    Garage(scene);

    // The robot panel's stand in the middle, the main panel's showcase to the right.
    GameObject* stage = scene.CreateObject("SelectionStage");
    stage->transform()->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});  // face the camera first
    auto* stageTurn = stage->AddComponent<RobotTurntable>();
    GameObject* stand = Pedestal(scene, "SelectionPedestal", stage->transform());
    std::vector<GameObject*> robots;
    for (int i = 0; i < RobotModel::kSkinCount; ++i) {
        GameObject* robot = RobotModel::Build(scene, i, stage->transform());
        // The robots are children of the stage and siblings of the pedestal, all on the same spot.
        // They turn together with the stage, but hiding the pedestal does not hide them; that goes
        // through the selection's Robots list.
        robot->transform()->SetLocalPosition({0.0f, 0.22f, 0.0f});
        robot->SetActive(false);
        robots.push_back(robot);
    }

    GameObject* showcase = scene.CreateObject("ShowcaseStage");
    showcase->transform()->SetLocalPosition({2.6f, 0.0f, 1.5f});
    showcase->transform()->SetLocalEulerAngles({0.0f, 200.0f, 0.0f});
    auto* showTurn = showcase->AddComponent<RobotTurntable>();
    // At 14 degrees per second a full turn takes about 26 seconds.
    showTurn->degreesPerSecond = 14.0f;
    // A group below the turntable's object, so that the pedestal and the robot can be hidden
    // together while the object carrying the turntable stays active.
    GameObject* showGroup = scene.CreateObject("Showcase", showcase->transform());
    Pedestal(scene, "ShowcasePedestal", showGroup->transform());
    RobotModel::Build(scene, 0, showGroup->transform())->transform()->SetLocalPosition({0.0f, 0.22f, 0.0f});

    // The reward runs on its own object so it can open its panel while the panel is hidden.
    GameObject* rewardObject = scene.CreateObject("DailyReward");
    auto* reward = rewardObject->AddComponent<DailyReward>();

    GameObject* canvas = UiKit::MakeCanvas(scene, "Canvas", 0, RenderMode::ScreenSpaceCamera);
    GameObject* menuObject = scene.CreateObject("MainMenu");
    auto* menu = menuObject->AddComponent<MainMenu>();
    menuObject->AddComponent<AudioSource>()->playOnAwake = false;
    menu->clickSound = kClick;
    menu->StartSound = kStart;
    auto* canvasComponent = canvas->GetComponent<Canvas>();
    // The menu, the reward and later the robot selection all hold this same canvas, so a render
    // mode set through one of them applies to all.
    menu->Canvas_ = RefOf(canvasComponent);
    reward->Canvas_ = RefOf(canvasComponent);

    // Filled by position, so the fields of MenuUi must keep their order. The null is the
    // selection, which RobotPanel supplies.
    MenuUi ui{scene, canvas, menu, nullptr, reward};
    ui.MainPanel();
    ui.RobotPanel(robots);
    ui.RewardPanel();
    ui.ExitPanel();
    ui.MoreGamesPanel();
    // Possible only after MainPanel, which creates the coin label. Sharing it lets the reward
    // reach the same number the menu shows.
    reward->Score = menu->Score;

    // Made after the panels so that it covers them. The menu and the selection share this one
    // dialog instead of each having its own.
    auto loading = UiKit::MakeLoadingDialog(canvas);
    menu->LoadingDailog = RefOf(loading.dialog);
    menu->LoadingFiller = RefOf(loading.filler);
    ui.selection->LoadingDailog = menu->LoadingDailog;
    ui.selection->LoadingFiller = menu->LoadingFiller;
    ui.selection->Canvas_ = menu->Canvas_;

    // Wired last because both panel references are filled by MenuUi. Each turntable is tied to its
    // own panel, which keeps the two stages from being tied to the same screen.
    stageTurn->showWhile = menu->characterselectionpnl;
    // Only the pedestal is given here, since which robot is visible is a matter for the selection.
    // The showcase has a single fixed robot and so hands over its whole group.
    stageTurn->model = RefOf(stand);
    showTurn->showWhile = menu->MainMenupnl;
    showTurn->model = RefOf(showGroup);
    // The menu's profile button reaches below the other screens' top bars: the banner takes the
    // gap between it and the coins instead.
    NoticeBanner::Build(scene, 24.0f, 110.0f, 940.0f);
}

}  // namespace titan
