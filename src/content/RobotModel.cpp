/*
 * Assembles a robot from primitive meshes under one root object, with colours taken from a table
 * of skins. Build makes the materials, puts them in a Parts helper together with the scene, and
 * has that helper add the limbs and smaller pieces; the torso is made separately because it is one
 * mesh with two materials. Head, arms and legs hang from unscaled pivot objects, the other pieces
 * directly from the root. Skin indices go through Clamp before they reach a table, and Build also
 * uses the index to choose the weapons and extras of a skin.
 */
#include "content/RobotModel.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/Texture2D.h"

namespace titan {
namespace {

// The order is tied to code further down: kPanels in SkinTexture runs parallel to this table, and
// Build gives index 1 the rocket pod and index 2 the fins. Move a row and those have to follow.
const RobotModel::Skin kSkins[RobotModel::kSkinCount] = {
    // Vanguard: steel blue plates, orange trim.
    {"Vanguard",
     {0.30f, 0.45f, 0.70f, 1.0f},
     {0.85f, 0.88f, 0.92f, 1.0f},
     {1.0f, 0.55f, 0.10f, 1.0f},
     {0.30f, 0.95f, 1.0f, 1.0f}},
    // Crimson: red plates, gold trim.
    {"Crimson",
     {0.72f, 0.12f, 0.12f, 1.0f},
     {0.30f, 0.08f, 0.08f, 1.0f},
     {1.0f, 0.80f, 0.25f, 1.0f},
     {1.0f, 0.90f, 0.30f, 1.0f}},
    // Viper: olive green plates, black trim.
    {"Viper",
     {0.32f, 0.55f, 0.22f, 1.0f},
     {0.70f, 0.78f, 0.30f, 1.0f},
     {0.12f, 0.13f, 0.14f, 1.0f},
     {0.95f, 0.25f, 0.20f, 1.0f}},
};

int Clamp(int skin) {
    // Out-of-range values fall back to the first skin, not to the nearest one: both -1 and 3 give
    // 0.
    return skin >= 0 && skin < RobotModel::kSkinCount ? skin : 0;
}

// A box whose front and back faces take material slot 0 and its sides, top and bottom slot 1:
// the chest shows the skin's plates, edged by the trim.
std::shared_ptr<Mesh> TwoSlotBox() {
    // Asks for a mesh through Create because its triangle lists are rewritten below; the other
    // parts use Builtin meshes and leave them unchanged.
    auto mesh = Mesh::Create(PrimitiveType::Cube);
    std::vector<uint32_t> all = mesh->GetTriangles(0);
    const auto& normals = mesh->normals();
    std::vector<uint32_t> plates, trim;
    for (size_t i = 0; i + 2 < all.size(); i += 3) {
        const Vector3& n = normals[all[i]];
        // The normal of a triangle's first corner stands for the whole triangle, which works
        // because a cube's faces are flat. Front and back have z = 1 or -1 and go to the plates;
        // the other four faces have z = 0 and go to the trim.
        auto& into = std::fabs(n.z) > 0.5f ? plates : trim;
        into.insert(into.end(), {all[i], all[i + 1], all[i + 2]});
    }
    // The second slot has to exist before triangles are assigned to it.
    mesh->SetSubMeshCount(2);
    mesh->SetTriangles(std::move(plates), 0);
    mesh->SetTriangles(std::move(trim), 1);
    mesh->name = "RobotTorso";
    return mesh;
}

// The scene and the shared materials for one Build call. Parts made of the same material get the
// same object, so a change to it shows on all of them. Build fills the struct by position, so the
// order of the fields matters.
struct Parts {
    Scene& scene;
    std::shared_ptr<Material> plate, trim, joint, visor;

    // Position and angles are relative to the parent. The scale sits on the part itself, and no
    // part is the parent of another, so it distorts nothing else.
    GameObject* Add(const char* name, PrimitiveType type, Transform* parent, Vector3 position, Vector3 scale,
                    const std::shared_ptr<Material>& material, Vector3 euler = Vector3(0.0f)) {
        GameObject* o = scene.CreateObject(name, parent);
        o->transform()->SetLocalPosition(position);
        o->transform()->SetLocalEulerAngles(euler);
        o->transform()->SetLocalScale(scale);
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = Mesh::Builtin(type);
        r->SetMaterial(material);
        return o;
    }
    // An empty joint without a scale of its own: turning it swings everything below it around this
    // point.
    GameObject* Pivot(const char* name, Transform* parent, Vector3 position) {
        GameObject* o = scene.CreateObject(name, parent);
        o->transform()->SetLocalPosition(position);
        return o;
    }

    // One arm hanging from a shoulder at x = side * 1.
    void Arm(Transform* root, float side, bool gun) {
        // Side is -1 for left and 1 for right. It multiplies the x offsets and the pad's tilt,
        // which mirrors one set of numbers into both arms.
        const char* name = side < 0 ? "ArmLeft" : "ArmRight";
        Transform* arm = Pivot(name, root, {side * 1.0f, 2.72f, 0.0f})->transform();
        Add("Shoulder", PrimitiveType::Sphere, arm, {side * 0.08f, 0.0f, 0.0f}, {0.62f, 0.62f, 0.62f}, trim);
        Add("ShoulderPad", PrimitiveType::Cube, arm, {side * 0.12f, 0.18f, 0.0f}, {0.55f, 0.22f, 0.62f},
            plate, {0.0f, 0.0f, side * -12.0f});
        Add("UpperArm", PrimitiveType::Capsule, arm, {side * 0.12f, -0.45f, 0.0f}, {0.34f, 0.34f, 0.34f},
            joint);
        Add("Elbow", PrimitiveType::Sphere, arm, {side * 0.12f, -0.82f, 0.0f}, {0.3f, 0.3f, 0.3f}, trim);
        Add("Forearm", PrimitiveType::Cube, arm, {side * 0.14f, -1.15f, 0.08f}, {0.4f, 0.6f, 0.44f}, plate);
        Add("Hand", PrimitiveType::Cube, arm, {side * 0.14f, -1.55f, 0.1f}, {0.3f, 0.24f, 0.32f}, joint);
        if (gun) {
            // A cylinder's length runs along its own Y axis; the turn of 90 degrees about X lays
            // it along Z, the way the robot faces.
            Add("Cannon", PrimitiveType::Cylinder, arm, {side * 0.14f, -1.2f, 0.55f}, {0.16f, 0.42f, 0.16f},
                joint, {90.0f, 0.0f, 0.0f});
            Add("Muzzle", PrimitiveType::Cylinder, arm, {side * 0.14f, -1.2f, 0.98f}, {0.2f, 0.04f, 0.2f},
                trim, {90.0f, 0.0f, 0.0f});
        }
    }

    void Leg(Transform* root, float side) {
        const char* name = side < 0 ? "LegLeft" : "LegRight";
        Transform* leg = Pivot(name, root, {side * 0.36f, 1.45f, 0.0f})->transform();
        Add("Hip", PrimitiveType::Sphere, leg, {0.0f, 0.0f, 0.0f}, {0.38f, 0.38f, 0.38f}, joint);
        Add("Thigh", PrimitiveType::Cube, leg, {0.0f, -0.38f, 0.0f}, {0.42f, 0.62f, 0.46f}, plate);
        Add("Knee", PrimitiveType::Sphere, leg, {0.0f, -0.74f, 0.06f}, {0.32f, 0.32f, 0.32f}, trim);
        Add("Shin", PrimitiveType::Cylinder, leg, {0.0f, -1.04f, 0.0f}, {0.34f, 0.3f, 0.34f}, joint);
        Add("ShinGuard", PrimitiveType::Cube, leg, {0.0f, -1.02f, 0.16f}, {0.36f, 0.5f, 0.12f}, plate);
        // Puts the sole on the ground: the hip is at 1.45, the foot's centre at 1.45 - 1.36 =
        // 0.09, and half its height of 0.18 brings the underside to 0. Changing the hip height or
        // this offset alone lifts or sinks the robot.
        Add("Foot", PrimitiveType::Cube, leg, {0.0f, -1.36f, 0.1f}, {0.46f, 0.18f, 0.72f}, trim);
    }
};

}  // namespace

const RobotModel::Skin& RobotModel::SkinOf(int skinIndex) {
    return kSkins[Clamp(skinIndex)];
}

std::shared_ptr<Texture2D> RobotModel::SkinTexture(int skinIndex) {
    const Skin& s = SkinOf(skinIndex);
    static constexpr int kPanels[kSkinCount] = {4, 3, 5};
    // The index is clamped again here because kPanels is read directly and a raw index could run
    // past its end.
    return ProceduralTextures::Skin(128, s.plate, s.accent, kPanels[Clamp(skinIndex)]);
}

std::shared_ptr<Material> RobotModel::PlateMaterial(int skinIndex) {
    // The base colour of 1 leaves the texture's own colours untinted, since plate and accent are
    // already painted into it.
    auto m = Material::Create(Color(1.0f), SkinTexture(skinIndex));
    m->name = std::string(SkinOf(skinIndex).name) + " Plates";
    m->mainTextureScale = Vector2(0.5f, 0.5f);  // a couple of plates per part, not a mosaic
    return m;
}

std::shared_ptr<Material> RobotModel::TrimMaterial(int skinIndex) {
    auto m = Material::Create(SkinOf(skinIndex).trim);
    m->name = std::string(SkinOf(skinIndex).name) + " Trim";
    return m;
}

GameObject* RobotModel::Build(Scene& scene, int skinIndex, Transform* parent) {
    // From here on the table look-ups and the index checks below speak of the same skin.
    skinIndex = Clamp(skinIndex);
    const Skin& s = SkinOf(skinIndex);
    Parts p{scene, PlateMaterial(skinIndex), TrimMaterial(skinIndex),
            Material::Create(Color(0.16f, 0.17f, 0.19f, 1.0f)), Material::Create(s.visor)};
    p.joint->name = "Robot Joints";
    // Unlit, so the visor, the chest core and the rocket tips keep their full colour in shadow.
    p.visor->unlit = true;
    p.visor->name = std::string(s.name) + " Visor";

    GameObject* root = scene.CreateObject(std::string("Robot_") + s.name, parent);
    Transform* r = root->transform();

    // The body: one renderer, two material slots.
    GameObject* torso = scene.CreateObject("Body", r);
    torso->transform()->SetLocalPosition({0.0f, 2.35f, 0.0f});
    // This scale is the reason the chest pieces hang from the root and not from the torso, where
    // they would be stretched by it too.
    torso->transform()->SetLocalScale({1.5f, 1.0f, 0.85f});
    auto* body = torso->AddComponent<MeshRenderer>();
    body->mesh = TwoSlotBox();
    // The order matches the slots of TwoSlotBox: front and back first, then the edges.
    body->materials = {p.plate, p.trim};

    p.Add("ChestCore", PrimitiveType::Cylinder, r, {0.0f, 2.45f, 0.44f}, {0.34f, 0.04f, 0.34f}, p.visor,
          {90.0f, 0.0f, 0.0f});
    p.Add("Abdomen", PrimitiveType::Cylinder, r, {0.0f, 1.72f, 0.0f}, {0.8f, 0.2f, 0.6f}, p.joint);
    p.Add("Pelvis", PrimitiveType::Cube, r, {0.0f, 1.5f, 0.0f}, {1.05f, 0.32f, 0.62f}, p.trim);
    p.Add("Backpack", PrimitiveType::Cube, r, {0.0f, 2.5f, -0.6f}, {1.0f, 0.8f, 0.4f}, p.joint);
    p.Add("ExhaustLeft", PrimitiveType::Cylinder, r, {-0.3f, 3.0f, -0.7f}, {0.16f, 0.3f, 0.16f}, p.trim);
    p.Add("ExhaustRight", PrimitiveType::Cylinder, r, {0.3f, 3.0f, -0.7f}, {0.16f, 0.3f, 0.16f}, p.trim);

    Transform* head = p.Pivot("Head", r, {0.0f, 3.12f, 0.02f})->transform();
    p.Add("Neck", PrimitiveType::Cylinder, head, {0.0f, -0.2f, 0.0f}, {0.3f, 0.1f, 0.3f}, p.joint);
    p.Add("Helmet", PrimitiveType::Cube, head, {0.0f, 0.1f, 0.0f}, {0.6f, 0.46f, 0.56f}, p.plate);
    p.Add("Crest", PrimitiveType::Cube, head, {0.0f, 0.36f, -0.02f}, {0.12f, 0.1f, 0.5f}, p.trim);
    // Reaches from 0.26 to 0.30 in z while the helmet ends at 0.28, so it stands out by 0.02 and
    // does not share a surface with it.
    p.Add("Visor", PrimitiveType::Cube, head, {0.0f, 0.12f, 0.28f}, {0.46f, 0.12f, 0.04f}, p.visor);
    p.Add("Antenna", PrimitiveType::Cylinder, head, {0.22f, 0.5f, -0.1f}, {0.04f, 0.22f, 0.04f}, p.trim);

    // Skin 1 carries no gun on the left arm; its rocket pod sits above that shoulder instead.
    p.Arm(r, -1.0f, skinIndex != 1);
    p.Arm(r, 1.0f, true);
    p.Leg(r, -1.0f);
    p.Leg(r, 1.0f);

    if (skinIndex == 1) {
        // The heavy: shoulder rocket pod.
        p.Add("RocketPod", PrimitiveType::Cube, r, {-0.62f, 3.2f, -0.2f}, {0.5f, 0.4f, 0.7f}, p.trim);
        // The rockets sit at x = -0.74 and -0.50, 0.12 to either side of the pod's centre, and
        // just ahead of its front face at z = 0.15.
        for (int i = 0; i < 2; ++i)
            p.Add("Rocket", PrimitiveType::Cylinder, r, {-0.74f + 0.24f * i, 3.2f, 0.18f},
                  {0.14f, 0.06f, 0.14f}, p.visor, {90.0f, 0.0f, 0.0f});
    }
    if (skinIndex == 2) {
        // The scout: twin fins on the back.
        p.Add("FinLeft", PrimitiveType::Cube, r, {-0.35f, 3.0f, -0.9f}, {0.08f, 0.9f, 0.5f}, p.plate,
              {-20.0f, 0.0f, -15.0f});
        p.Add("FinRight", PrimitiveType::Cube, r, {0.35f, 3.0f, -0.9f}, {0.08f, 0.9f, 0.5f}, p.plate,
              {-20.0f, 0.0f, 15.0f});
    }
    return root;
}

}  // namespace titan
