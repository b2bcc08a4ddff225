/*
 * Builds weapon models out of primitive meshes at run time and spins them for display. Build
 * checks the index, makes a root object carrying the component, then hands a Kit bound to that
 * root to one builder function, which adds its parts as direct children. The index is the one link
 * between the display name, the spin centre and the builder, so the two tables and the switch have
 * to keep the same order. Update works on the finished model and does nothing while spinSpeed is
 * 0.
 */
#include "content/WeaponModel.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace titan {

TITAN_DEFINE_COMPONENT(WeaponModel)

namespace {

using Mat = std::shared_ptr<Material>;

Mat Paint(const char* name, const Color& color) {
    auto m = Material::Create(color);
    m->name = name;
    return m;
}

// Carries the scene and the root that every part goes under. It holds a reference and a bare
// pointer, so it must not outlive either of them.
struct Kit {
    Scene& scene;
    Transform* root;

    // Position, angles and size are local to the weapon's root. Parts are siblings, never nested,
    // so one part's scale cannot stretch another, and moving or scaling the root carries the whole
    // weapon. Only a renderer is added here, no collider.
    GameObject* Part(const char* name, PrimitiveType type, Vector3 position, Vector3 size,
                     const Mat& material, Vector3 euler = Vec3::zero) {
        GameObject* o = scene.CreateObject(name, root);
        o->transform()->SetLocalPosition(position);
        o->transform()->SetLocalRotation(Mathf::Euler(euler));
        o->transform()->SetLocalScale(size);
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = Mesh::Builtin(type);
        r->SetMaterial(material);
        return o;
    }
    GameObject* Box(const char* name, Vector3 position, Vector3 size, const Mat& m,
                    Vector3 euler = Vec3::zero) {
        return Part(name, PrimitiveType::Cube, position, size, m, euler);
    }
    // A cylinder lying along Z, `length` long and `diameter` across, centred at `position`.
    GameObject* Tube(const char* name, Vector3 position, float diameter, float length, const Mat& m) {
        // The built-in cylinder is two units tall along Y, hence half the length as its Y scale,
        // and the 90 degree turn about X lays it along Z. The first rifle's barrel, 0.50 long at z
        // 0.74, gets a Y scale of 0.25 and spans 0.49 to 0.99.
        return Part(name, PrimitiveType::Cylinder, position, {diameter, length * 0.5f, diameter}, m,
                    {90.0f, 0.0f, 0.0f});
    }
};

// The robot's own armoured fist, shown on the weapon screen as the free weapon: bare hands.
void Gauntlet(Kit& k) {
    Mat plate = Paint("GauntletPlate", Color(0.62f, 0.64f, 0.68f, 1.0f));
    Mat dark = Paint("GauntletDark", Color(0.12f, 0.13f, 0.15f, 1.0f));
    Mat accent = Paint("GauntletAccent", Color(1.0f, 0.55f, 0.08f, 1.0f));
    Mat glow = Paint("GauntletGlow", Color(1.0f, 0.75f, 0.3f, 1.0f));
    glow->SetColor("_EmissionColor", Color(0.6f, 0.35f, 0.08f, 1.0f));
    k.Tube("Cuff", {0.0f, 0.12f, -0.10f}, 0.26f, 0.28f, dark);
    k.Box("Forearm", {0.0f, 0.12f, 0.14f}, {0.24f, 0.22f, 0.30f}, plate);
    k.Box("Stripe", {0.0f, 0.235f, 0.14f}, {0.10f, 0.02f, 0.26f}, accent);
    k.Tube("Core", {0.0f, 0.12f, 0.30f}, 0.14f, 0.04f, glow);
    k.Box("Palm", {0.0f, 0.11f, 0.38f}, {0.26f, 0.20f, 0.16f}, dark);
    // Centres at x -0.09, -0.03, 0.03 and 0.09, each 0.05 wide, leave gaps of 0.01. All four share
    // one name, so a search by name cannot tell them apart.
    for (int i = 0; i < 4; ++i)
        k.Box("Knuckle", {-0.09f + 0.06f * static_cast<float>(i), 0.15f, 0.48f}, {0.05f, 0.09f, 0.07f},
              plate);
    k.Box("Thumb", {0.14f, 0.08f, 0.40f}, {0.05f, 0.07f, 0.12f}, plate, {0.0f, -25.0f, 0.0f});
}

void RiffleMk1(Kit& k) {
    Mat body = Paint("Riffle1Body", Color(0.30f, 0.36f, 0.20f, 1.0f));
    Mat dark = Paint("Riffle1Dark", Color(0.10f, 0.11f, 0.09f, 1.0f));
    Mat glass = Paint("Riffle1Glass", Color(0.25f, 0.70f, 0.95f, 1.0f));
    k.Box("Receiver", {0.0f, 0.10f, 0.18f}, {0.10f, 0.15f, 0.62f}, body);
    k.Tube("Barrel", {0.0f, 0.12f, 0.74f}, 0.04f, 0.50f, dark);
    k.Tube("Handguard", {0.0f, 0.11f, 0.55f}, 0.08f, 0.22f, body);
    k.Box("Grip", {0.0f, -0.04f, 0.0f}, {0.07f, 0.18f, 0.08f}, dark, {-15.0f, 0.0f, 0.0f});
    k.Box("Magazine", {0.0f, -0.08f, 0.24f}, {0.06f, 0.22f, 0.10f}, dark, {15.0f, 0.0f, 0.0f});
    k.Box("Stock", {0.0f, 0.07f, -0.30f}, {0.08f, 0.16f, 0.36f}, body);
    k.Tube("Scope", {0.0f, 0.24f, 0.20f}, 0.07f, 0.30f, dark);
    k.Tube("Lens", {0.0f, 0.24f, 0.355f}, 0.06f, 0.01f, glass);
}

void Bazooka(Kit& k) {
    Mat tube = Paint("BazookaTube", Color(0.26f, 0.34f, 0.22f, 1.0f));
    Mat band = Paint("BazookaBand", Color(0.80f, 0.16f, 0.12f, 1.0f));
    Mat dark = Paint("BazookaDark", Color(0.10f, 0.10f, 0.10f, 1.0f));
    k.Tube("Tube", {0.0f, 0.16f, 0.20f}, 0.22f, 1.30f, tube);
    k.Tube("Flare", {0.0f, 0.16f, 0.86f}, 0.28f, 0.10f, band);
    k.Tube("RearRing", {0.0f, 0.16f, -0.44f}, 0.26f, 0.06f, band);
    k.Tube("Band", {0.0f, 0.16f, 0.30f}, 0.23f, 0.05f, band);
    k.Part("Warhead", PrimitiveType::Cone, {0.0f, 0.16f, 0.95f}, {0.14f, 0.16f, 0.14f}, band,
           {90.0f, 0.0f, 0.0f});
    k.Box("Grip", {0.0f, -0.02f, 0.0f}, {0.07f, 0.18f, 0.08f}, dark, {-10.0f, 0.0f, 0.0f});
    k.Box("FrontGrip", {0.0f, -0.02f, 0.32f}, {0.06f, 0.16f, 0.07f}, dark);
    k.Box("Sight", {-0.14f, 0.24f, 0.30f}, {0.05f, 0.10f, 0.10f}, dark);
}

void Gatling(Kit& k) {
    Mat steel = Paint("GatlingSteel", Color(0.55f, 0.58f, 0.62f, 1.0f));
    Mat body = Paint("GatlingBody", Color(0.16f, 0.17f, 0.19f, 1.0f));
    Mat accent = Paint("GatlingAccent", Color(1.0f, 0.80f, 0.12f, 1.0f));
    k.Box("Housing", {0.0f, 0.14f, 0.05f}, {0.22f, 0.24f, 0.40f}, body);
    k.Box("AmmoBox", {0.18f, 0.06f, 0.0f}, {0.14f, 0.18f, 0.22f}, accent);
    k.Box("Handle", {0.0f, 0.32f, 0.02f}, {0.05f, 0.05f, 0.26f}, steel);
    k.Box("Grip", {0.0f, -0.04f, -0.06f}, {0.07f, 0.18f, 0.08f}, body, {-15.0f, 0.0f, 0.0f});
    const char* names[6] = {"Barrel1", "Barrel2", "Barrel3", "Barrel4", "Barrel5", "Barrel6"};
    for (int i = 0; i < 6; ++i) {
        // Six barrels 60 degrees apart on a circle of radius 0.055 round the axis at y 0.14; the
        // second lands at x 0.0275, y 0.188. Their outer edge, 0.055 + 0.0175 = 0.0725, stays
        // inside the collars' radius of 0.085.
        const float a = Mathf::kDeg2Rad * (60.0f * static_cast<float>(i));
        k.Tube(names[i], {0.055f * std::cos(a), 0.14f + 0.055f * std::sin(a), 0.56f}, 0.035f, 0.66f, steel);
    }
    k.Tube("FrontCollar", {0.0f, 0.14f, 0.78f}, 0.17f, 0.04f, accent);
    k.Tube("MidCollar", {0.0f, 0.14f, 0.46f}, 0.17f, 0.04f, body);
    k.Tube("Hub", {0.0f, 0.14f, 0.27f}, 0.18f, 0.06f, accent);
}

void RiffleMk2(Kit& k) {
    Mat body = Paint("Riffle2Body", Color(0.16f, 0.30f, 0.62f, 1.0f));
    Mat dark = Paint("Riffle2Dark", Color(0.07f, 0.08f, 0.12f, 1.0f));
    Mat glow = Paint("Riffle2Glow", Color(0.40f, 0.95f, 1.0f, 1.0f));
    glow->SetColor("_EmissionColor", Color(0.15f, 0.45f, 0.55f, 1.0f));
    k.Box("Receiver", {0.0f, 0.10f, 0.16f}, {0.09f, 0.13f, 0.56f}, body);
    k.Box("Rail", {0.0f, 0.18f, 0.20f}, {0.05f, 0.03f, 0.44f}, dark);
    k.Tube("Barrel", {0.0f, 0.11f, 0.72f}, 0.035f, 0.58f, dark);
    k.Box("Brake", {0.0f, 0.11f, 1.02f}, {0.07f, 0.05f, 0.08f}, body);
    k.Box("Grip", {0.0f, -0.04f, 0.0f}, {0.07f, 0.18f, 0.08f}, dark, {-15.0f, 0.0f, 0.0f});
    k.Box("Magazine", {0.0f, -0.06f, 0.22f}, {0.06f, 0.18f, 0.12f}, dark);
    k.Box("Stock", {0.0f, 0.08f, -0.28f}, {0.07f, 0.14f, 0.32f}, body, {4.0f, 0.0f, 0.0f});
    // The receiver's sides are at x 0.045 either way; the cells span 0.043 to 0.053, so 0.008 of
    // each shows.
    k.Box("CellLeft", {-0.048f, 0.10f, 0.30f}, {0.01f, 0.04f, 0.20f}, glow);
    k.Box("CellRight", {0.048f, 0.10f, 0.30f}, {0.01f, 0.04f, 0.20f}, glow);
}

}  // namespace

void WeaponModel::Bind(ClassBinder<WeaponModel>& b) {
    b.Field("weaponIndex", &WeaponModel::weaponIndex)
        .Field("spinSpeed", &WeaponModel::spinSpeed)
        .Field("spinCenter", &WeaponModel::spinCenter);
}

std::string_view WeaponModel::DisplayName(int weaponIndex) {
    // The names are string literals, so the returned view stays valid for the whole run; a bad
    // index gives "Unknown" without a log line.
    static constexpr std::string_view kNames[kCount] = {"Titan Fists", "R-1 Rifle", "Bazooka", "Gatling",
                                                        "R-2 Rifle"};
    return weaponIndex >= 0 && weaponIndex < kCount ? kNames[weaponIndex] : std::string_view("Unknown");
}

GameObject* WeaponModel::Build(Scene& scene, int weaponIndex, Transform* parent) {
    // Checked before anything is created, so a bad index leaves no stray object in the scene and
    // the table lookup below stays in range.
    if (weaponIndex < 0 || weaponIndex >= kCount) {
        Log::Info("WeaponModel: no weapon " + std::to_string(weaponIndex));
        return nullptr;
    }
    GameObject* root = scene.CreateObject("Weapon" + std::to_string(weaponIndex), parent);
    auto* model = root->AddComponent<WeaponModel>();
    model->weaponIndex = weaponIndex;
    // How far along Z the spin axis stands for each weapon. The first rifle reaches from -0.48 to
    // 0.99, whose middle is about 0.25.
    static constexpr float kMiddleZ[kCount] = {0.23f, 0.25f, 0.25f, 0.35f, 0.37f};
    model->spinCenter = {0.0f, 0.12f, kMiddleZ[weaponIndex]};
    Kit kit{scene, root->transform()};
    switch (weaponIndex) {
        case 0:
            Gauntlet(kit);
            break;
        case 1:
            RiffleMk1(kit);
            break;
        case 2:
            Bazooka(kit);
            break;
        case 3:
            Gatling(kit);
            break;
        // Takes index 4. A new weapon needs its own case, since a larger kCount alone would land
        // here and build this rifle again.
        default:
            RiffleMk2(kit);
            break;
    }
    return root;
}

void WeaponModel::Update() {
    if (spinSpeed == 0.0f) return;
    // The centre is taken to world space each frame, so the spin follows a weapon that is moved.
    // Frame time keeps the speed even: 90 degrees a second over a 0.02 s frame is 1.8 degrees.
    transform()->RotateAround(transform()->TransformPoint(spinCenter), Vec3::up,
                              spinSpeed * Time::deltaTime());
}

}  // namespace titan
