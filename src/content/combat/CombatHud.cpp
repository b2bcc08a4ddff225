/*
 * Adds the grenade, weapon-switch and rewarded-video pieces to a HUD canvas and returns pointers
 * to them. Build arms the robot first, then runs one helper per piece; each helper looks for an
 * existing piece under the canvas before creating its own. The pieces are joined at the end: the
 * grenade handler receives the counter text and the offer screen, and the switch button calls the
 * robot's weapon input. The offer therefore has to exist before the handler is wired, and the
 * counter before the count is shown.
 */
#include "content/combat/CombatHud.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "combat/GrenadeHandlerScript.h"
#include "combat/PlayerWeaponInput.h"
#include "combat/RewardedAdsHandler.h"
#include "content/UiKit.h"
#include "content/UiTheme.h"
#include "content/combat/PlayerArsenal.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/HoldButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kits/shooter/CharacterHealth.h"

namespace titan {
namespace {

// The grenade button's place among the level's touch buttons (bottom right), and the switch
// button's, left of the melee button.
constexpr Vector2 kGrenadeAt{-40, 330};
constexpr float kGrenadeSize = 110.0f;
constexpr Vector2 kSwitchAt{-600, 60};
constexpr float kSwitchSize = 110.0f;
constexpr Color kGrenadeColor{0.3f, 0.55f, 0.3f, 1.0f};
constexpr Vector2 kOfferSize{860, 560};

void Warn(const std::string& what) {
    Log::Warning("CombatHud: " + what);
}

// Returns the first object in CollectSubtree order whose name matches exactly, or null. The root
// is dereferenced at once, so it must not be null.
GameObject* Named(GameObject* root, std::string_view name) {
    std::vector<GameObject*> all;
    root->CollectSubtree(all);
    for (GameObject* o : all)
        if (o->name() == name) return o;
    return nullptr;
}

// The true flag asks for components on inactive objects as well. The offer stays switched off
// until it is needed, so without the flag a second build could miss it and add another.
template <class T>
T* FirstIn(GameObject* root) {
    std::vector<T*> found = root->GetComponentsInChildren<T>(true);
    return found.empty() ? nullptr : found.front();
}

// Recognises an existing button by the input it drives, not by its object name, so a level's
// button counts whatever it is called. The search covers the whole canvas, while a new button goes
// under the controls group.
HoldButton* GrenadeButton(GameObject* canvas, GameObject* controls) {
    // The level's own touch set may already hold one; a second would only split the presses.
    for (HoldButton* b : canvas->GetComponentsInChildren<HoldButton>(true))
        if (b->buttonName == CombatHud::kGrenadeInput) return b;
    Image* face =
        UiKit::RoundFace(controls, CombatHud::kGrenadeButtonName, "GRENADE",
                         UiPlace::At({1.0f, 0.0f}, kGrenadeAt, Vector2(kGrenadeSize)), kGrenadeColor);
    auto* hold = face->gameObject()->AddComponent<HoldButton>();
    hold->buttonName = CombatHud::kGrenadeInput;
    return hold;
}

// Looks only below the given button, so a grenade button that came with the level gets a badge
// too. A badge object without a Text inside does not count as found, and a new badge is added.
Text* Counter(HoldButton* button) {
    if (GameObject* badge = Named(button->gameObject(), CombatHud::kCounterName))
        if (Text* t = FirstIn<Text>(badge)) return t;
    // A coin-coloured badge on the button's upper right corner; it never takes the touch.
    Image* badge = UiKit::Panel(button->gameObject(), CombatHud::kCounterName,
                                UiPlace::At({1.0f, 1.0f}, {12, 12}, {56, 56}), UiTheme::kCoin, 28.0f);
    badge->raycastTarget = false;
    Text* count = UiKit::Label(badge->gameObject(), "Count", "0", UiPlace::Fill(), 30.0f,
                               UiTheme::kAccentDark, TextAnchor::MiddleCenter, true);
    count->raycastTarget = false;
    return count;
}

// An existing button is returned before the input is checked, so a missing weapon input only
// prevents a new one from being made. The result is null in that case.
Button* SwitchButton(GameObject* canvas, GameObject* controls, PlayerWeaponInput* input) {
    if (GameObject* existing = Named(canvas, CombatHud::kSwitchName))
        if (auto* b = existing->GetComponent<Button>()) return b;
    if (!input) {
        Warn("the robot has no weapon input, so the weapon-switch button is left out");
        return nullptr;
    }
    Image* face =
        UiKit::RoundFace(controls, CombatHud::kSwitchName, "SWITCH",
                         UiPlace::At({1.0f, 0.0f}, kSwitchAt, Vector2(kSwitchSize)), UiTheme::kSecondary);
    auto* button = face->gameObject()->AddComponent<Button>();
    // The target method is bound by its name as a string, so renaming SwitchWeapon on the input
    // means changing this text too.
    button->AddCall(input, "SwitchWeapon");
    return button;
}

// The offer: a dim backdrop that takes every touch, a card in the middle. Switched off until the
// grenade button is pressed with none left.
void Offer(GameObject* canvas, GameObject* robot, CombatHud::Pieces& p) {
    // An offer already on the canvas is taken over as it stands: its widgets are read back from
    // the handler's own references and no new call or listener is attached. The close button is
    // found by object name and stays null when there is no NoThanks.
    if (auto* ads = FirstIn<RewardedAdsHandler>(canvas)) {
        p.ads = ads;
        p.offer = ads->gameObject();
        p.watchButton = ads->btnRewardAd.get();
        p.alert = ads->alertText.get();
        if (GameObject* close = Named(p.offer, "NoThanks")) p.closeButton = close->GetComponent<Button>();
        return;
    }
    Image* dim = UiKit::Panel(canvas, CombatHud::kOfferName, UiPlace::Fill(), UiTheme::kDim);
    GameObject* offer = dim->gameObject();
    offer->SetActive(false);
    // Takes the theme's panel colour but forces alpha to 1, so the dim backdrop does not show
    // through the card.
    const Color cardColor(UiTheme::kPanel.r, UiTheme::kPanel.g, UiTheme::kPanel.b, 1.0f);
    GameObject* card =
        UiKit::Panel(offer, "Card", UiPlace::Center({0, 0}, kOfferSize), cardColor, UiTheme::kCorner)
            ->gameObject();
    UiKit::Panel(card, "Band", UiPlace::Top(110), kGrenadeColor, UiTheme::kCorner)->raycastTarget = false;
    UiKit::Label(card, "Title", CombatHud::kOfferTitle,
                 UiPlace::At({0.5f, 1.0f}, {0, -5}, {kOfferSize.x - 40, 100}), UiTheme::kTitleSize * 0.8f,
                 UiTheme::kText, TextAnchor::MiddleCenter, true);
    Image* grenade = UiKit::Panel(card, "Grenade", UiPlace::Center({0, 100}, {90, 90}), kGrenadeColor, 45.0f);
    grenade->raycastTarget = false;
    UiKit::Label(grenade->gameObject(), "Reward", "+2", UiPlace::Fill(), 40.0f, UiTheme::kText,
                 TextAnchor::MiddleCenter, true);
    UiKit::Label(card, "Message", CombatHud::kOfferText, UiPlace::Center({0, 10}, {kOfferSize.x - 80, 70}),
                 UiTheme::kBodySize, UiTheme::kText);
    Text* alert = UiKit::Label(card, "alertText", CombatHud::kNoVideoText,
                               UiPlace::Center({0, -60}, {kOfferSize.x - 80, 56}), UiTheme::kSmallSize,
                               UiTheme::kDanger, TextAnchor::MiddleCenter, true);
    alert->gameObject()->SetActive(false);
    // The two buttons are 330 wide and centred at -190 and 190, so they span -355 to -25 and 25 to
    // 355. That leaves a gap of 50 and keeps both inside the 860 wide card.
    Button* watch = UiKit::MakeButton(card, "btnRewardAd", "WATCH", UiPlace::Center({-190, -175}, {330, 110}),
                                      UiTheme::kAccent, 44.0f);
    Button* close = UiKit::MakeButton(card, "NoThanks", "NO THANKS", UiPlace::Center({190, -175}, {330, 110}),
                                      UiTheme::kPanelLight, 38.0f);

    // The handler sits on the offer's root object, which is what lets the reuse branch above
    // recover the offer from the handler's gameObject.
    auto* ads = offer->AddComponent<RewardedAdsHandler>();
    ads->isGrenade = true;
    ads->rewardGrenadeScreen = Ref<GameObject>(offer);
    ads->btnRewardAd = Ref<Button>(watch);
    ads->alertText = Ref<GameObject>(alert->gameObject());
    // Without a robot CH stays unset, yet the offer is still built.
    if (robot) ads->CH = Ref<CharacterHealth>(robot->GetComponent<CharacterHealth>());
    watch->AddCall(ads, "OnRewardedVideoClick");
    // Hiding the screen is what gives the game back its time.
    close->AddListener([screen = Ref<GameObject>(offer)] {
        // The listener holds a Ref and tests it, so a click does nothing if the screen is already
        // gone.
        if (screen) screen->SetActive(false);
    });

    p.ads = ads;
    p.offer = offer;
    p.watchButton = watch;
    p.closeButton = close;
    p.alert = alert->gameObject();
}

// Reuses a handler found anywhere under the canvas, so there is one count for the HUD and the
// pickups to share.
GrenadeHandlerScript* Grenades(GameObject* canvas) {
    if (auto* handler = FirstIn<GrenadeHandlerScript>(canvas)) return handler;
    // On a node of its own that is always on, so pickups find the count while the touch controls
    // are hidden.
    GameObject* node = UiKit::Node(canvas, CombatHud::kHandlerName, UiPlace::Fill());
    return node->AddComponent<GrenadeHandlerScript>();
}

// Returns the robot's weapon input, arming the robot only when it has none. Null means there is no
// robot or it could not be armed, and callers must cope with that.
PlayerWeaponInput* Armed(GameObject* robot) {
    if (!robot) {
        Warn("no robot to arm");
        return nullptr;
    }
    if (auto* input = robot->GetComponent<PlayerWeaponInput>()) return input;
    // Arm reports nothing and leaves a robot without a WeaponInventory unchanged, so the input is
    // looked up again to learn whether it worked.
    PlayerArsenal::Arm(robot);
    auto* input = robot->GetComponent<PlayerWeaponInput>();
    if (!input) Warn("\"" + robot->name() + "\" has no weapon inventory to arm");
    return input;
}

}  // namespace

// Runs the helpers in dependency order and returns whatever was made. On an early return every
// pointer in the result is null.
CombatHud::Pieces CombatHud::Build(Scene& scene, GameObject* hudCanvas, GameObject* robot) {
    Pieces p;
    // Every field is wired before the handlers wake, so the counter shows the count from the start.
    std::optional<Engine::BuildScope> build;
    // The optional keeps the scope open until the function returns, on the early exits as well,
    // and lets the build go ahead when no engine is current.
    if (Engine* engine = Engine::Current()) build.emplace(*engine);

    // Comes before the canvas checks so that the robot gets its weapons even in a scene without a
    // HUD.
    PlayerWeaponInput* input = Armed(robot);
    if (!hudCanvas) {
        Warn("no HUD canvas; the grenade and switch buttons and the grenade offer are left out");
        return p;
    }
    if (hudCanvas->scene() != &scene) {
        Warn("the HUD canvas \"" + hudCanvas->name() + "\" is not in scene \"" + scene.name() +
             "\"; its combat pieces are left out");
        return p;
    }
    GameObject* controls = Named(hudCanvas, kControlsName);
    // Without a controls group the buttons hang directly on the canvas and no longer hide with the
    // touch controls.
    if (!controls) controls = hudCanvas;

    Offer(hudCanvas, robot, p);
    p.grenadeButton = GrenadeButton(hudCanvas, controls);
    p.grenadeCounter = Counter(p.grenadeButton);
    p.grenades = Grenades(hudCanvas);
    // Only empty references are filled, so a handler that came with its own counter or offer
    // screen keeps them.
    if (!p.grenades->grenadeCounterText) p.grenades->grenadeCounterText = Ref<Text>(p.grenadeCounter);
    if (!p.grenades->rewardedVideoScreen) p.grenades->rewardedVideoScreen = Ref<GameObject>(p.offer);
    p.grenades->ShowCount();
    p.switchButton = SwitchButton(hudCanvas, controls, input);
    return p;
}

}  // namespace titan
