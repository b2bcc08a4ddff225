/*
 * Builds the level's whole play interface in code and hands the widgets to GameManager and
 * UIManager, which drive them through those references. Build makes three canvases with orders 10,
 * 20 and 30: the HUD with its touch controls, the pause, result and landing screens, and the
 * Career intro with the power and loading dialogs. Buttons call back into the managers by method
 * name, so those strings must match what the managers expose. Most screens are created switched
 * off and wait for someone to show them. Build returns a Widgets struct, which the remaining
 * methods need for adding level texts or an error notice.
 */
#include "content/level/GamePlayHud.h"

#include <string>

#include "combat/AbilitiesHandler.h"
#include "combat/CrocShootingControls.h"
#include "combat/ScorpianSuperPower.h"
#include "content/UiKit.h"
#include "content/UiTheme.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/HoldButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/LookPad.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "kits/minimap/Minimap.h"
#include "kits/shooter/Crosshair.h"
#include "play/EpicVictoryStarshandler.h"
#include "play/FormSwitchKey.h"
#include "play/GameManager.h"
#include "play/KillGoals.h"
#include "play/UIManager.h"

namespace titan {
namespace {

constexpr Color kHealth{0.25f, 0.88f, 0.35f, 1.0f};
constexpr Color kCreeperHealth{0.30f, 0.85f, 0.95f, 1.0f};
constexpr Color kStarOff{0.25f, 0.27f, 0.33f, 1.0f};
constexpr Color kWon{0.35f, 0.90f, 0.40f, 1.0f};
// Six entries, matched by the six profile pictures in TopBar and by the modulo in Build. Change
// all three together.
const Color kPictureColors[] = {{0.95f, 0.55f, 0.15f, 1.0f}, {0.25f, 0.55f, 0.95f, 1.0f},
                                {0.85f, 0.25f, 0.45f, 1.0f}, {0.35f, 0.85f, 0.45f, 1.0f},
                                {0.75f, 0.45f, 0.95f, 1.0f}, {0.95f, 0.85f, 0.25f, 1.0f}};

// Wraps a raw pointer in a Ref and lets the compiler deduce the type, which keeps the many manager
// assignments below short.
template <class T>
Ref<T> R(T* p) {
    return Ref<T>(p);
}

// Returns the inner fill image, not the dark frame around it, because the fill is what the
// managers need to change as health drops.
Image* Bar(GameObject* parent, const std::string& name, const UiPlace& place, const Color& fill) {
    Image* frame = UiKit::Panel(parent, name, place, Color(0.0f, 0.0f, 0.0f, 0.55f), 14.0f);
    Image* bar = UiKit::Panel(frame->gameObject(), "Fill", UiPlace::Fill(6.0f), fill, 8.0f);
    // With a horizontal filled type the bar shortens through its fill amount, so its rectangle can
    // stay the same size as the frame's inside.
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    bar->raycastTarget = false;
    return bar;
}

// The object name and the input name are separate: btnFire, for example, drives the input Fire.
// Positions count from the bottom right corner, so a negative x moves a button left.
HoldButton* TouchButton(GameObject* parent, const std::string& name, const std::string& input,
                        const std::string& label, Vector2 at, float size, const Color& color) {
    Image* face = UiKit::RoundFace(parent, name, label, UiPlace::At({1.0f, 0.0f}, at, Vector2(size)), color);
    auto* hold = face->gameObject()->AddComponent<HoldButton>();
    hold->buttonName = input;
    return hold;
}

// A modal screen: a dim backdrop that takes every touch, and a card in the middle.
GameObject* Modal(GameObject* canvas, const std::string& name, const std::string& title, const Color& tint,
                  Vector2 size, GameObject** card) {
    Image* dim = UiKit::Panel(canvas, name, UiPlace::Fill(), UiTheme::kDim);
    // Opaque, so a panel stacked above another reads cleanly.
    const Color cardColor(UiTheme::kPanel.r, UiTheme::kPanel.g, UiTheme::kPanel.b, 1.0f);
    // The child name Card is part of a contract: IntroPage finds a page's card by the path
    // PageN/Card.
    Image* c =
        UiKit::Panel(dim->gameObject(), "Card", UiPlace::Center({0, 0}, size), cardColor, UiTheme::kCorner);
    UiKit::Panel(c->gameObject(), "Band", UiPlace::Top(110), tint, UiTheme::kCorner)->raycastTarget = false;
    UiKit::Label(c->gameObject(), "Title", title, UiPlace::At({0.5f, 1.0f}, {0, -5}, {size.x - 40, 100}),
                 UiTheme::kTitleSize * 0.8f, UiTheme::kText, TextAnchor::MiddleCenter, true);
    *card = c->gameObject();
    // Every modal starts hidden. LandingPanel and DataError switch theirs back on because they
    // must show at once.
    dim->gameObject()->SetActive(false);
    return dim->gameObject();
}

// Adds a caption and a value on one row and returns only the value, which starts at 0 and is the
// part that changes. The caption spans -310 to 10 and the value 40 to 300, so they never overlap.
Text* Stat(GameObject* card, const std::string& name, const std::string& caption, float y,
           const Color& color) {
    UiKit::Label(card, name + "Caption", caption, UiPlace::Center({-150, y}, {320, 70}),
                 UiTheme::kHeadingSize, UiTheme::kTextMuted, TextAnchor::MiddleLeft, true);
    return UiKit::Label(card, name, "0", UiPlace::Center({170, y}, {260, 70}), UiTheme::kHeadingSize, color,
                        TextAnchor::MiddleRight, true);
}

// The source plays on awake but its object starts off, so switching the object on is what starts
// the clip. Turning it on here would play the sound while the level is still being built.
GameObject* Sound(Scene& scene, GameObject* parent, const std::string& name, const std::string& clip) {
    GameObject* o = scene.CreateObject(name, parent->transform());
    auto* source = o->AddComponent<AudioSource>();
    source->SetClipName(clip);
    source->playOnAwake = true;
    o->SetActive(false);
    return o;
}

// Builds the widgets for every mode and then switches the health groups by mode, so the managers
// hold valid references whichever mode is played.
void TopBar(GameObject* canvas, GameManager& gm, UIManager& ui, int mode, int level) {
    // Profile: picture, name, coins.
    Image* profile = UiKit::Panel(canvas, "Profile", UiPlace::At({0.0f, 1.0f}, {24, -20}, {470, 130}),
                                  UiTheme::kPanel, 65.0f);
    GameObject* p = profile->gameObject();
    // All six pictures lie on the same spot and are added in order, so index i in the manager's
    // list is picture i. Each later one covers those before it while they are all on.
    for (int i = 0; i < 6; ++i) {
        Image* pic = UiKit::Panel(p, "Picture" + std::to_string(i),
                                  UiPlace::At({0.0f, 0.5f}, {10, 0}, {110, 110}), kPictureColors[i], 55.0f);
        UiKit::Panel(pic->gameObject(), "Face", UiPlace::Center({0, 14}, {44, 44}), Color(1, 1, 1, 0.85f),
                     22.0f);
        UiKit::Panel(pic->gameObject(), "Shoulders", UiPlace::Center({0, -30}, {74, 36}),
                     Color(1, 1, 1, 0.85f), 18.0f);
        ui.Pictureofscorepnl.emplace_back(pic->gameObject());
    }
    ui.Name = R(UiKit::Label(p, "Name", "PlayerName", UiPlace::At({0.0f, 1.0f}, {135, -12}, {320, 52}),
                             UiTheme::kBodySize, UiTheme::kText, TextAnchor::MiddleLeft, true));
    Image* coin = UiKit::Panel(p, "Coinimagetop", UiPlace::At({0.0f, 0.0f}, {135, 14}, {46, 46}),
                               UiTheme::kCoin, 23.0f);
    UiKit::Label(coin->gameObject(), "C", "$", UiPlace::Fill(), 30.0f, UiTheme::kAccentDark,
                 TextAnchor::MiddleCenter, true);
    gm.Coinimagetop = R(coin->gameObject());
    ui.InGamePoints = R(UiKit::Label(p, "InGamePoints", "0", UiPlace::At({0.0f, 0.0f}, {192, 10}, {250, 54}),
                                     UiTheme::kBodySize, UiTheme::kCoin, TextAnchor::MiddleLeft, true));

    // Health under the profile: the Career bar, or the two Creeper bars.
    GameObject* career =
        UiKit::Node(canvas, "HealthBarCareer", UiPlace::At({0.0f, 1.0f}, {24, -165}, {470, 44}));
    UiKit::Label(career, "Label", "HP", UiPlace::At({0.0f, 0.5f}, {0, 0}, {60, 44}), UiTheme::kSmallSize,
                 kHealth, TextAnchor::MiddleLeft, true);
    // Starts 60 from the left to leave room for the HP label, and 60 plus 410 fills the group's
    // width of 470.
    gm.healthImg = R(Bar(career, "healthImg", UiPlace::At({0.0f, 0.5f}, {60, 0}, {410, 40}), kHealth));
    ui.HealthBarCareer = R(career);
    GameObject* creeper =
        UiKit::Node(canvas, "HealthBarCreeper", UiPlace::At({0.0f, 1.0f}, {24, -165}, {470, 90}));
    GameObject* robotBar =
        UiKit::Node(creeper, "healthbarCreeper", UiPlace::At({0.0f, 1.0f}, {0, 0}, {470, 40}));
    gm.healthImgCreeper =
        R(Bar(robotBar, "healthImgCreeper", UiPlace::At({0.0f, 0.5f}, {60, 0}, {410, 40}), kCreeperHealth));
    UiKit::Label(robotBar, "Label", "HP", UiPlace::At({0.0f, 0.5f}, {0, 0}, {60, 44}), UiTheme::kSmallSize,
                 kCreeperHealth, TextAnchor::MiddleLeft, true);
    gm.healthbarCreeper = R(robotBar);
    // Sits 48 below the robot's bar. Each bar is 40 high, so there is a gap of 8 and both fit in
    // the group's height of 90.
    GameObject* scorpBar =
        UiKit::Node(creeper, "healthbarCreeperScorpio", UiPlace::At({0.0f, 1.0f}, {0, -48}, {470, 40}));
    gm.healthImgCreeperScorpio = R(Bar(scorpBar, "healthImgCreeperScorpio",
                                       UiPlace::At({0.0f, 0.5f}, {60, 0}, {410, 40}), UiTheme::kAccent));
    // The scorpion's bar starts off even in Creeper mode, leaving only the robot's bar visible
    // inside the group.
    scorpBar->SetActive(false);
    gm.healthbarCreeperScorpio = R(scorpBar);
    ui.HealthBarCreeper = R(creeper);
    // An empty node of 10 by 10 that draws nothing itself; it is only switched on and off together
    // with the Creeper bars.
    ui.HealthCreeper =
        R(UiKit::Node(canvas, "HealthCreeper", UiPlace::At({0.0f, 1.0f}, {24, -260}, {10, 10})));
    // The Career and Creeper groups share the same place at the top left, so exactly one of them
    // may be on. Every mode other than Creeper, Scorpian included, gets the Career bar.
    const bool creeperMode = mode == KillGoals::kCreeperMode;
    career->SetActive(!creeperMode);
    creeper->SetActive(creeperMode);
    ui.HealthCreeper->SetActive(creeperMode);

    // Level and kills in the middle. Scorpian levels add the points earned, which the target
    // follows on their right, so their row is wider and the kills move aside.
    const bool points = mode == KillGoals::kScorpianMode;
    // In Scorpian mode the badge grows from 420 to 620, the skull moves from -140 to -240 and the
    // kill count from -45 to -145. In other modes the shift is 0 and nothing moves.
    const float wide = points ? 100.0f : 0.0f;
    Image* badge =
        UiKit::Panel(canvas, "LevelBadge", UiPlace::At({0.5f, 1.0f}, {0, -18}, {420 + 2 * wide, 140}),
                     UiTheme::kPanel, 30.0f);
    badge->raycastTarget = false;
    GameObject* b = badge->gameObject();
    gm.Levelno = R(UiKit::Label(b, "Levelno", "Level: " + std::to_string(level), UiPlace::Top(64),
                                UiTheme::kBodySize, UiTheme::kAccent, TextAnchor::MiddleCenter, true));
    UiKit::Panel(b, "Skull", UiPlace::Center({-140 - wide, -28}, {48, 48}), UiTheme::kDanger, 24.0f)
        ->raycastTarget = false;
    // Right-aligned so the number grows away from the total. In the narrow badge its box ends at 5
    // and the total begins at 10, so the two read as one figure such as 3 / 12.
    gm.Enemycounttxt = R(UiKit::Label(b, "Enemycounttxt", "0", UiPlace::Center({-45 - wide, -28}, {100, 64}),
                                      UiTheme::kHeadingSize, UiTheme::kText, TextAnchor::MiddleRight, true));
    gm.Totalenemy = R(UiKit::Label(b, "Totalenemy", "/ 0", UiPlace::Center({75, -28}, {130, 64}),
                                   UiTheme::kHeadingSize, UiTheme::kTextMuted, TextAnchor::MiddleLeft, true));
    // Right-aligned so that the target, 50 to the right of its centre, follows the last digit.
    gm.pointstowin = R(UiKit::Label(b, "pointstowin", "0", UiPlace::Center({-10, -28}, {100, 64}),
                                    UiTheme::kHeadingSize, UiTheme::kCoin, TextAnchor::MiddleRight, true));
    // Made in every mode so the reference is always set, but left off here even when room was kept
    // for it.
    gm.pointstowin->gameObject()->SetActive(false);

    // Minimap and pause on the right.
    Image* frame = UiKit::Panel(canvas, "MiniMapFrame", UiPlace::At({1.0f, 1.0f}, {-24, -20}, {300, 300}),
                                Color(1, 1, 1, 0.85f), 16.0f);
    frame->raycastTarget = false;
    GameObject* mapObject = UiKit::Node(frame->gameObject(), "MiniMap", UiPlace::Fill(6.0f));
    auto* map = mapObject->AddComponent<Minimap>();
    map->worldRadius = 160.0f;
    // Each entry gives an object tag, a colour and a marker size. Both enemy tags share the same
    // look, so droids are not told apart on the map.
    map->markerTags = {{"Enemy", UiTheme::kDanger, 7.0f},
                       {"DroidEnemy", UiTheme::kDanger, 7.0f},
                       {"Reach", UiTheme::kHighlight, 9.0f}};
    gm.miniMap = R(map);
    // The map frame is 300 wide and 24 from the edge, so its left side lies 324 in. An offset of
    // 344 puts the button 20 to the left of it.
    Button* pause =
        UiKit::MakeButton(canvas, "PauseButton", "II", UiPlace::At({1.0f, 1.0f}, {-344, -20}, {110, 110}),
                          UiTheme::kSecondary, 48.0f);
    pause->AddCall(&ui, "OnPause");

    // The floating coin message.
    GameObject* reward = UiKit::Node(canvas, "inGameRewardTxt", UiPlace::Center({0, 260}, {400, 90}));
    UiKit::Label(reward, "Text", "+ 0", UiPlace::Fill(), 64.0f, UiTheme::kCoin, TextAnchor::MiddleCenter,
                 true)
        ->shadow = true;
    reward->SetActive(false);
    ui.inGameRewardTxt = R(reward);
}

// The target goes to Transformation as its argument: 0 from the robot's set, 1 from the
// scorpion's. Both buttons have the same name and place, so the control stays under the same
// finger after a change of form.
Button* FormButton(GameObject* set, GameManager& gm, int target) {
    Button* form =
        UiKit::MakeButton(set, "Transformationbtn", "FORM", UiPlace::At({1.0f, 0.0f}, {-740, 50}, {120, 120}),
                          UiTheme::kPanelLight, 30.0f);
    form->AddCall(&gm, "Transformation", target);
    return form;
}

// The scorpion's set: its own FIRE, the held GUN and MISSILE, the swing attack, laser, ball and
// leap. Shown only while the scorpion is in play.
GameObject* ScorpionControls(GameObject* controls, GameManager& gm) {
    GameObject* set = UiKit::Node(controls, "scorpianControl", UiPlace::Fill());
    // Off from the start, so the robot's set is the one in use when the controls first appear.
    set->SetActive(false);
    gm.scorpianControl = R(set);
    // Read once, during the build, so crocPlayer has to be set on the manager beforehand. If it is
    // empty the buttons are still drawn but the ability buttons do nothing when tapped.
    GameObject* croc = gm.crocPlayer.get();
    // Makes a round button that calls one method per tap. The call is added only when the target
    // exists, which covers both a missing scorpion and a scorpion without that component.
    auto tap = [set](const char* name, const char* label, Vector2 at, float size, const Color& color,
                     Component* target, const char* op) {
        Image* face = UiKit::RoundFace(set, name, label, UiPlace::At({1.0f, 0.0f}, at, Vector2(size)), color);
        auto* b = face->gameObject()->AddComponent<Button>();
        if (target) b->AddCall(target, op);
        return b;
    };
    auto* controlsOf = croc ? croc->GetComponent<CrocShootingControls>() : nullptr;
    auto* power = croc ? croc->GetComponent<ScorpianSuperPower>() : nullptr;
    auto* leap = croc ? croc->GetComponent<AbilitiesHandler>() : nullptr;
    // A tap button, unlike the robot's FIRE, which is a hold button feeding the Fire input.
    tap("btnFire", "FIRE", {-90, 90}, 210, UiTheme::kDanger, controlsOf, "FireBtn");
    // GUN and MISSILE use the same input names and positions as in the robot's set, so whatever
    // reads those inputs need not know which form is in play.
    TouchButton(set, "FireBullets", "FireBullets", "GUN", {-330, 60}, 130, UiTheme::kAccentDark);
    TouchButton(set, "FireMissile", "FireMissile", "MISSILE", {-300, 210}, 130, UiTheme::kSecondary);
    tap("SwingPower", "SWING", {-160, 330}, 130, Color(0.55f, 0.35f, 0.85f, 1.0f), controlsOf, "SwingPower");
    tap("BtnLaser", "LASER", {-40, 330}, 110, Color(0.95f, 0.3f, 0.3f, 1.0f), power, "BtnLaser");
    tap("BtnBallThrough", "BALL", {-470, 60}, 110, Color(0.3f, 0.75f, 0.4f, 1.0f), power, "BtnBallThrough");
    tap("playerSwingFunction", "LEAP", {-470, 200}, 100, UiTheme::kPanelLight, leap, "playerSwingFunction");
    return set;
}

// Builds the shared look pad and stick, then one button group per form beneath a common parent.
// Hiding the parent hides everything, while the groups can be swapped on their own.
GameObject* TouchControls(GameObject* canvas, GameManager& gm, UIManager& ui) {
    GameObject* controls = UiKit::Node(canvas, "CF2Canvas1", UiPlace::Fill());
    // Covers the right 60 percent of the width and the lower 78 percent of the height, an area the
    // buttons also occupy. It is created first so that the buttons, being later siblings, lie
    // above it and get their touches.
    GameObject* look = UiKit::Node(controls, "LookPad", {{0.4f, 0.0f}, {1.0f, 0.78f}, {0, 0}, {0, 0}});
    gm.trackPad = R(look->AddComponent<LookPad>());
    GameObject* stick = UiKit::Node(controls, "joyStick", UiPlace::At({0.0f, 0.0f}, {70, 60}, {340, 340}));
    stick->AddComponent<Joystick>()->color = Color(1, 1, 1, 0.22f);
    gm.joyStick = R(stick);
    // CombatHud looks this group up by the name robotControl and puts its own buttons in it. Under
    // another name they would land directly on the canvas and stay visible when the controls hide.
    GameObject* robot = UiKit::Node(controls, "robotControl", UiPlace::Fill());
    HoldButton* fire = TouchButton(robot, "btnFire", "Fire", "FIRE", {-90, 90}, 210, UiTheme::kDanger);
    ui.btnFire = R(fire->gameObject());
    TouchButton(robot, "FireBullets", "FireBullets", "GUN", {-330, 60}, 130, UiTheme::kAccentDark);
    TouchButton(robot, "FireMissile", "FireMissile", "MISSILE", {-300, 210}, 130, UiTheme::kSecondary);
    TouchButton(robot, "FireRings", "FireRings", "RINGS", {-160, 330}, 130, Color(0.55f, 0.35f, 0.85f, 1.0f));
    // The input name equals CombatHud::kGrenadeInput, which is how CombatHud recognises this
    // button and adds its counter here instead of making a second one.
    TouchButton(robot, "Grenade", "Grenade", "GRENADE", {-40, 330}, 110, Color(0.3f, 0.55f, 0.3f, 1.0f));
    HoldButton* melee =
        TouchButton(robot, "btnMeleeSwitcher", "Melee", "MELEE", {-470, 60}, 110, UiTheme::kPanelLight);
    ui.btnMeleeSwitcher = R(melee->gameObject());
    HoldButton* zoom =
        TouchButton(robot, "zoomButton", "Zoom", "ZOOM", {-470, 200}, 100, UiTheme::kPanelLight);
    // Hidden at first; the manager gets the reference so it can be shown when zoom is available.
    zoom->gameObject()->SetActive(false);
    ui.zoomButton = R(zoom->gameObject());
    gm.robotControl = R(robot);
    GameObject* scorpion = ScorpionControls(controls, gm);
    // Each control set has its own FORM button, so the switch hides both with the controls.
    Button* toScorpion = FormButton(robot, gm, 0);
    gm.Transformationbtn = R(toScorpion->gameObject());
    auto* key = controls->AddComponent<FormSwitchKey>();
    // The robot's button comes first and the scorpion's second, the same order as the targets 0
    // and 1. The scorpion's button is created right here, so this list also decides that it
    // exists.
    key->buttons = {R(toScorpion), R(FormButton(scorpion, gm, 1))};
    GameObject* cross = UiKit::Node(controls, "pullCrossHair", UiPlace::Center({0, 0}, {60, 60}));
    UiKit::Panel(cross, "Ring", UiPlace::Fill(), Color(1, 1, 1, 0.7f), 30.0f)->raycastTarget = false;
    cross->SetActive(false);
    ui.pullCrossHair = R(cross);
    // The aim point the robot's guns fire at: the middle of the view.
    UiKit::Node(controls, "Crosshair", UiPlace::Center({0, 0}, {80, 80}))->AddComponent<Crosshair>();
    // The controls start hidden while the landing panel is up. Build passes the group to the game
    // manager as CF2Canvas1, the handle for showing it later.
    controls->SetActive(false);
    return controls;
}

// Resume, restart and menu go to the UI manager, but the slider reports to the game manager, which
// is why both are passed in.
void PauseScreen(GameObject* canvas, GameManager& gm, UIManager& ui) {
    GameObject* card = nullptr;
    GameObject* pause = Modal(canvas, "pauseScreen", "PAUSED", UiTheme::kSecondary, {760, 700}, &card);
    Button* resume = UiKit::MakeButton(card, "Resume", "RESUME", UiPlace::Center({0, 150}, {480, 110}),
                                       UiTheme::kAccent, 44.0f);
    resume->AddCall(&ui, "OnResume");
    UiKit::MakeButton(card, "Restart", "RESTART", UiPlace::Center({0, 20}, {480, 100}), UiTheme::kSecondary,
                      40.0f)
        ->AddCall(&ui, "OnRestart");
    UiKit::MakeButton(card, "MainMenu", "MAIN MENU", UiPlace::Center({0, -100}, {480, 100}),
                      UiTheme::kPanelLight, 40.0f)
        ->AddCall(&ui, "GoToMainMenu");
    UiKit::Label(card, "SensitivityCaption", "LOOK SMOOTHING", UiPlace::Center({0, -195}, {600, 50}),
                 UiTheme::kSmallSize, UiTheme::kTextMuted, TextAnchor::MiddleCenter, true);
    Image* track =
        UiKit::Panel(card, "senSlider", UiPlace::Center({0, -255}, {520, 34}), UiTheme::kPanelLight, 17.0f);
    // The inner area keeps the coloured fill 4 away from the track's edge, since the slider sizes
    // the fill relative to this parent.
    GameObject* fillArea = UiKit::Node(track->gameObject(), "Fill Area", UiPlace::Fill(4.0f));
    Image* fill = UiKit::Panel(fillArea, "Fill", UiPlace::Fill(), UiTheme::kAccent, 13.0f);
    fill->raycastTarget = false;
    // Placed on the track itself, so a touch anywhere along the track reaches it. The fill ignores
    // touches for the same reason.
    auto* slider = track->gameObject()->AddComponent<Slider>();
    slider->fillRect = Ref<RectTransform>(fill->gameObject()->GetComponent<RectTransform>());
    slider->SetMaxValue(0.95f);
    // The call is stored as component, method name and an empty argument list. The name
    // ControlSentivity must be spelled exactly as the manager registers it.
    slider->onValueChangedCalls.push_back(ButtonCall{Ref<Component>(&gm), "ControlSentivity", {}});
    gm.senSlider = R(slider);
    ui.pauseScreen = R(pause);
}

// Builds the win and lose screens and the three sound objects. Each screen has its own kills and
// points labels, so a result has to be written to the pair that belongs to the screen being shown.
void ResultScreens(Scene& scene, GameObject* canvas, UIManager& ui) {
    GameObject* card = nullptr;
    GameObject* won = Modal(canvas, "gameWinScreen", "LEVEL COMPLETE", kWon, {900, 760}, &card);
    auto* stars = UiKit::Node(card, "Stars", UiPlace::Center({0, 190}, {600, 150}))
                      ->AddComponent<EpicVictoryStarshandler>();
    for (int i = 0; i < 3; ++i) {
        // For i of 0, 1 and 2 the x positions are -180, 0 and 180. The middle star is raised by 20
        // and is 140 wide instead of 115, which gives the row its arch.
        const Vector2 at{(static_cast<float>(i) - 1.0f) * 180.0f, i == 1 ? 20.0f : 0.0f};
        const float size = i == 1 ? 140.0f : 115.0f;
        // A grey slot lies under every star at the same place and size, so a star that was not
        // earned still shows as an empty one.
        UiKit::Panel(stars->gameObject(), "Slot" + std::to_string(i), UiPlace::Center(at, Vector2(size)),
                     kStarOff, size * 0.5f);
        Image* star = UiKit::Panel(stars->gameObject(), "Star" + std::to_string(i),
                                   UiPlace::Center(at, Vector2(size)), UiTheme::kCoin, size * 0.5f);
        UiKit::Label(star->gameObject(), "Glyph", "*", UiPlace::Fill(), size * 0.8f, UiTheme::kAccentDark,
                     TextAnchor::MiddleCenter, true);
        // Stars start off and are listed from left to right, so the handler can light them one
        // after another in that order.
        star->gameObject()->SetActive(false);
        stars->stars.emplace_back(star->gameObject());
    }
    stars->timedelay = 0.45f;
    ui.Killstxt = R(Stat(card, "Killstxt", "KILLS", 40, UiTheme::kText));
    ui.Scoreearned = R(Stat(card, "Scoreearned", "POINTS", -40, UiTheme::kCoin));
    UiKit::MakeButton(card, "NextLevel", "NEXT LEVEL", UiPlace::Center({0, -170}, {520, 110}),
                      UiTheme::kAccent, 44.0f)
        ->AddCall(&ui, "NextLevel");
    // The two lower buttons are 250 wide and centred at -135 and 135. With the gap of 20 between
    // them they span -260 to 260, exactly the width of NEXT LEVEL above.
    UiKit::MakeButton(card, "Restart", "RETRY", UiPlace::Center({-135, -300}, {250, 90}), UiTheme::kSecondary,
                      36.0f)
        ->AddCall(&ui, "OnRestart");
    UiKit::MakeButton(card, "MainMenu", "MENU", UiPlace::Center({135, -300}, {250, 90}), UiTheme::kPanelLight,
                      36.0f)
        ->AddCall(&ui, "GoToMainMenu");
    ui.gameWinScreen = R(won);

    GameObject* lostCard = nullptr;
    GameObject* lost =
        Modal(canvas, "gameLoseScreen", "MISSION FAILED", UiTheme::kDanger, {900, 640}, &lostCard);
    UiKit::Label(lostCard, "Hint", "The robot went down. Regroup and try again.",
                 UiPlace::Center({0, 140}, {800, 60}), UiTheme::kBodySize, UiTheme::kTextMuted,
                 TextAnchor::MiddleCenter);
    ui.Killstxtlevelfailed = R(Stat(lostCard, "Killstxtlevelfailed", "KILLS", 50, UiTheme::kText));
    ui.Scoreearnedlevelfailed = R(Stat(lostCard, "Scoreearnedlevelfailed", "POINTS", -30, UiTheme::kCoin));
    UiKit::MakeButton(lostCard, "Restart", "RETRY", UiPlace::Center({0, -150}, {520, 110}), UiTheme::kAccent,
                      44.0f)
        ->AddCall(&ui, "OnRestart");
    UiKit::MakeButton(lostCard, "MainMenu", "MAIN MENU", UiPlace::Center({0, -260}, {520, 80}),
                      UiTheme::kPanelLight, 34.0f)
        ->AddCall(&ui, "GoToMainMenu");
    ui.gameLoseScreen = R(lost);

    ui.GamePlay_Bg = R(Sound(scene, canvas, "GamePlay_Bg", "pausemusic"));
    ui.win_Sound = R(Sound(scene, canvas, "win_Sound", "win"));
    ui.lose_Sound = R(Sound(scene, canvas, "lose_Sound", "lose"));
}

// Shows the goal for the mode and the same control hints in every mode. Any mode other than
// Scorpian or Creeper gets the Career wording about the enemy counter.
void LandingPanel(GameObject* canvas, UIManager& ui, int mode) {
    GameObject* card = nullptr;
    GameObject* landing =
        Modal(canvas, "landingInstrutionPanel", "LANDING ZONE", UiTheme::kAccent, {1000, 640}, &card);
    const char* goal = mode == KillGoals::kScorpianMode  ? "Earn the points before the waves wear you down."
                       : mode == KillGoals::kCreeperMode ? "Destroy the droids before the countdown runs out."
                                                         : "Bring down the enemies shown on the counter.";
    UiKit::Label(card, "Goal", goal, UiPlace::Center({0, 140}, {900, 70}), UiTheme::kBodySize, UiTheme::kText,
                 TextAnchor::MiddleCenter, true);
    const char* lines[] = {"Left stick: walk", "Drag right side: look", "FIRE, GUN, MISSILE, RINGS: attack",
                           "FORM: robot or scorpion", "II: pause"};
    // The count of 5 must match the lines array. Rows step down by 48 from 70, so they sit at 70,
    // 22, -26, -74 and -122, which leaves the OK button clear below them.
    for (int i = 0; i < 5; ++i)
        UiKit::Label(card, "Line" + std::to_string(i), lines[i],
                     UiPlace::Center({0, 70.0f - 48.0f * i}, {800, 46}), UiTheme::kSmallSize,
                     UiTheme::kTextMuted, TextAnchor::MiddleCenter);
    UiKit::MakeButton(card, "OK", "OK", UiPlace::Center({0, -230}, {360, 110}), UiTheme::kAccent, 48.0f)
        ->AddCall(&ui, "landingInstuctionOk");
    // Undoes the hidden start from Modal, because this panel is meant to be up when the level
    // opens.
    landing->SetActive(true);
    ui.landingInstrutionPanel = R(landing);
}

}  // namespace

// Fills both managers' references as it goes, so they must outlive the buttons that call them.
// Call it once per pair of managers: the picture and colour lists are appended to, and a second
// call would double them.
GamePlayHud::Widgets GamePlayHud::Build(Scene& scene, GameManager& gm, UIManager& ui, int mode, int level) {
    Widgets w;
    w.canvas = UiKit::MakeCanvas(scene, "HUD Canvas", 10);
    TopBar(w.canvas, gm, ui, mode, level);
    w.controls = TouchControls(w.canvas, gm, ui);
    gm.CF2Canvas1 = R(w.controls);
    // Points at the whole HUD canvas, not at the landing panel, which lives on the screens canvas.
    // Switching this reference off would hide the bars and the touch controls together.
    gm.LandinginsCanvas = R(w.canvas);
    GameObject* creeper = UiKit::Node(w.canvas, "Canvasforcreeperlevel", UiPlace::Fill());
    Text* timer =
        UiKit::Label(creeper, "Timecreeper", "02:00", UiPlace::At({0.5f, 1.0f}, {0, -170}, {300, 70}),
                     UiTheme::kHeadingSize, UiTheme::kDanger, TextAnchor::MiddleCenter, true);
    // The timer is off inside a group that is also off, so both have to be switched on before the
    // countdown shows. The text 02:00 is only what it says until something writes the real time.
    timer->gameObject()->SetActive(false);
    gm.Timecreeper = R(timer->gameObject());
    creeper->SetActive(false);
    gm.Canvasforcreeperlevel = R(creeper);

    // The higher order puts pause, result and landing screens above the HUD, so their dim
    // backdrops cover the touch controls and block them.
    GameObject* top = UiKit::MakeCanvas(scene, "Screens Canvas", 20);
    PauseScreen(top, gm, ui);
    ResultScreens(scene, top, ui);
    LandingPanel(top, ui, mode);

    // The Career intro sits over the landing panel and opens first.
    GameObject* intro = UiKit::MakeCanvas(scene, "Intro Canvas", 30);
    // Children 0 to 9 are the pages, one per Career level; the typed text and OK sit above them.
    w.introPanel = UiKit::Node(intro, "EnemyIntroPanel", UiPlace::Fill());
    // Runs before anything else is added to the panel, because the pages must be children 0 to 9.
    // Names count from 1, so child 0 is Page1 and child 9 is Page10. The card pointer is not kept;
    // IntroPage finds the card again by path.
    for (int i = 0; i < 10; ++i) {
        GameObject* card = nullptr;
        Modal(w.introPanel, "Page" + std::to_string(i + 1), "MISSION", UiTheme::kAccent, {1200, 720}, &card);
    }
    // Created after the pages, as a sibling on top of them, so one label and one OK button serve
    // every page.
    w.missionText =
        UiKit::Label(w.introPanel, "MissionStatementtxt", "", UiPlace::Center({0, 20}, {1080, 300}),
                     UiTheme::kBodySize, UiTheme::kText, TextAnchor::UpperLeft);
    Button* ok = UiKit::MakeButton(w.introPanel, "okbtn", "OK", UiPlace::Center({0, -260}, {360, 110}),
                                   UiTheme::kAccent, 48.0f);
    ok->AddCall(&gm, "okbtnfun");
    // OK starts off apart from its panel, so showing the panel does not bring up the button; the
    // manager does that through gm.okbtn.
    ok->gameObject()->SetActive(false);
    // The pages are off as well as the panel, so showing an intro takes both: the panel and the
    // page for the level.
    w.introPanel->SetActive(false);
    gm.okbtn = R(ok->gameObject());

    GameObject* powerCard = nullptr;
    // Comes after the intro panel on the same canvas, so it lies above the intro if both are on.
    w.powerPanel = Modal(intro, "PowerUnlockPnl", "NEW POWER", UiTheme::kSecondary, {1000, 620}, &powerCard);
    Image* picture = UiKit::Panel(powerCard, "Powerunlockingsp", UiPlace::Center({0, 110}, {200, 200}),
                                  UiTheme::kAccent, 100.0f);
    w.powerPicture = picture->gameObject();
    w.powerText = UiKit::Label(powerCard, "textforpowerunlockpnl", "", UiPlace::Center({0, -70}, {900, 130}),
                               UiTheme::kBodySize, UiTheme::kText, TextAnchor::MiddleCenter);
    Button* got = UiKit::MakeButton(powerCard, "OK", "GOT IT", UiPlace::Center({0, -230}, {360, 100}),
                                    UiTheme::kAccent, 44.0f);
    Ref<GameObject> panel(w.powerPanel);
    got->AddListener([panel] {
        // The listener keeps its own Ref because the Widgets struct is only a local value here and
        // may be gone when the button is pressed.
        if (panel) panel->SetActive(false);
    });
    // Nine entries are drawn from six colours, so entries 6, 7 and 8 repeat colours 0, 1 and 2.
    for (int i = 0; i < 9; ++i)
        gm.level1powerunlockimg.push_back(kPictureColors[i % 6]);

    // Made last on the highest canvas so that it covers every other screen while a scene loads.
    auto dialog = UiKit::MakeLoadingDialog(intro);
    ui.LoadingDailog = R(dialog.dialog);
    ui.LoadingFiller = R(dialog.filler);
    return w;
}

// Adds the level's heading to its intro page. Levels run from 1 to 10; for any other number the
// path finds nothing and the call does nothing. Every call adds a new label, so call it once per
// level.
void GamePlayHud::IntroPage(const Widgets& w, int level, const std::string& title) {
    Transform* page = w.introPanel->transform()->Find("Page" + std::to_string(level) + "/Card");
    if (!page) return;
    // An offset of -120 from the top places the heading 10 below the band, which is 110 high and
    // already carries the word MISSION.
    UiKit::Label(page->gameObject(), "Title", "LEVEL " + std::to_string(level) + ": " + title,
                 UiPlace::At({0.5f, 1.0f}, {0, -120}, {1100, 70}), UiTheme::kHeadingSize, UiTheme::kAccent,
                 TextAnchor::MiddleCenter, true);
}

// Builds a strip along the bottom centre of the HUD and returns it switched off, leaving the
// caller to show it and to keep the pointer. The level number only goes into the object's name.
GameObject* GamePlayHud::CreeperInstruction(const Widgets& w, int level, const std::string& text) {
    Image* panel =
        UiKit::Panel(w.canvas, "CreeperInstruction" + std::to_string(level),
                     UiPlace::At({0.5f, 0.0f}, {0, 30}, {1100, 110}), UiTheme::kPanel, UiTheme::kCorner);
    // The strip lies over the play area, so it must not catch touches meant for the look pad.
    panel->raycastTarget = false;
    UiKit::Label(panel->gameObject(), "Text", text, UiPlace::Fill(16.0f), UiTheme::kSmallSize, UiTheme::kText,
                 TextAnchor::MiddleCenter);
    panel->gameObject()->SetActive(false);
    return panel->gameObject();
}

// Puts up a notice over the HUD when a level cannot be played. It has no button and nothing here
// hides it again, so it stays until the scene goes away or other code removes it.
void GamePlayHud::DataError(const Widgets& w, const std::string& message) {
    GameObject* card = nullptr;
    GameObject* notice =
        Modal(w.canvas, "DataError", "LEVEL NOT AVAILABLE", UiTheme::kDanger, {1400, 500}, &card);
    UiKit::Label(card, "Message", message, UiPlace::Center({0, -40}, {1300, 260}), UiTheme::kSmallSize,
                 UiTheme::kText, TextAnchor::MiddleCenter);
    notice->SetActive(true);
}

}  // namespace titan
