/*
 * Builds the scorpion as a tree of named, unscaled pivots with primitive shapes hung on them, and
 * poses it by finding those pivots again by name. Body, head, claws and tail hang from "Torso";
 * the legs hang from the model itself, so tipping the body does not drag the feet. Build ends by
 * applying the rest pose, and Apply overwrites the joints from a Pose on each call, so nothing
 * accumulates. The names used in building and in posing must stay the same.
 */
#include "content/player/ScorpionModel.h"

#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "content/PrimitiveShape.h"
#include "content/RobotModel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"

namespace titan {
namespace {

// Hip, knee and foot heights cancel out: 1.6 + 0.7 - 2.3 = 0, so an unlifted leg just touches the
// ground. Changing one of them means changing another.
constexpr float kHipY = 1.6f;
constexpr float kHipX = 1.05f;
constexpr float kLegZ[ScorpionModel::kLegsPerSide] = {1.3f, 0.55f, -0.2f, -0.95f};
// Rest angle of each leg from straight out, front to back; a pose's swing is added to it.
constexpr float kLegSplay[ScorpionModel::kLegsPerSide] = {38.0f, 14.0f, -12.0f, -34.0f};  // forward
const Vector3 kKnee{1.5f, 0.7f, 0.0f};   // in the hip's frame, +X outward
const Vector3 kFoot{0.9f, -2.3f, 0.0f};  // from the knee
// The tail leaves the back upwards and curls forward over it until the guns point ahead and a
// little down, at the ground some 30 m off.
constexpr float kTailRest[ScorpionModel::kTailSegments] = {-25.0f, 30.0f, 30.0f, 30.0f, 37.0f};

struct Parts {
    // Held by reference, so a Parts is for use during one build only.
    Scene& scene;
    std::shared_ptr<Material> plate, trim, joint, glow;

    GameObject* Add(const char* name, PrimitiveType type, Transform* parent, Vector3 at, Vector3 scale,
                    const std::shared_ptr<Material>& material) {
        return PrimitiveShape::Make(scene, parent, name, type, at, scale, material);
    }
    // An empty joint with no scale of its own. Shapes hang on it as leaves, so that their
    // stretched scales do not distort the joints further down.
    Transform* Pivot(const std::string& name, Transform* parent, Vector3 at) {
        GameObject* o = scene.CreateObject(name, parent);
        o->transform()->SetLocalPosition(at);
        return o->transform();
    }
    // A box from `from` to `to` in the parent's frame: the limbs' segments.
    void Strut(const char* name, Transform* parent, Vector3 from, Vector3 to, float thickness,
               const std::shared_ptr<Material>& material) {
        // The cube is stretched along its X axis, centred halfway and turned so that X lies along
        // the limb. The two ends must differ, as a zero length has no direction to normalize.
        const Vector3 d = to - from;
        GameObject* o = Add(name, PrimitiveType::Cube, parent, (from + to) * 0.5f,
                            {glm::length(d), thickness, thickness}, material);
        o->transform()->SetLocalRotation(Mathf::FromToRotation(Vec3::right, glm::normalize(d)));
    }

    void Leg(Transform* root, int side, int i) {
        // Left and right legs are built alike, reaching along +X; Apply's yaw is what turns the
        // left ones outward. The name, such as "LegR2", is how Apply finds the hip.
        const std::string name = std::string(side < 0 ? "LegL" : "LegR") + std::to_string(i);
        Transform* hip = Pivot(name, root, {side * kHipX, kHipY, kLegZ[i]});
        Add("Hip", PrimitiveType::Sphere, hip, Vec3::zero, Vector3(0.42f), trim);
        Strut("Femur", hip, Vec3::zero, kKnee, 0.38f, plate);
        Transform* knee = Pivot("Knee", hip, kKnee);
        Add("Joint", PrimitiveType::Sphere, knee, Vec3::zero, Vector3(0.36f), trim);
        // Stops at nine tenths of the way, leaving the cone to form the end of the foot.
        Strut("Tibia", knee, Vec3::zero, kFoot * 0.9f, 0.3f, joint);
        GameObject* tip = Add("Tip", PrimitiveType::Cone, knee, kFoot * 0.95f, {0.2f, 0.35f, 0.2f}, trim);
        tip->transform()->SetLocalRotation(Mathf::FromToRotation(Vec3::up, -glm::normalize(kFoot)));
    }

    void Claw(Transform* root, int side) {
        // `side` is -1 or 1 and mirrors the x offsets. The finger pivots sit at the base of the
        // blades, so that turning one opens the claw like a hinge.
        Transform* claw = Pivot(side < 0 ? "ClawL" : "ClawR", root, {side * 0.85f, 1.45f, 2.2f});
        Add("Shoulder", PrimitiveType::Sphere, claw, Vec3::zero, Vector3(0.45f), trim);
        Strut("Arm", claw, Vec3::zero, {side * 0.55f, 0.15f, 1.3f}, 0.34f, plate);
        Transform* hand = Pivot("Hand", claw, {side * 0.55f, 0.15f, 1.3f});
        Add("Palm", PrimitiveType::Sphere, hand, {0, 0, 0.35f}, {0.7f, 0.5f, 0.9f}, plate);
        Transform* upper = Pivot("FingerOuter", hand, {side * 0.12f, 0, 0.7f});
        Add("Blade", PrimitiveType::Cube, upper, {0, 0, 0.45f}, {0.16f, 0.3f, 0.9f}, trim);
        Transform* lower = Pivot("FingerInner", hand, {-side * 0.12f, 0, 0.7f});
        Add("Blade", PrimitiveType::Cube, lower, {0, 0, 0.4f}, {0.14f, 0.26f, 0.8f}, trim);
    }

    void Tail(Transform* root) {
        // `at` moves down the chain: each segment is a child of the one before, so the bends add
        // up towards the tip.
        Transform* at = Pivot("Tail", root, {0, 2.05f, -3.75f});
        for (int i = 0; i < ScorpionModel::kTailSegments; ++i) {
            at = Pivot("T" + std::to_string(i), at,
                       i == 0 ? Vec3::zero : Vector3(0, ScorpionModel::kTailLength, 0));
            // Tapers from 0.85 at the root to 0.49 at the fifth segment. The shapes are 15 percent
            // longer than the joint spacing, so that they overlap and hide the gaps when the tail
            // bends.
            const float w = 0.85f - 0.09f * static_cast<float>(i);
            Add("Segment", PrimitiveType::Sphere, at, {0, ScorpionModel::kTailLength * 0.5f, 0},
                {w, ScorpionModel::kTailLength * 1.15f, w}, i % 2 ? plate : trim);
        }
        // The gun head: its +Y runs on along the tail, so at rest the barrels point ahead.
        Transform* gun = Pivot("Gun", at, {0, ScorpionModel::kTailLength, 0});
        Add("Housing", PrimitiveType::Cube, gun, {0, 0.25f, 0}, {1.1f, 0.8f, 0.6f}, plate);
        for (int s = -1; s <= 1; s += 2) {
            Add("Barrel", PrimitiveType::Cylinder, gun, {s * 0.32f, 0.85f, 0}, {0.2f, 0.45f, 0.2f}, joint);
            Add("Bore", PrimitiveType::Cylinder, gun, {s * 0.32f, 1.3f, 0}, {0.24f, 0.04f, 0.24f}, glow);
        }
        GameObject* sting =
            Add("Stinger", PrimitiveType::Cone, gun, {0, 0.3f, 0.55f}, {0.3f, 0.6f, 0.3f}, glow);
        // Points the cone along the gun's +Z, which at rest faces nearly straight down.
        sting->transform()->SetLocalRotation(Mathf::Euler(90, 0, 0));
        Transform* muzzle = Pivot(ScorpionModel::kMuzzle, gun, {0, 1.4f, 0});
        // Turns the muzzle's +Z onto the gun's +Y, so that forward for a shot is the way the
        // barrels point.
        muzzle->SetLocalRotation(Mathf::Euler(-90, 0, 0));
    }
};

// Out of range falls back to 0, not to the nearest skin: both -1 and 99 give 0.
int Clamp(int skin) {
    return skin >= 0 && skin < RobotModel::kSkinCount ? skin : 0;
}

// Turns a pose index back into a joint name: 6 is on the right with i = 2, so "LegR2". The result
// is null if the model has no such joint.
Transform* Leg(Transform& model, int index) {
    const int side = index < ScorpionModel::kLegsPerSide ? -1 : 1;
    const int i = index % ScorpionModel::kLegsPerSide;
    return model.Find(std::string(side < 0 ? "LegL" : "LegR") + std::to_string(i));
}

}  // namespace

// Starts the tail in its curl, while the other values start at 0. The pitches add up along the
// chain to -25, 5, 35, 65 and 102 degrees from upright, which leaves the guns 12 degrees below
// level.
ScorpionModel::Pose::Pose() {
    for (int i = 0; i < kTailSegments; ++i)
        tail[static_cast<size_t>(i)] = kTailRest[i];
}

float ScorpionModel::HipHeight() {
    return kHipY;
}

GameObject* ScorpionModel::Build(Scene& scene, int skin, Transform* parent) {
    skin = Clamp(skin);
    const RobotModel::Skin& s = RobotModel::SkinOf(skin);
    // Unlit, so eyes, gun bores and stinger show the full visor colour in shadow too. They share
    // this one material.
    auto glow = Material::Create(s.visor);
    glow->unlit = true;
    Parts p{scene, RobotModel::PlateMaterial(skin), RobotModel::TrimMaterial(skin),
            Material::Create(Color(0.16f, 0.17f, 0.19f, 1.0f)), glow};
    // Apply looks for this name.
    GameObject* model = scene.CreateObject("Model", parent);
    // Everything above the legs hangs from the body pivot, so a pose can lift and tip it.
    Transform* body = p.Pivot("Torso", model->transform(), Vec3::zero);
    // The thorax carries the skin's plates in slot 0, as the robot's body does.
    p.Add("Body", PrimitiveType::Sphere, body, {0, 1.75f, 0.35f}, {2.9f, 1.55f, 3.4f}, p.plate);
    p.Add("Ridge", PrimitiveType::Cube, body, {0, 2.45f, 0.3f}, {0.5f, 0.3f, 2.4f}, p.trim);
    Transform* head = p.Pivot("Head", body, {0, 1.6f, 1.95f});
    p.Add("Face", PrimitiveType::Sphere, head, {0, 0, 0.35f}, {1.8f, 0.95f, 1.3f}, p.plate);
    for (int side = -1; side <= 1; side += 2) {
        p.Add("Eye", PrimitiveType::Sphere, head, {side * 0.32f, 0.35f, 0.85f}, Vector3(0.26f), p.glow);
        p.Add("Mandible", PrimitiveType::Cube, head, {side * 0.3f, -0.3f, 0.95f}, {0.18f, 0.18f, 0.5f},
              p.trim);
    }
    // The abdomen: three segments that shrink and climb 0.1 each towards the back. The tail's root
    // lies inside the last one.
    const float segZ[] = {-1.3f, -2.35f, -3.3f};
    const Vector3 segScale[] = {{2.6f, 1.4f, 1.6f}, {2.2f, 1.25f, 1.4f}, {1.8f, 1.1f, 1.2f}};
    for (int i = 0; i < 3; ++i) {
        p.Add("Segment", PrimitiveType::Sphere, body, {0, 1.75f + 0.1f * i, segZ[i]}, segScale[i], p.plate);
        p.Add("Band", PrimitiveType::Cube, body, {0, 2.35f + 0.1f * i, segZ[i]},
              {segScale[i].x * 0.55f, 0.22f, 0.3f}, p.trim);
    }
    p.Tail(body);
    p.Claw(body, -1);
    p.Claw(body, 1);
    for (int side = -1; side <= 1; side += 2)
        for (int i = 0; i < kLegsPerSide; ++i)
            p.Leg(model->transform(), side, i);
    // Where the thrown ball leaves: ahead of the claws and clear of the head volume.
    p.Pivot(kBallPoint, body, {0, 2.0f, 4.8f});
    // Needed for a proper stance: as built, the tail stands straight up and the left legs reach
    // inward through the body.
    Apply(*model->transform(), Pose());
    return model;
}

// Takes the model itself or its parent, and does nothing if there is no model. A joint that is not
// found is skipped.
void ScorpionModel::Apply(Transform& root, const Pose& pose) {
    Transform* model = root.gameObject()->name() == "Model" ? &root : root.Find("Model");
    if (!model) return;
    if (Transform* body = model->Find("Torso")) {
        body->SetLocalPosition({0, pose.bodyHeight, 0});
        body->SetLocalRotation(Mathf::Euler(pose.bodyPitch, 0, 0));
        Transform* t = body->Find("Tail");
        // Follows the nested segments down; a missing one turns `t` null and ends the loop.
        for (int i = 0; t && i < kTailSegments; ++i) {
            t = t->Find("T" + std::to_string(i));
            if (t) t->SetLocalRotation(Mathf::Euler(pose.tail[static_cast<size_t>(i)], 0, 0));
        }
        for (int side = -1; side <= 1; side += 2) {
            Transform* claw = body->Find(side < 0 ? "ClawL" : "ClawR");
            if (!claw) continue;
            // Reach lifts the claw and turns it inward: 60 degrees gives 18 up and 12 towards the
            // middle.
            claw->SetLocalRotation(Mathf::Euler(-pose.clawReach * 0.3f, -side * pose.clawReach * 0.2f, 0));
            // The fingers stand 8 degrees open each way even at clawOpen 0; at 35 they part by 43
            // each.
            if (Transform* f = claw->Find("Hand/FingerOuter"))
                f->SetLocalRotation(Mathf::Euler(0, side * (8.0f + pose.clawOpen), 0));
            if (Transform* f = claw->Find("Hand/FingerInner"))
                f->SetLocalRotation(Mathf::Euler(0, -side * (8.0f + pose.clawOpen), 0));
        }
    }
    for (int index = 0; index < 2 * kLegsPerSide; ++index) {
        Transform* hip = Leg(*model, index);
        if (!hip) continue;
        const int side = index < kLegsPerSide ? -1 : 1;
        const float forward = kLegSplay[index % kLegsPerSide] + pose.legSwing[static_cast<size_t>(index)];
        // +X of the hip points out of the body; a yaw of -a swings a right leg forward by a.
        const float yaw = side > 0 ? -forward : 180.0f + forward;
        // Legs are not under the torso, so the body's rise has to be added to the hips here. For
        // the left front leg at rest, forward is 38 and yaw 218, which aims +X out to the left and
        // ahead.
        hip->SetLocalPosition({side * kHipX, kHipY + pose.bodyHeight, kLegZ[index % kLegsPerSide]});
        hip->SetLocalRotation(Mathf::Euler(0, yaw, pose.legLift[static_cast<size_t>(index)]));
    }
}

}  // namespace titan
