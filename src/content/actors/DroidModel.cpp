/*
 * Assembles a droid from primitive shapes and returns handles to the points that move or aim:
 * head, eye, muzzles, wheels, rotors and core. Build picks one builder by family; each builder
 * lays out its parts in unscaled units through a Maker, which multiplies positions and sizes by
 * the scale as it creates them. Moving parts hang under empty pivots, so that turning a pivot
 * turns everything on it. Box, centre and top are filled in unscaled and multiplied once at the
 * end.
 */
#include "content/actors/DroidModel.h"

#include <cmath>
#include <string>

#include "content/PrimitiveShape.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"

namespace titan {
namespace {

// The factor s goes into each position and size instead of the root's scale, so pivots stay
// unscaled and do not stretch the shapes under them. At s 1.5 a part of size 1 at height 2 is made
// at 3 with size 1.5.
struct Maker {
    Scene& scene;
    float s;

    GameObject* Part(Transform* parent, const std::string& name, PrimitiveType type, const Vector3& at,
                     const Vector3& size, const std::shared_ptr<Material>& m,
                     const Vector3& euler = Vector3(0.0f)) {
        GameObject* o = PrimitiveShape::Make(scene, parent, name.c_str(), type, at * s, size * s, m);
        if (euler != Vector3(0.0f)) o->transform()->SetLocalRotation(Mathf::Euler(euler.x, euler.y, euler.z));
        return o;
    }
    Transform* Pivot(Transform* parent, const std::string& name, const Vector3& at) {
        GameObject* o = scene.CreateObject(name, parent);
        o->transform()->SetLocalPosition(at * s);
        return o->transform();
    }
    // A gun along the pivot's forward, its muzzle point at the tip.
    void Gun(Transform* parent, const std::string& side, const Vector3& at, float length, bool launcher,
             const DroidModel::Palette& p, DroidModel::Built& out) {
        // A launcher adds two muzzles, upper then lower, 0.15 ahead of the pod's front face. For
        // the turret, z 0.2 and length 0.9 put the face at 0.65 and the muzzles at 0.8.
        if (launcher) {
            Part(parent, "Pod" + side, PrimitiveType::Cube, at, {0.42f, 0.42f, length}, p.dark);
            for (int i = 0; i < 2; ++i) {
                const float y = at.y + (i == 0 ? 0.1f : -0.1f);
                Part(parent, "Tube" + side + std::to_string(i), PrimitiveType::Cylinder,
                     {at.x, y, at.z + length * 0.5f}, {0.16f, 0.03f, 0.16f}, p.glow, {90, 0, 0});
                out.muzzles.push_back(Pivot(parent, "Muzzle" + side + std::to_string(i),
                                            {at.x, y, at.z + length * 0.5f + 0.15f}));
            }
            return;
        }
        Part(parent, "Housing" + side, PrimitiveType::Cube, at, {0.3f, 0.3f, 0.5f}, p.dark);
        // The housing is 0.5 deep, so its front is 0.25 ahead of its centre and the barrels start
        // there. The turret's gun at z 0.2 with length 0.9 has barrels centred at 0.9 and ending
        // at 1.35, with its one muzzle at 1.45.
        const float z = at.z + 0.25f + length * 0.5f;
        for (int i = 0; i < 3; ++i) {
            const float a = static_cast<float>(i) * 2.094f;
            Part(parent, "Barrel" + side + std::to_string(i), PrimitiveType::Cylinder,
                 {at.x + 0.07f * std::cos(a), at.y + 0.07f * std::sin(a), z}, {0.08f, length * 0.5f, 0.08f},
                 p.dark, {90, 0, 0});
        }
        out.muzzles.push_back(Pivot(parent, "Muzzle" + side, {at.x, at.y, z + length * 0.5f + 0.1f}));
    }
};

DroidModel::Built Turret(Maker& m, Transform* root, bool launcher, const DroidModel::Palette& p) {
    DroidModel::Built b;
    // The cylinder is two units tall, so a Y scale of 0.15 at height 0.15 puts its underside at 0:
    // the turret's root is at its foot.
    m.Part(root, "Base", PrimitiveType::Cylinder, {0, 0.15f, 0}, {2.1f, 0.15f, 2.1f}, p.dark);
    m.Part(root, "Skirt", PrimitiveType::Cylinder, {0, 0.42f, 0}, {1.6f, 0.14f, 1.6f}, p.body);
    for (int i = 0; i < 3; ++i) {
        const float yaw = 120.0f * static_cast<float>(i);
        const Vector3 out = Mathf::Euler(0, yaw, 0) * Vector3(0, 0, 1);
        m.Part(root, "Brace" + std::to_string(i), PrimitiveType::Cube, out * 0.95f + Vector3(0, 0.3f, 0),
               {0.35f, 0.35f, 0.8f}, p.body, {-18, yaw, 0});
    }
    m.Part(root, "Pillar", PrimitiveType::Cylinder, {0, 0.95f, 0}, {0.7f, 0.45f, 0.7f}, p.dark);
    m.Part(root, "Collar", PrimitiveType::Cylinder, {0, 1.38f, 0}, {1.3f, 0.06f, 1.3f}, p.glow);
    // What is parented to the head from here on, eye and guns included, turns with it, while base
    // and pillar stay still.
    b.head = m.Pivot(root, "Head", {0, 1.75f, 0});
    m.Part(b.head, "Dome", PrimitiveType::Sphere, {0, 0, 0}, {1.5f, 1.05f, 1.5f}, p.body);
    m.Part(b.head, "Brow", PrimitiveType::Cube, {0, 0.22f, 0.45f}, {1.0f, 0.2f, 0.5f}, p.dark);
    m.Part(b.head, "Visor", PrimitiveType::Cube, {0, 0.05f, 0.7f}, {0.8f, 0.14f, 0.1f}, p.glow);
    m.Part(b.head, "Antenna", PrimitiveType::Cylinder, {-0.35f, 0.75f, -0.3f}, {0.05f, 0.3f, 0.05f}, p.dark);
    m.Part(b.head, "AntennaTip", PrimitiveType::Sphere, {-0.35f, 1.07f, -0.3f}, Vector3(0.12f), p.glow);
    b.eye = m.Pivot(b.head, "Eye", {0, 0.05f, 0.8f});
    // Left comes first, so the muzzles list starts with the left gun: two entries in all with
    // barrels, four with launchers.
    for (float x : {-0.85f, 0.85f}) {
        const std::string side = x < 0 ? "L" : "R";
        m.Part(b.head, "Arm" + side, PrimitiveType::Cube, {x * 0.75f, -0.05f, 0}, {0.5f, 0.22f, 0.4f},
               p.dark);
        m.Gun(b.head, side, {x, -0.05f, 0.2f}, 0.9f, launcher, p, b);
    }
    b.size = {2.1f, 2.4f, 2.1f};
    b.center = {0, 1.2f, 0};
    b.top = 2.5f;
    return b;
}

DroidModel::Built Hover(Maker& m, Transform* root, bool launcher, const DroidModel::Palette& p) {
    DroidModel::Built b;
    // There is no separate head here, so turning it turns the whole droid. The root sits at the
    // middle of the hull, which is why the box is centred on zero.
    b.head = root;
    m.Part(root, "Hull", PrimitiveType::Sphere, {0, 0, 0}, {1.6f, 0.6f, 1.9f}, p.body);
    m.Part(root, "Spine", PrimitiveType::Cube, {0, 0.22f, -0.1f}, {0.5f, 0.25f, 1.5f}, p.dark);
    m.Part(root, "Canopy", PrimitiveType::Sphere, {0, 0.22f, 0.45f}, {0.7f, 0.4f, 0.8f}, p.dark);
    m.Part(root, "Visor", PrimitiveType::Cube, {0, 0.2f, 0.84f}, {0.5f, 0.1f, 0.06f}, p.glow);
    GameObject* core =
        m.Part(root, "Core", PrimitiveType::Sphere, {0, -0.32f, 0}, {0.7f, 0.4f, 0.7f}, p.glow);
    b.core = core->transform();
    m.Part(root, "Fin", PrimitiveType::Cube, {0, 0.35f, -0.85f}, {0.08f, 0.5f, 0.45f}, p.body, {-20, 0, 0});
    b.eye = m.Pivot(root, "Eye", {0, 0.2f, 0.95f});
    for (int i = 0; i < 4; ++i) {
        const float yaw = 45.0f + 90.0f * static_cast<float>(i);
        const Vector3 dir = Mathf::Euler(0, yaw, 0) * Vector3(0, 0, 1);
        const std::string n = std::to_string(i);
        m.Part(root, "Arm" + n, PrimitiveType::Cube, dir * 0.85f + Vector3(0, 0.05f, 0), {0.16f, 0.12f, 0.9f},
               p.dark, {0, yaw, 0});
        const Vector3 hub = dir * 1.35f + Vector3(0, 0.12f, 0);
        m.Part(root, "Mount" + n, PrimitiveType::Cylinder, hub - Vector3(0, 0.08f, 0), {0.22f, 0.1f, 0.22f},
               p.dark);
        m.Part(root, "Guard" + n, PrimitiveType::Cylinder, hub - Vector3(0, 0.02f, 0), {1.05f, 0.02f, 1.05f},
               p.body);
        // The two crossed blades hang on a pivot at the hub, so one spin about its up axis turns
        // both while the guard stays still.
        Transform* rotor = m.Pivot(root, "Rotor" + n, hub + Vector3(0, 0.06f, 0));
        m.Part(rotor, "BladeA" + n, PrimitiveType::Cube, {0, 0, 0}, {0.95f, 0.03f, 0.12f}, p.dark);
        m.Part(rotor, "BladeB" + n, PrimitiveType::Cube, {0, 0, 0}, {0.12f, 0.03f, 0.95f}, p.dark);
        b.rotors.push_back(rotor);
    }
    m.Gun(root, "C", {0, -0.22f, 0.7f}, 0.6f, launcher, p, b);
    b.size = {3.6f, 0.9f, 3.6f};
    b.center = {0, 0, 0};
    b.top = 0.9f;
    return b;
}

DroidModel::Built Wheeler(Maker& m, Transform* root, bool launcher, const DroidModel::Palette& p) {
    DroidModel::Built b;
    m.Part(root, "Chassis", PrimitiveType::Cube, {0, 0.75f, 0}, {1.2f, 0.55f, 1.9f}, p.body);
    m.Part(root, "Plate", PrimitiveType::Cube, {0, 1.05f, -0.2f}, {1.0f, 0.12f, 1.3f}, p.dark);
    m.Part(root, "Bumper", PrimitiveType::Cube, {0, 0.58f, 1.0f}, {1.3f, 0.25f, 0.22f}, p.dark);
    m.Part(root, "Lamp", PrimitiveType::Cube, {0, 0.78f, 0.96f}, {0.9f, 0.1f, 0.05f}, p.glow);
    m.Part(root, "Caster", PrimitiveType::Sphere, {0, 0.25f, -0.85f}, Vector3(0.45f), p.dark);
    for (float x : {-0.95f, 0.95f}) {
        const std::string side = x < 0 ? "Left" : "Right";
        // The centre height of 0.6 equals the tyre's radius, 1.2 / 2, so the wheel just touches
        // the ground. The pivot itself is not tilted; only the tyre and hub are turned to lie
        // along X, so the wheel rolls about the pivot's X.
        Transform* wheel = m.Pivot(root, side + "Wheel", {x, 0.6f, 0.1f});
        m.Part(wheel, side + "Tyre", PrimitiveType::Cylinder, {0, 0, 0}, {1.2f, 0.17f, 1.2f}, p.dark,
               {0, 0, 90});
        m.Part(wheel, side + "Hub", PrimitiveType::Cylinder, {0, 0, 0}, {0.55f, 0.2f, 0.55f}, p.body,
               {0, 0, 90});
        // At 0.44 wide the spoke reaches 0.22 each side, past the hub's 0.2, so it shows on both
        // faces and makes the rolling visible.
        m.Part(wheel, side + "Spoke", PrimitiveType::Cube, {0, 0, 0}, {0.44f, 1.0f, 0.14f}, p.glow);
        m.Part(root, side + "Fender", PrimitiveType::Cube, {x, 1.25f, 0.1f}, {0.4f, 0.08f, 1.3f}, p.body);
        (x < 0 ? b.leftWheel : b.rightWheel) = wheel;
    }
    m.Part(root, "Ring", PrimitiveType::Cylinder, {0, 1.2f, 0}, {0.8f, 0.06f, 0.8f}, p.dark);
    b.head = m.Pivot(root, "Head", {0, 1.5f, 0.05f});
    m.Part(b.head, "Sensor", PrimitiveType::Sphere, {0, 0, 0}, {0.8f, 0.55f, 0.8f}, p.body);
    m.Part(b.head, "Visor", PrimitiveType::Cube, {0, 0.05f, 0.36f}, {0.55f, 0.12f, 0.1f}, p.glow);
    m.Part(b.head, "Whip", PrimitiveType::Cylinder, {0.25f, 0.55f, -0.25f}, {0.04f, 0.4f, 0.04f}, p.dark);
    b.eye = m.Pivot(b.head, "Eye", {0, 0.05f, 0.45f});
    for (float x : {-0.5f, 0.5f})
        m.Gun(b.head, x < 0 ? "L" : "R", {x, -0.1f, 0.15f}, 0.7f, launcher, p, b);
    b.size = {2.3f, 1.9f, 2.1f};
    b.center = {0, 0.95f, 0};
    b.top = 2.0f;
    return b;
}

}  // namespace

DroidModel::Built DroidModel::Build(Scene& scene, Transform* root, Family family, float scale, bool launcher,
                                    const Palette& p) {
    Maker m{scene, scale};
    // Any family other than turret or hover builds the wheeler. Handles a body lacks stay null or
    // empty: only the wheeler sets the wheels, only the hover drone the core and rotors.
    Built b = family == kTurret  ? Turret(m, root, launcher, p)
              : family == kHover ? Hover(m, root, launcher, p)
                                 : Wheeler(m, root, launcher, p);
    // Maker has already scaled the transforms, so only these plain numbers are left to scale. At
    // 1.5 the turret's top goes from 2.5 to 3.75.
    b.size *= scale;
    b.center *= scale;
    b.top *= scale;
    return b;
}

}  // namespace titan
