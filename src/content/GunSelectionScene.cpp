/*
 * Builds the weapon shop: a small lit 3D stage with one model per weapon, and a canvas with the
 * top bar, the stat card, the weapon buttons and the notices. Everything is wired to one
 * GunSelection component, which receives references to the models, panels and labels and is called
 * by the buttons through operation names. Models, stat panels and the tables below share one
 * weapon index, so their order must agree. Build creates the manager before the models and the
 * canvas, because both are stored into it as they are made.
 */
#include "content/GunSelectionScene.h"

#include "content/PrimitiveShape.h"

#include <memory>
#include <string>

#include "content/NoticeBanner.h"
#include "content/PersistentObjects.h"
#include "content/ProfileScene.h"
#include "content/UiKit.h"
#include "content/UiTheme.h"
#include "content/WeaponModel.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneBuild.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "frontend/GunSelection.h"

namespace titan {
namespace {

constexpr float kShowcaseX = -0.68f;  // left of centre, clear of the card on the right
constexpr float kShowcaseY = 1.0f;

// What the card shows for one weapon. The three numbers are bar fills from 0 to 1, used in this
// scene for display only.
struct WeaponCard {
    const char* tagline;
    float damage, fireRate, range;
};
// Listed by weapon index. The array has a fixed size, so an extra entry fails to compile, but a
// missing one would leave a null tagline and empty bars.
constexpr WeaponCard kCards[WeaponModel::kCount] = {
    {"Armoured fists: two blows floor a gunman", 0.75f, 0.40f, 0.05f},
    {"Balanced assault rifle", 0.55f, 0.70f, 0.70f},
    {"Blasts armour, cars and walls", 0.95f, 0.15f, 0.80f},
    {"Spins up a storm of lead", 0.60f, 1.00f, 0.55f},
    {"Precision energy rifle", 0.70f, 0.75f, 0.85f},
};
// Evens out the models' sizes on the pedestal, by the same weapon index as the cards.
constexpr float kShowScale[WeaponModel::kCount] = {1.15f, 1.0f, 0.85f, 0.95f, 1.0f};

std::shared_ptr<AudioClip> Clip(const char* name, float f0, float f1, float seconds, Waveform wave,
                                float volume) {
    // A clip already registered under this name wins and the sweep's numbers are then ignored.
    // This also means a second visit to the scene reuses the clip made on the first.
    if (AudioClips::Has(name)) return AudioClips::Get(name);
    auto clip = AudioClip::Sweep(name, f0, f1, seconds, wave, volume);
    AudioClips::Register(clip);
    return clip;
}

GameObject* Solid(Scene& scene, const char* name, PrimitiveType type, Vector3 position, Vector3 scale,
                  std::shared_ptr<Material> material) {
    return PrimitiveShape::Make(scene, nullptr, name, type, position, scale, material);
}

void Stage(Scene& scene) {
    GameObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0.05f, 0.07f, 0.12f, 1.0f);
    camera->fieldOfView = 35.0f;
    cameraObject->transform()->SetPosition({0.0f, 1.2f, -3.6f});
    // LookAt works out the rotation from where the camera stands, so the position has to be set
    // first.
    cameraObject->transform()->LookAt(Vector3{0.0f, 0.95f, 0.0f});

    GameObject* sun = scene.CreateObject("Directional Light");
    sun->AddComponent<Light>()->intensity = 1.15f;
    sun->transform()->SetEulerAngles({40.0f, 25.0f, 0.0f});

    auto floor =
        Material::Create(Color(1.0f), ProceduralTextures::Checker(128, Color(0.10f, 0.12f, 0.17f, 1.0f),
                                                                  Color(0.13f, 0.15f, 0.21f, 1.0f), 8));
    floor->mainTextureScale = {6.0f, 6.0f};
    Solid(scene, "Floor", PrimitiveType::Plane, Vec3::zero, {3.0f, 1.0f, 3.0f}, floor);

    auto wall = Material::Create(Color(1.0f), ProceduralTextures::Skin(256, Color(0.12f, 0.14f, 0.20f, 1.0f),
                                                                       Color(0.20f, 0.24f, 0.32f, 1.0f), 4));
    wall->mainTextureScale = {10.0f, 3.0f};
    // Centred at a height of 4 and 8 tall, so the wall stands on the floor. Its front face is at
    // 5.75, and the stripe, 0.1 deep around 5.7, ends exactly there and lies on the wall without
    // sinking in.
    Solid(scene, "BackWall", PrimitiveType::Cube, {0.0f, 4.0f, 6.0f}, {30.0f, 8.0f, 0.5f}, wall);
    auto stripe = Material::Create(UiTheme::kAccent);
    // Unlit keeps the accent colour at full strength whatever the light's angle.
    stripe->unlit = true;
    Solid(scene, "WallStripe", PrimitiveType::Cube, {0.0f, 2.2f, 5.7f}, {30.0f, 0.08f, 0.1f}, stripe);

    // A slim column with a lit display disc just under the weapon.
    auto plinth = Material::Create(Color(0.22f, 0.25f, 0.32f, 1.0f));
    Solid(scene, "PedestalColumn", PrimitiveType::Cylinder, {kShowcaseX, 0.3f, 0.0f}, {0.45f, 0.3f, 0.45f},
          plinth);
    auto glow = Material::Create(UiTheme::kAccent);
    glow->unlit = true;
    // Scaled slightly wider than the disc, 1.16 against 1.1, and topped by it, so only a thin
    // glowing rim shows around the edge.
    Solid(scene, "PedestalRing", PrimitiveType::Cylinder, {kShowcaseX, 0.64f, 0.0f}, {1.16f, 0.04f, 1.16f},
          glow);
    Solid(scene, "PedestalDisc", PrimitiveType::Cylinder, {kShowcaseX, 0.66f, 0.0f}, {1.1f, 0.05f, 1.1f},
          plinth);
}

// Builds the model for one weapon and sets it over the pedestal. The index must be below
// WeaponModel::kCount, and the code relies on Build putting a WeaponModel component on the object
// it returns.
GameObject* Showcase(Scene& scene, int index) {
    GameObject* model = WeaponModel::Build(scene, index, nullptr);
    auto* spin = model->GetComponent<WeaponModel>();
    spin->spinSpeed = 30.0f;
    const float s = kShowScale[index];
    // Scale and rotation come before the centring step, because TransformVector applies both; set
    // afterwards, they would move the weapon off the pedestal.
    model->transform()->SetLocalScale({s, s, s});
    // Side on, muzzle to the right, with the weapon's middle over the pedestal.
    model->transform()->SetEulerAngles({0.0f, 90.0f, 0.0f});
    // The model's origin need not be its middle, so the turned and scaled offset is taken off the
    // target point. A spin centre 0.4 along the local forward axis at scale 0.85 becomes 0.34 to
    // the right, which puts the origin at x = -1.02 and the middle at -0.68.
    const Vector3 middle = model->transform()->TransformVector(spin->spinCenter);
    model->transform()->SetPosition(Vector3{kShowcaseX, kShowcaseY, 0.0f} - middle);
    return model;
}

// A flat silhouette of the weapon for its button.
void Icon(GameObject* parent, int index) {
    GameObject* icon = UiKit::Node(parent, "Icon", UiPlace::Center({0, 22}, {200, 70}));
    const Color c = UiTheme::kText;
    const Color dark = UiTheme::kTextMuted;
    // Draws one rounded bar of the silhouette, with corners at 0.3 of the shorter side: a 60 by 7
    // barrel gets a radius of 2.1. Bars are no raycast targets, so a press on the picture reaches
    // the button underneath.
    auto bar = [&](const char* name, float x, float y, float w, float h, const Color& col) {
        UiKit::Panel(icon, name, UiPlace::Center({x, y}, {w, h}), col, std::min(w, h) * 0.3f)->raycastTarget =
            false;
    };
    // The index is the weapon's, not the button's place in the row; Build translates between the
    // two through kShown.
    switch (index) {
        case 0:  // a clenched fist, knuckles forward
            bar("Cuff", -55, 4, 34, 40, dark), bar("Forearm", -15, 4, 52, 44, c);
            bar("Palm", 30, 4, 40, 50, dark), bar("Thumb", 28, -24, 30, 12, c);
            // Knuckles sit at 22, 10, -2 and -14, each 10 high with a gap of 2, and so are centred
            // on the palm's height of 4.
            for (int k = 0; k < 4; ++k)
                bar("Knuckle", 58, 22 - 12.0f * static_cast<float>(k), 18, 10, c);
            break;
        case 1:
            bar("Body", -5, 8, 110, 22, c), bar("Barrel", 75, 10, 60, 7, dark),
                bar("Scope", 0, 26, 50, 10, dark);
            bar("Grip", -35, -14, 14, 28, dark), bar("Mag", 10, -16, 14, 30, dark),
                bar("Stock", -80, 4, 40, 20, c);
            break;
        case 2:
            bar("Tube", 0, 6, 170, 30, c), bar("Flare", 88, 6, 16, 40, UiTheme::kDanger);
            bar("Grip", -20, -20, 14, 26, dark), bar("Front", 30, -20, 12, 22, dark);
            break;
        case 3:
            bar("Housing", -45, 6, 60, 40, c), bar("Barrels", 40, 6, 110, 26, dark),
                bar("Collar", 88, 6, 10, 32, c);
            bar("Handle", -45, 32, 40, 8, dark), bar("Grip", -60, -22, 14, 22, dark);
            break;
        // Meant for the last weapon, index 4, but any other number would get this picture as well.
        default:
            bar("Body", -5, 8, 100, 20, UiTheme::kPurchased), bar("Barrel", 75, 10, 70, 6, dark);
            bar("Rail", 0, 22, 70, 6, dark), bar("Grip", -30, -12, 14, 26, dark),
                bar("Stock", -72, 4, 36, 18, c);
            break;
    }
}

// Makes the name, tagline and three stat bars for one weapon. Each panel fills the whole card, so
// the panels lie on top of one another and only one should be active at a time.
GameObject* SpecPanel(GameObject* card, int index) {
    GameObject* details = UiKit::Node(card, "Spec" + std::to_string(index), UiPlace::Fill());
    UiKit::Label(details, "Name", std::string(WeaponModel::DisplayName(index)),
                 UiPlace::Center({0, 255}, {540, 70}), UiTheme::kHeadingSize, UiTheme::kText,
                 TextAnchor::MiddleCenter, true);
    UiKit::Label(details, "Tagline", kCards[index].tagline, UiPlace::Center({0, 200}, {540, 40}),
                 UiTheme::kSmallSize, UiTheme::kTextMuted);
    const struct {
        const char* label;
        float value;
    } stats[] = {{"DAMAGE", kCards[index].damage},
                 {"FIRE RATE", kCards[index].fireRate},
                 {"RANGE", kCards[index].range}};
    for (int i = 0; i < 3; ++i) {
        // Rows go down in steps of 62: 125, 63 and 1.
        const float y = 125.0f - 62.0f * static_cast<float>(i);
        UiKit::Label(details, std::string(stats[i].label), stats[i].label,
                     UiPlace::Center({-170, y}, {180, 40}), UiTheme::kSmallSize, UiTheme::kTextMuted,
                     TextAnchor::MiddleLeft, true);
        Image* track = UiKit::Panel(details, std::string(stats[i].label) + " Bar",
                                    UiPlace::Center({95, y}, {330, 22}), UiTheme::kPanelLight, 11.0f);
        // Inset by 3 in a 330 by 22 track, the fill is 324 by 16, and its radius of 8 is half that
        // height, which keeps the ends round like the track's.
        Image* fill = UiKit::Panel(track->gameObject(), "Fill", UiPlace::Fill(3.0f), UiTheme::kAccent, 8.0f);
        // In filled mode the amount crops the image from one side and leaves its rectangle alone;
        // a value of 0.55 shows about 178 of the 324 units.
        fill->type = ImageType::Filled;
        fill->fillMethod = FillMethod::Horizontal;
        fill->SetFillAmount(stats[i].value);
    }
    // Handed back hidden, so nothing shows on the card until a panel is switched on.
    details->SetActive(false);
    return details;
}

}  // namespace

void GunSelectionScene::Build(SceneBuild& build) {
    Scene& scene = build.scene();
    PersistentObjects::Ensure(scene);
    Stage(scene);

    GameObject* managerObject = scene.CreateObject("GunSelectionManager");
    auto* audio = managerObject->AddComponent<AudioSource>();
    // Keeps the source silent when the scene opens; the two clips are meant for clicks and for
    // moving on.
    audio->playOnAwake = false;
    auto* guns = managerObject->AddComponent<GunSelection>();
    guns->clickSound = Clip("GunClick", 1800.0f, 950.0f, 0.05f, Waveform::Sine, 0.45f);
    guns->nextSound = Clip("GunNext", 420.0f, 900.0f, 0.16f, Waveform::Square, 0.25f);
    guns->priceColor = UiTheme::kPrice;
    guns->freeColor = UiTheme::kFree;
    guns->purchasedColor = UiTheme::kPurchased;

    // Models are appended in index order, so an entry in StickMans and the one at the same
    // position in Spec belong to the same weapon. All of them stand on the same spot, and just the
    // first starts visible.
    for (int i = 0; i < WeaponModel::kCount; ++i) {
        GameObject* model = Showcase(scene, i);
        model->SetActive(i == 0);
        guns->StickMans.emplace_back(model);
    }

    GameObject* canvas = UiKit::MakeCanvas(scene, "Canvas", 0, RenderMode::ScreenSpaceCamera);
    guns->Canvas_ = canvas->GetComponent<Canvas>();

    // Top bar: Back, the pilot (opens the profile), title, coins.
    UiKit::Panel(canvas, "TopBar", UiPlace::Top(130), UiTheme::kPanel);
    Button* back =
        UiKit::MakeButton(canvas, "BackButton", "BACK", UiPlace::At({0.0f, 1.0f}, {25, -20}, {170, 90}),
                          UiTheme::kSecondary, 36.0f);
    // The call is bound by name to an operation of GunSelection. The compiler cannot check the
    // string, so renaming an operation there means changing it here too.
    back->AddCall(guns, "back");
    Button* profile = UiKit::MakeButton(
        canvas, "ProfileButton", "", UiPlace::At({0.0f, 1.0f}, {215, -15}, {400, 100}), UiTheme::kPanelLight);
    profile->AddCall(guns, "ProfileMenu");
    // The avatars are stacked in one place on the profile button with the first one showing, so
    // switching to another means hiding the current one.
    for (int i = 0; i < ProfileScene::kAvatarCount; ++i) {
        GameObject* pic = ProfileScene::Avatar(profile->gameObject(), "Picture" + std::to_string(i), i,
                                               UiPlace::At({0.0f, 0.5f}, {8, 0}, {84, 84}));
        pic->SetActive(i == 0);
        guns->Pictureofscorepnl.emplace_back(pic);
    }
    guns->Name =
        UiKit::Label(profile->gameObject(), "Name", "", UiPlace::At({0.0f, 0.5f}, {106, 0}, {280, 70}),
                     UiTheme::kBodySize, UiTheme::kText, TextAnchor::MiddleLeft, true);
    UiKit::Label(canvas, "Title", "ARMORY", UiPlace::At({0.5f, 1.0f}, {0, -15}, {380, 100}), 60.0f,
                 UiTheme::kAccent, TextAnchor::MiddleCenter, true);
    Image* coins = UiKit::Panel(canvas, "Coins", UiPlace::At({1.0f, 1.0f}, {-25, -25}, {300, 80}),
                                UiTheme::kPanelLight, 40.0f);
    UiKit::Panel(coins->gameObject(), "CoinIcon", UiPlace::At({0.0f, 0.5f}, {12, 0}, {56, 56}),
                 UiTheme::kCoin, 28.0f);
    // Starts at 30 and is 20 wide, so it shares its centre at 40 with the 56-wide coin that starts
    // at 12.
    UiKit::Panel(coins->gameObject(), "CoinMark", UiPlace::At({0.0f, 0.5f}, {30, 0}, {20, 30}),
                 UiTheme::kAccentDark, 6.0f);
    guns->TotalCoins =
        UiKit::Label(coins->gameObject(), "TotalCoins", "0", UiPlace::At({1.0f, 0.5f}, {-22, 0}, {210, 60}),
                     UiTheme::kBodySize, UiTheme::kCoin, TextAnchor::MiddleRight, true);

    // The weapon's card: name, stats, price or state, Buy / Next.
    GameObject* card = UiKit::Panel(canvas, "SpecCard", UiPlace::At({1.0f, 0.5f}, {-30, 40}, {600, 640}),
                                    UiTheme::kPanel, 28.0f)
                           ->gameObject();
    for (int i = 0; i < WeaponModel::kCount; ++i)
        guns->Spec.emplace_back(SpecPanel(card, i));
    Image* pricePill =
        UiKit::Panel(card, "PricePill", UiPlace::Center({0, -115}, {380, 84}), UiTheme::kPanelLight, 42.0f);
    guns->car_rates = UiKit::Label(pricePill->gameObject(), "Price", "Free", UiPlace::Fill(6.0f), 46.0f,
                                   UiTheme::kFree, TextAnchor::MiddleCenter, true);
    Button* buy = UiKit::MakeButton(card, "BuyButton", "BUY", UiPlace::Center({0, -235}, {460, 110}),
                                    UiTheme::kAccent, 50.0f);
    buy->AddCall(guns, "btn_buy");
    guns->btnBuy = buy;
    // Takes exactly the same place and size as the Buy button, so the two are alternatives and the
    // manager gets a reference to each to show the one that applies.
    Button* next = UiKit::MakeButton(card, "NextButton", "NEXT", UiPlace::Center({0, -235}, {460, 110}),
                                     Color(0.16f, 0.62f, 0.30f, 1.0f), 50.0f);
    next->AddCall(guns, "next");
    guns->btnNext = next;

    // The five weapon buttons.
    static constexpr const char* kOps[WeaponModel::kCount] = {"gun1", "gun2", "gun3", "gun4", "gun5"};
    // Indexed by button position, like kOps. The third button, for example, pictures and names
    // weapon 4 but calls gun3, so that operation has to select weapon 4. Reordering the row means
    // changing this table and the operations together.
    static constexpr int kShown[WeaponModel::kCount] = {0, 1, 4, 3, 2};  // the weapon each button offers
    GameObject* row = UiKit::Node(canvas, "WeaponRow", UiPlace::At({0.5f, 0.0f}, {0, 25}, {1350, 160}));
    for (int i = 0; i < WeaponModel::kCount; ++i) {
        // Button centres run from -540 to 540 in steps of 270; at 250 wide that leaves 20 between
        // neighbours, and the outer edges at 665 fit the row's half-width of 675.
        const float x = -540.0f + 270.0f * static_cast<float>(i);
        Button* b = UiKit::MakeButton(row, std::string("Weapon") + std::to_string(i + 1), "",
                                      UiPlace::Center({x, 0}, {250, 150}), UiTheme::kPanelLight);
        Icon(b->gameObject(), kShown[i]);
        UiKit::Label(b->gameObject(), "Name", std::string(WeaponModel::DisplayName(kShown[i])),
                     UiPlace::Center({0, -45}, {240, 40}), UiTheme::kSmallSize, UiTheme::kText,
                     TextAnchor::MiddleCenter, true);
        b->AddCall(guns, kOps[i]);
    }

    // Notices over the showcase.
    Image* bought = UiKit::Panel(canvas, "PurchaseNotice", UiPlace::Center({-300, 120}, {640, 130}),
                                 Color(0.10f, 0.45f, 0.22f, 0.96f), 30.0f);
    UiKit::Label(bought->gameObject(), "Text", "WEAPON UNLOCKED!", UiPlace::Fill(10.0f), 52.0f,
                 UiTheme::kText, TextAnchor::MiddleCenter, true);
    // Hidden until needed; the manager keeps the reference to bring it up. The same goes for the
    // notice below, which sits 140 lower and, at 130 high, clears this one by 10 if both are
    // showing.
    bought->gameObject()->SetActive(false);
    guns->purchasesccessfully = bought->gameObject();
    Image* poor = UiKit::Panel(canvas, "NotEnoughNotice", UiPlace::Center({-300, -20}, {640, 130}),
                               Color(0.62f, 0.12f, 0.12f, 0.96f), 30.0f);
    UiKit::Label(poor->gameObject(), "Text", "NOT ENOUGH COINS", UiPlace::Center({0, 18}, {600, 60}), 48.0f,
                 UiTheme::kText, TextAnchor::MiddleCenter, true);
    UiKit::Label(poor->gameObject(), "Hint", "Win levels and claim daily rewards to earn more",
                 UiPlace::Center({0, -35}, {600, 36}), UiTheme::kSmallSize, UiTheme::kText);
    poor->gameObject()->SetActive(false);
    guns->unAableToPurchase = poor->gameObject();

    // Added after everything else on this canvas, so the dialog comes last among its children and
    // can cover the shop while loading.
    UiKit::LoadingDialog loading = UiKit::MakeLoadingDialog(canvas);
    guns->LoadingDailog = loading.dialog;
    guns->LoadingFiller = loading.filler;
    NoticeBanner::Build(scene);
}

}  // namespace titan
