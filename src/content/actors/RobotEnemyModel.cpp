/*
 * Builds a robot enemy out of cubes, spheres and cylinders from one row of a ten-row table of
 * sizes, colours and weapons. Build works from the ground up: leg lengths give the hip height, the
 * hips carry chest, head, arms and launchers, and later parts are placed from measurements taken
 * lower down, so the order of the steps matters. A small helper makes the parts and records gun
 * points and turning barrels in the result as it goes. The animated joints keep fixed names and
 * rest at zero; the frame's own bends sit on separate transforms.
 */
#include "content/actors/RobotEnemyModel.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "content/PrimitiveShape.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ProceduralTextures.h"

namespace titan {
namespace {

// Turns degrees into radians for std::cos and std::sin. The Euler setters take plain degrees, so
// angles meant for them must not be multiplied by this.
constexpr float kDegrees = 3.1415926f / 180.0f;

// Only Cannon and MiniGun add a gun point in ArmOf. Fist and Shield build an arm that fires
// nothing, and None builds no arm.
enum class Arm { None, Cannon, MiniGun, Fist, Shield };
enum class Head { Visor, Dome, Wedge, Sunk };

// One kind's frame. Lengths in model units (metres at scale 1).
struct Look {
    // Returned by NameOf and used as the prefix of the plate material's name.
    const char* name;
    Color plate, accent, dark, glow;
    int legs;          // 2 or 4
    bool reverseKnee;  // bird-like legs that bend backwards
    // The two lengths set both the hip height and the walk stride. On a biped legSpread is the
    // distance from the middle to each hip, so 0.55 puts the legs 1.1 apart; with four legs the
    // hips are placed from the torso instead, and legSpread only widens the pelvis.
    float upperLeg, lowerLeg, legThick, legSpread;
    Vector3 torso;  // size of the chest block
    Head head;
    Arm left, right;
    // Read only when an arm is built, so rows with Arm::None on both sides can leave it at 0.
    float armLength;
    int shoulderTubes;  // launcher tubes on each shoulder, 0 for none
    bool chestCannon;
    // Each tube here adds one gun point, and therefore one more projectile to every volley. Any
    // value above 0 also raises the rack that the height calculation at the end of Build has to
    // discount.
    int backTubes;  // upright launcher tubes over the back, fired over the head
};

// clang-format off
const Look kLooks[10] = {
    // 1: the line walker, two arm cannons.
    {"Sentinel", {0.55f, 0.58f, 0.62f, 1}, {0.85f, 0.2f, 0.15f, 1}, {0.15f, 0.16f, 0.18f, 1}, {1.0f, 0.3f, 0.2f, 1},
     2, false, 1.3f, 1.3f, 0.5f, 0.55f, {1.9f, 1.6f, 1.2f}, Head::Visor, Arm::Cannon, Arm::Cannon, 1.9f, 0, false, 0},
    // 2: the brute, fists and shoulder launchers.
    {"Brute", {0.42f, 0.36f, 0.28f, 1}, {0.95f, 0.7f, 0.1f, 1}, {0.12f, 0.11f, 0.1f, 1}, {1.0f, 0.75f, 0.1f, 1},
     2, false, 1.1f, 1.1f, 0.75f, 0.75f, {2.8f, 1.8f, 1.6f}, Head::Sunk, Arm::Fist, Arm::Fist, 2.1f, 2, false, 0},
    // 3: the stalker, long legs and a slim frame.
    {"Stalker", {0.2f, 0.24f, 0.3f, 1}, {0.3f, 0.9f, 1.0f, 1}, {0.08f, 0.09f, 0.11f, 1}, {0.3f, 0.95f, 1.0f, 1},
     2, false, 2.0f, 2.0f, 0.36f, 0.45f, {1.3f, 1.3f, 0.9f}, Head::Wedge, Arm::Cannon, Arm::Cannon, 2.2f, 0, false, 0},
    // 4: the crusher, squat, a mini-gun and a fist.
    {"Crusher", {0.62f, 0.5f, 0.12f, 1}, {0.15f, 0.15f, 0.15f, 1}, {0.2f, 0.18f, 0.14f, 1}, {1.0f, 0.5f, 0.1f, 1},
     2, false, 0.9f, 0.9f, 0.8f, 0.8f, {2.6f, 1.7f, 1.7f}, Head::Dome, Arm::Fist, Arm::MiniGun, 1.9f, 0, false, 0},
    // 5: the hornet, a bird-legged walker with cheek cannons.
    {"Hornet", {0.3f, 0.45f, 0.2f, 1}, {0.9f, 0.85f, 0.2f, 1}, {0.12f, 0.14f, 0.1f, 1}, {0.9f, 1.0f, 0.3f, 1},
     2, true, 1.6f, 1.7f, 0.45f, 0.7f, {2.2f, 1.2f, 2.0f}, Head::Wedge, Arm::None, Arm::None, 0.0f, 2, true, 0},
    // 6: the titan, arm cannons and a launcher rack over its back.
    {"Titan", {0.5f, 0.12f, 0.12f, 1}, {0.2f, 0.2f, 0.22f, 1}, {0.1f, 0.1f, 0.12f, 1}, {1.0f, 0.9f, 0.3f, 1},
     2, false, 1.7f, 1.7f, 0.7f, 0.75f, {2.6f, 2.1f, 1.6f}, Head::Visor, Arm::Cannon, Arm::Cannon, 2.5f, 0, false, 4},
    // 7: the warden, shield and cannon, a launcher on each shoulder.
    {"Warden", {0.22f, 0.3f, 0.55f, 1}, {0.9f, 0.9f, 0.95f, 1}, {0.1f, 0.12f, 0.18f, 1}, {0.5f, 0.8f, 1.0f, 1},
     2, false, 1.4f, 1.4f, 0.6f, 0.65f, {2.2f, 1.8f, 1.4f}, Head::Dome, Arm::Shield, Arm::Cannon, 2.1f, 1, false, 0},
    // 8: the ravager, bird legs and twin mini-guns.
    {"Ravager", {0.15f, 0.15f, 0.17f, 1}, {0.9f, 0.1f, 0.5f, 1}, {0.3f, 0.3f, 0.32f, 1}, {1.0f, 0.2f, 0.6f, 1},
     2, true, 1.8f, 1.9f, 0.5f, 0.75f, {2.3f, 1.5f, 1.7f}, Head::Sunk, Arm::MiniGun, Arm::MiniGun, 2.0f, 0, false, 0},
    // 9: the colossus, cannons, chest gun and shoulder launchers.
    {"Colossus", {0.7f, 0.7f, 0.68f, 1}, {0.1f, 0.35f, 0.2f, 1}, {0.2f, 0.2f, 0.2f, 1}, {0.3f, 1.0f, 0.5f, 1},
     2, false, 1.8f, 1.8f, 0.85f, 0.85f, {3.0f, 2.3f, 1.9f}, Head::Visor, Arm::Cannon, Arm::Cannon, 2.6f, 1, true, 0},
    // 10: the overlord, four legs under a gun deck.
    {"Overlord", {0.3f, 0.3f, 0.34f, 1}, {0.95f, 0.45f, 0.05f, 1}, {0.1f, 0.1f, 0.11f, 1}, {1.0f, 0.4f, 0.1f, 1},
     4, false, 1.5f, 1.6f, 0.6f, 1.3f, {2.8f, 1.4f, 4.2f}, Head::Wedge, Arm::None, Arm::None, 0.0f, 2, true, 4},
};
// clang-format on

struct Materials {
    // Held by shared_ptr so that the cached set and the parts using it can own the same material.
    std::shared_ptr<Material> plate, accent, dark, glow;
};

// One set per kind, shared by every robot of the kind so they draw together.
const Materials& MaterialsOf(int index) {
    // A function static, so the sets outlive the robots and scenes that use them. The index is
    // zero-based and unchecked; Build brings the kind into range before it calls.
    static std::array<Materials, 10> sets;
    Materials& m = sets[static_cast<size_t>(index)];
    // The plate pointer marks the whole set as made: the first robot of a kind fills all four, and
    // later ones skip straight to the return.
    if (!m.plate) {
        const Look& l = kLooks[index];
        // The colour comes from the texture, so the base colour stays white. The second texture
        // colour is the plate at 80 per cent: Sentinel's red of 0.55 gives 0.44.
        m.plate = Material::Create(
            Color(1.0f),
            ProceduralTextures::Skin(128, l.plate,
                                     Color(l.plate.r * 0.8f, l.plate.g * 0.8f, l.plate.b * 0.8f, 1.0f), 3));
        m.plate->mainTextureScale = Vector2(0.5f, 0.5f);
        m.plate->name = std::string(l.name) + " Plates";
        m.accent = Material::Create(l.accent);
        m.dark = Material::Create(l.dark);
        m.glow = Material::Create(l.glow);
        // Unlit, so eyes, cores and muzzle charges keep their full colour in shade.
        m.glow->unlit = true;
    }
    return m;
}

// Carries what each part needs, to keep the building calls short. It holds references only, so it
// must not outlive the scene, the material set or the Built that Build declares before it.
struct Maker {
    Scene& scene;
    const Materials& m;
    RobotEnemyModel::Built& out;

    // The position is the centre of the box and euler is in degrees, both relative to the parent.
    GameObject* Box(Transform* parent, const char* name, Vector3 at, Vector3 size,
                    const std::shared_ptr<Material>& mat, Vector3 euler = Vector3(0.0f)) {
        GameObject* o = PrimitiveShape::Make(scene, parent, name, PrimitiveType::Cube, at, size, mat);
        o->transform()->SetLocalEulerAngles(euler);
        return o;
    }
    GameObject* Ball(Transform* parent, const char* name, Vector3 at, float diameter,
                     const std::shared_ptr<Material>& mat) {
        return PrimitiveShape::Make(scene, parent, name, PrimitiveType::Sphere, at, Vector3(diameter), mat);
    }
    // A cylinder along its local Y, or along Z when `forward`.
    GameObject* Tube(Transform* parent, const char* name, Vector3 at, float diameter, float length,
                     const std::shared_ptr<Material>& mat, bool forward = false) {
        // The Y scale is half the wanted length because the cylinder primitive is two units tall
        // at scale 1: the waist, 0.5 long, gets 0.25.
        GameObject* o = PrimitiveShape::Make(scene, parent, name, PrimitiveType::Cylinder, at,
                                             {diameter, length * 0.5f, diameter}, mat);
        // A quarter turn about X lays the cylinder's Y axis along Z, the way the robot faces.
        if (forward) o->transform()->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
        return o;
    }
    // An empty object with no size of its own. Parts hang from pivots and not from boxes or balls,
    // since a child of a stretched box would be stretched with it.
    Transform* Pivot(Transform* parent, const std::string& name, Vector3 at, Vector3 euler = Vector3(0.0f)) {
        GameObject* o = scene.CreateObject(name, parent);
        o->transform()->SetLocalPosition(at);
        o->transform()->SetLocalEulerAngles(euler);
        return o->transform();
    }
    // The points are stored in building order: left arm, right arm, shoulder pods, chest, back
    // rack, deck. Each one hangs from the part that carries it, so it moves with that part when
    // the robot is animated.
    void Gun(Transform* parent, Vector3 at) { out.guns.push_back(Pivot(parent, "GunPoint", at)); }

    // A leg hanging from its hip pivot; the animated joints (the pivot and Knee) rest at zero and
    // the bends of the frame sit on Upper and Lower.
    void Leg(Transform* model, int index, Vector3 hip, const Look& l) {
        // These two rest angles add up to the tilt of the shin: -8 + 14 = 6 degrees, or -35 + 70 =
        // 35 for bird legs. Build repeats -8, 6, -35 and 35 to work out the hip height, so a
        // change here must be made there too, or the feet leave the ground.
        const float upperRest = l.reverseKnee ? -35.0f : -8.0f;
        const float kneeRest = l.reverseKnee ? 70.0f : 14.0f;
        Transform* leg = Pivot(model, "Leg" + std::to_string(index), hip);
        Ball(leg, "Hip", {0, 0, 0}, l.legThick * 1.45f, m.dark);
        Transform* upper = Pivot(leg, "Upper", {0, 0, 0}, {upperRest, 0, 0});
        Box(upper, "Thigh", {0, -l.upperLeg * 0.5f, 0}, {l.legThick, l.upperLeg, l.legThick * 1.15f},
            m.plate);
        Box(upper, "ThighPlate", {0, -l.upperLeg * 0.45f, l.legThick * 0.6f},
            {l.legThick * 0.8f, l.upperLeg * 0.7f, 0.12f}, m.accent);
        // Sits at the lower end of the thigh, under Upper, which gives the path Upper/Knee that
        // the animator looks for. The resting bend goes on Lower below it, so that Knee itself
        // stays at zero.
        Transform* knee = Pivot(upper, "Knee", {0, -l.upperLeg, 0});
        Ball(knee, "KneeJoint", {0, 0, 0}, l.legThick * 1.2f, m.dark);
        Transform* lower = Pivot(knee, "Lower", {0, 0, 0}, {kneeRest, 0, 0});
        Box(lower, "Shin", {0, -l.lowerLeg * 0.5f, 0}, {l.legThick * 0.85f, l.lowerLeg, l.legThick * 0.95f},
            m.dark);
        Box(lower, "ShinGuard", {0, -l.lowerLeg * 0.45f, l.legThick * 0.5f},
            {l.legThick * 0.9f, l.lowerLeg * 0.8f, 0.16f}, m.plate);
        Ball(lower, "Ankle", {0, -l.lowerLeg, 0}, l.legThick * 0.9f, m.dark);
        // The foot stays flat however the leg is bent at rest.
        Transform* foot = Pivot(lower, "Foot", {0, -l.lowerLeg, 0}, {-(upperRest + kneeRest), 0, 0});
        // Sole and Toe both reach 0.26 below the ankle (0.12 + 0.14 and 0.16 + 0.1). That fits
        // inside the 0.28 Build adds to the hip height, so the foot stands on the ground without
        // sinking in.
        Box(foot, "Sole", {0, -0.12f, l.legThick * 0.35f}, {l.legThick * 1.5f, 0.28f, l.legThick * 2.6f},
            m.accent);
        Box(foot, "Toe", {0, -0.16f, l.legThick * 1.55f}, {l.legThick * 1.3f, 0.2f, l.legThick * 0.6f},
            m.dark);
    }

    // Builds an arm hanging straight down its pivot's -Y axis, with the weapon at the far end. The
    // side is -1 for left and 1 for right and mirrors the X offsets, so one set of numbers serves
    // both arms. Turning the pivot about X raises arm, weapon and gun point together.
    void ArmOf(Transform* hips, const char* name, float side, Arm kind, Vector3 shoulder, const Look& l) {
        Transform* arm = Pivot(hips, name, shoulder);
        // Arm thickness grows with the width of the chest: Sentinel's 1.9 gives 0.55 + 0.152 =
        // 0.702, and Colossus's 3.0 gives 0.79.
        const float t = 0.55f + l.torso.x * 0.08f;
        Ball(arm, "Shoulder", {side * 0.1f, 0, 0}, t * 1.5f, m.dark);
        Box(arm, "ShoulderPad", {side * 0.18f, 0.25f, 0}, {t * 1.35f, t * 0.6f, t * 1.6f}, m.plate,
            {0, 0, -side * 14.0f});
        Box(arm, "UpperArm", {side * 0.1f, -l.armLength * 0.28f, 0}, {t * 0.8f, l.armLength * 0.5f, t * 0.8f},
            m.dark);
        Ball(arm, "Elbow", {side * 0.1f, -l.armLength * 0.55f, 0}, t * 0.95f, m.dark);
        const float end = -l.armLength;
        switch (kind) {
            case Arm::Cannon:
                Box(arm, "Forearm", {side * 0.1f, -l.armLength * 0.72f, 0},
                    {t * 1.05f, l.armLength * 0.4f, t * 1.1f}, m.plate);
                Tube(arm, "Cannon", {side * 0.1f, end + 0.25f, 0}, t * 0.55f, l.armLength * 0.45f, m.dark);
                Tube(arm, "Muzzle", {side * 0.1f, end, 0}, t * 0.75f, 0.18f, m.accent);
                Ball(arm, "Charge", {side * 0.1f, end - 0.02f, 0}, t * 0.42f, m.glow);
                // Set beyond the tip of the tube so that shots start clear of it. With an arm of
                // 1.9 the cannon is centred at -1.65 and 0.855 long, so it ends near -2.08, while
                // the gun point is at -2.25.
                Gun(arm, {side * 0.1f, end - 0.35f, 0});
                break;
            case Arm::MiniGun: {
                Box(arm, "Drum", {side * 0.1f, -l.armLength * 0.7f, -t * 0.2f},
                    {t * 1.3f, l.armLength * 0.32f, t * 1.5f}, m.plate);
                // The barrels turn about the arm's own axis.
                Transform* barrel = Pivot(arm, "Barrel", {side * 0.1f, -l.armLength * 0.85f, 0});
                out.barrel = barrel->gameObject();
                for (int i = 0; i < 6; ++i) {
                    // Six barrels stand 60 degrees apart in a ring of radius 0.28 t around the
                    // pivot's Y axis, so turning the pivot about Y spins them in place.
                    const float a = static_cast<float>(i) * 60.0f * kDegrees;
                    Tube(barrel, "Spindle",
                         {std::cos(a) * t * 0.28f, -l.armLength * 0.12f, std::sin(a) * t * 0.28f}, t * 0.16f,
                         l.armLength * 0.42f, m.dark);
                }
                Tube(barrel, "Collar", {0, -l.armLength * 0.3f, 0}, t * 0.8f, 0.12f, m.accent);
                // Hung from the arm and not from Barrel, so the spin does not turn the gun point.
                Gun(arm, {side * 0.1f, end - 0.35f, 0});
                break;
            }
            // No gun point here: Brute, with two fists, fires only from its shoulder tubes, two on
            // each side.
            case Arm::Fist:
                Box(arm, "Forearm", {side * 0.1f, -l.armLength * 0.75f, 0},
                    {t * 1.4f, l.armLength * 0.45f, t * 1.4f}, m.plate);
                Box(arm, "Fist", {side * 0.1f, end, 0.05f}, {t * 1.25f, t * 1.05f, t * 1.3f}, m.dark);
                Box(arm, "Knuckles", {side * 0.1f, end - 0.1f, t * 0.6f}, {t * 1.1f, t * 0.4f, 0.2f},
                    m.accent);
                break;
            case Arm::Shield:
                Box(arm, "Forearm", {side * 0.1f, -l.armLength * 0.72f, 0},
                    {t * 1.0f, l.armLength * 0.4f, t * 1.0f}, m.dark);
                // Upright on the outside of the forearm: the arm turns about x, so the plate stays
                // upright whether the arm hangs or aims.
                Box(arm, "Shield", {side * (0.1f + t * 0.7f), -l.armLength * 0.68f, 0.1f},
                    {0.22f, l.armLength * 0.95f, t * 2.6f}, m.plate);
                // The band is centred almost exactly on the shield's outer face, so half its
                // thickness shows. For Warden t is 0.726, which puts it 0.109 further out than the
                // shield, whose half thickness is 0.11.
                Box(arm, "ShieldBand", {side * (0.1f + t * 0.85f), -l.armLength * 0.68f, 0.1f},
                    {0.1f, 0.25f, t * 2.7f}, m.accent);
                break;
            case Arm::None:
                break;
        }
    }
};

}  // namespace

// A kind outside 1 to 10 gives the first name, the same rule Build uses, so name and model agree
// for any number.
const char* RobotEnemyModel::NameOf(int kind) {
    return kLooks[(kind >= 1 && kind <= 10 ? kind : 1) - 1].name;
}

// Creates the whole model under root and returns its measurements in model units. No scale is
// applied here: the caller scales the model and must multiply height, radius and stride by the
// same factor.
RobotEnemyModel::Built RobotEnemyModel::Build(Scene& scene, Transform* root, int kind) {
    const int index = (kind >= 1 && kind <= 10 ? kind : 1) - 1;
    const Look& l = kLooks[index];
    Built out;
    Maker mk{scene, MaterialsOf(index), out};
    const Materials& m = mk.m;
    GameObject* model = scene.CreateObject("Model", root);
    out.model = model;
    Transform* mt = model->transform();

    // The same rest angles as in Leg, in radians. The second one is the shin's full tilt from
    // upright, thigh and knee bends together, and not the knee's own angle.
    const float upperRest = (l.reverseKnee ? -35.0f : -8.0f) * kDegrees;
    const float lowerRest = (l.reverseKnee ? 35.0f : 6.0f) * kDegrees;
    // The upright reach of the bent leg plus 0.28 for the foot, which puts the soles at the root's
    // origin. Sentinel: 1.3 * cos 8 + 1.3 * cos 6 + 0.28 is about 2.86.
    const float hipY = l.upperLeg * std::cos(upperRest) + l.lowerLeg * std::cos(lowerRest) + 0.28f;
    const Vector3 torso = l.torso;

    // Legs hang from fixed hips below the body, so the body may bob over them without a gap.
    if (l.legs == 4) {
        // For Overlord this gives x = 1.6 and z = 1.51. Legs 0 and 1 are the front pair, 2 and 3
        // the back pair, with the even numbers on the left.
        const float x = torso.x * 0.5f + 0.2f, z = torso.z * 0.36f;
        mk.Leg(mt, 0, {-x, hipY, z}, l);
        mk.Leg(mt, 1, {x, hipY, z}, l);
        mk.Leg(mt, 2, {-x, hipY, -z}, l);
        mk.Leg(mt, 3, {x, hipY, -z}, l);
    } else {
        mk.Leg(mt, 0, {-l.legSpread, hipY, 0}, l);
        mk.Leg(mt, 1, {l.legSpread, hipY, 0}, l);
    }

    // Everything above the legs hangs from this pivot, so the heights from here on are measured
    // from the hips and not from the ground. The legs are its siblings, and moving it leaves the
    // feet where they are.
    Transform* hips = mk.Pivot(mt, "Hips", {0, hipY, 0});
    const float pelvisH = 0.55f;
    mk.Box(hips, "Pelvis", {0, 0.05f, 0}, {l.legSpread * 2.0f + 0.3f, pelvisH, torso.z * 0.7f}, m.dark);
    // Reaches 1.7 to each side on Overlord, enough to cover the leg pivots at 1.6; the pelvis
    // alone stops at 1.45.
    if (l.legs == 4) mk.Box(hips, "Keel", {0, 0.0f, 0}, {torso.x + 0.6f, pelvisH, torso.z * 0.9f}, m.dark);
    const float waist = pelvisH * 0.5f + 0.25f;
    // The tube spans 0.275 to 0.775 above the hips. It runs 0.05 into the pelvis below and 0.05
    // into the chest above, so no gap shows at either end.
    mk.Tube(hips, "Waist", {0, waist, 0}, std::min(torso.x, torso.z) * 0.7f, 0.5f, m.dark);
    const float chestY = waist + 0.2f + torso.y * 0.5f;
    mk.Box(hips, "Chest", {0, chestY, 0}, torso, m.plate);
    mk.Box(hips, "ChestPlate", {0, chestY + torso.y * 0.1f, torso.z * 0.5f + 0.05f},
           {torso.x * 0.7f, torso.y * 0.55f, 0.12f}, m.accent);
    mk.Box(hips, "Spine", {0, chestY, -torso.z * 0.5f - 0.15f}, {torso.x * 0.6f, torso.y * 0.8f, 0.35f},
           m.dark);
    mk.Ball(hips, "Core", {0, chestY + torso.y * 0.1f, torso.z * 0.5f + 0.12f}, 0.32f, m.glow);
    // Top of the chest, from which head, shoulders, pods and rack are placed. For Sentinel it is
    // 0.725 + 1.6 = 2.325 above the hips.
    const float top = chestY + torso.y * 0.5f;

    // Head.
    float headTop = top;
    // The four-legged body is long, so its head sits well forward, 1.76 on Overlord. Head::Sunk
    // ignores this value and uses its own.
    const float headZ = l.legs == 4 ? torso.z * 0.42f : 0.05f;
    switch (l.head) {
        case Head::Visor: {
            Transform* head = mk.Pivot(hips, "Head", {0, top + 0.15f, headZ});
            mk.Tube(head, "Neck", {0, 0.05f, 0}, 0.5f, 0.3f, m.dark);
            mk.Box(head, "Helmet", {0, 0.45f, 0}, {0.85f, 0.65f, 0.8f}, m.plate);
            mk.Box(head, "Visor", {0, 0.5f, 0.41f}, {0.7f, 0.16f, 0.05f}, m.glow);
            mk.Box(head, "Crest", {0, 0.82f, -0.05f}, {0.14f, 0.16f, 0.75f}, m.accent);
            // The top of the crest: 0.15 for the pivot, 0.82 for its centre and 0.08 for half its
            // height. The rack and the capsule height build on headTop, so it has to follow
            // changes to these parts.
            headTop = top + 1.05f;
            break;
        }
        case Head::Dome: {
            Transform* head = mk.Pivot(hips, "Head", {0, top + 0.1f, headZ});
            mk.Ball(head, "Dome", {0, 0.35f, 0}, 1.0f, m.plate);
            mk.Box(head, "Eye", {0, 0.4f, 0.45f}, {0.55f, 0.14f, 0.1f}, m.glow);
            mk.Box(head, "Brow", {0, 0.55f, 0.38f}, {0.75f, 0.1f, 0.2f}, m.accent);
            // The dome's top: 0.1 for the pivot, 0.35 for the centre and 0.5 for half the
            // diameter.
            headTop = top + 0.95f;
            break;
        }
        case Head::Wedge: {
            Transform* head = mk.Pivot(hips, "Head", {0, top + 0.1f, headZ});
            mk.Box(head, "Snout", {0, 0.3f, 0.25f}, {0.6f, 0.45f, 1.1f}, m.plate, {8, 0, 0});
            mk.Box(head, "EyeL", {-0.2f, 0.38f, 0.8f}, {0.12f, 0.1f, 0.05f}, m.glow);
            mk.Box(head, "EyeR", {0.2f, 0.38f, 0.8f}, {0.12f, 0.1f, 0.05f}, m.glow);
            mk.Box(head, "Fin", {0, 0.65f, -0.05f}, {0.08f, 0.35f, 0.7f}, m.accent);
            headTop = top + 0.85f;
            break;
        }
        // The pivot lies 0.2 below the chest's top, so the lower part of the hood is buried in the
        // body and there is no neck.
        case Head::Sunk: {
            Transform* head = mk.Pivot(hips, "Head", {0, top - 0.2f, torso.z * 0.3f});
            mk.Box(head, "Hood", {0, 0.3f, 0}, {1.0f, 0.55f, 0.8f}, m.dark);
            mk.Box(head, "Slit", {0, 0.3f, 0.41f}, {0.8f, 0.1f, 0.05f}, m.glow);
            headTop = top + 0.4f;
            break;
        }
    }

    // Arms.
    const float shoulderX = torso.x * 0.5f + 0.45f;
    // The shoulder is 0.35 below the top of the chest, and its X lies 0.45 outside the chest's
    // side.
    const float shoulderY = top - 0.35f;
    if (l.left != Arm::None) mk.ArmOf(hips, "ArmL", -1.0f, l.left, {-shoulderX, shoulderY, 0}, l);
    if (l.right != Arm::None) mk.ArmOf(hips, "ArmR", 1.0f, l.right, {shoulderX, shoulderY, 0}, l);

    // Taken from the depth of the chest and not its width, with a floor of 0.9. Sentinel's 0.6 +
    // 0.15 is raised to 0.9, while Overlord gets 2.1 + 0.15 = 2.25.
    out.radius = std::max(0.9f, torso.z * 0.5f + 0.15f);
    const float front = out.radius + 0.45f;  // gun points clear of the robot's own capsule

    // Shoulder launchers: a box per side with tubes opening forwards.
    if (l.shoulderTubes > 0) {
        // Bipeds carry the pods above the arm pivots; the four-legged body has no arms, so they
        // stand on the deck, further in.
        const float x = l.legs == 4 ? torso.x * 0.35f : shoulderX;
        const float y = l.legs == 4 ? top + 0.35f : top + 0.45f;
        for (float side : {-1.0f, 1.0f}) {
            // The launcher box runs from -0.15 to 0.85 of this length, so the tubes at 0.85 sit on
            // its front face. On Hornet the length is 1.85 and the gun points are at 1.87, outside
            // the body's radius of 1.15.
            const float len = front + 0.25f;
            Transform* pod = mk.Pivot(hips, side < 0 ? "PodL" : "PodR", {side * x, y, 0});
            mk.Box(pod, "Launcher", {0, 0, len * 0.35f}, {0.9f, 0.35f + 0.3f * l.shoulderTubes, len * 1.0f},
                   m.accent);
            mk.Box(pod, "Mount", {0, -0.35f, 0}, {0.5f, 0.4f, 0.5f}, m.dark);
            for (int i = 0; i < l.shoulderTubes; ++i) {
                // Centres the stack on the pod: two tubes go to -0.16 and 0.16, a single one to 0.
                const float ty = (static_cast<float>(i) - (l.shoulderTubes - 1) * 0.5f) * 0.32f;
                mk.Tube(pod, "Tube", {0, ty, len * 0.85f}, 0.24f, 0.12f, m.dark, true);
                mk.Gun(pod, {0, ty, len * 0.85f + 0.3f});
            }
        }
    }
    // A cannon out of the chest.
    if (l.chestCannon) {
        // On bipeds the gun is lowered by 15 per cent of the chest's height, away from the glowing
        // Core just above the middle.
        const float y = l.legs == 4 ? chestY : chestY - torso.y * 0.15f;
        const float z = l.legs == 4 ? torso.z * 0.5f : torso.z * 0.5f;
        mk.Box(hips, "GunMount", {0, y, z + 0.15f}, {0.7f, 0.55f, 0.4f}, m.dark);
        // Long enough to bring the muzzle past the capsule. On Colossus z is 0.95 and front 1.55,
        // so the barrel is 1.0 long and the gun point is at 2.3, against a radius of 1.1.
        const float len = std::max(front - z, 0.6f) + 0.4f;
        mk.Tube(hips, "ChestCannon", {0, y, z + len * 0.5f}, 0.38f, len, m.dark, true);
        mk.Tube(hips, "ChestMuzzle", {0, y, z + len}, 0.5f, 0.15f, m.accent, true);
        mk.Gun(hips, {0, y, z + len + 0.35f});
    }
    // An upright rack over the back, fired over the robot's own head.
    if (l.backTubes > 0) {
        // The lift puts the tubes above the head so that level shots pass over it. On Titan the
        // head ends at 3.875 and the rack sits at 4.775.
        const float rackY = headTop + 0.9f;
        Transform* rack = mk.Pivot(hips, "Rack", {0, rackY, -torso.z * 0.25f});
        mk.Box(rack, "RackFrame", {0, -0.6f, -0.1f}, {0.35f * l.backTubes + 0.3f, 1.3f, 0.7f}, m.accent);
        // Centred halfway between the rack and the chest's top and as long as the gap between
        // them, so it joins the two whatever the head's height.
        mk.Box(rack, "RackStrut", {0, -(rackY - top) * 0.5f, -0.3f}, {0.5f, rackY - top, 0.3f}, m.dark);
        for (int i = 0; i < l.backTubes; ++i) {
            // Spreads the tubes evenly about the middle: four of them go to -0.525, -0.175, 0.175
            // and 0.525.
            const float x = (static_cast<float>(i) - (l.backTubes - 1) * 0.5f) * 0.35f;
            mk.Tube(rack, "RackTube", {x, 0.1f, 0}, 0.26f, 0.3f, m.dark);
            mk.Gun(rack, {x, 0.45f, 0.1f});
        }
        // From here headTop is the top of the rack, 1.2 above the head. The height below takes 1.6
        // off again, which leaves the capsule 0.4 short of the head's top unless the chest's top
        // plus 0.6 is higher. Titan: 5.075 - 1.6 = 3.475, against 3.425.
        headTop = rackY + 0.3f;
    }
    if (l.legs == 4) {
        // Twin deck cannons either side of the head.
        for (float side : {-1.0f, 1.0f}) {
            const float y = top + 0.3f, z = torso.z * 0.5f;
            // On Overlord this gives 1.6, with the gun points at 3.8. These two bring its total to
            // eleven: four in the pods, one in the chest, four on the rack and two here.
            const float len = std::max(front - z, 0.6f) + 1.0f;
            mk.Box(hips, "DeckMount", {side * 0.9f, y, z - 0.3f}, {0.6f, 0.6f, 0.9f}, m.plate);
            mk.Tube(hips, "DeckCannon", {side * 0.9f, y, z + len * 0.5f - 0.2f}, 0.34f, len, m.dark, true);
            mk.Gun(hips, {side * 0.9f, y, z + len + 0.1f});
        }
    }

    // The capsule reaches the head; a back rack stands clear above it. Body heights so far are
    // the hips' own.
    out.height = hipY + std::max(top + 0.6f, l.backTubes > 0 ? headTop - 1.6f : headTop);
    // Scales with leg length: Sentinel's 2.6 gives 2.34. The template divides the walking speed by
    // it to pace the animation.
    out.stride = (l.upperLeg + l.lowerLeg) * 0.9f;
    (void)m;
    return out;
}

}  // namespace titan
