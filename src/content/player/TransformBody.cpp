/*
 * Builds a switched-off body that carries both models and a glowing sphere at once, and morphs
 * between them from a single number. Build gives it an animator with one non-looping state, whose
 * pose function calls Pose with the playback phase, reversed for the way back to the robot. Pose
 * finds the parts by name under the root, so the names given in Build have to match the strings
 * looked up there.
 */
#include "content/player/TransformBody.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "content/PrimitiveShape.h"
#include "content/RobotModel.h"
#include "content/player/PlayerRobotTemplate.h"
#include "content/player/ScorpionModel.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "play/GameManager.h"

namespace titan {
namespace {

constexpr float kPi = 3.1415926f;
constexpr float kHip = 1.45f * PlayerRobotTemplate::kModelScale;  // the robot model's hip height

// Eased ramp that is 0 up to `from` and 1 past `to`, flat at both ends. Smooth(0.3, 0.9, 0.45) has
// t = 0.25 and returns 0.15625.
float Smooth(float from, float to, float x) {
    const float t = std::clamp((x - from) / (to - from), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

void Scale(Transform* t, float s) {
    if (!t) return;
    // A part shrunk to nothing is switched off rather than drawn as a speck.
    t->gameObject()->SetActive(s > 0.02f);
    t->SetLocalScale(Vector3(std::max(s, 0.02f)));
}

// p runs from the robot (0) to the scorpion (1).
void Pose(Transform& root, float p) {
    const float fold = Smooth(0.0f, 0.6f, p);
    if (Transform* pivot = root.Find("Fold")) {
        // Bent forward at the hips and lowered to the scorpion's back.
        pivot->SetLocalPosition({0, kHip - (kHip - 1.9f) * fold, -0.6f * fold});
        pivot->SetLocalRotation(Mathf::Euler(80.0f * fold, 0, 0));
        // Stays at full size until p = 0.45 and is off by 0.85, while the scorpion grows from 0.3
        // to 0.9, so the two overlap.
        Scale(pivot, PlayerRobotTemplate::kModelScale * (1.0f - Smooth(0.45f, 0.85f, p)));
        if (Transform* robot = pivot->childCount() > 0 ? pivot->GetChild(0) : nullptr) {
            for (const char* arm : {"ArmLeft", "ArmRight"})
                if (Transform* t = robot->Find(arm)) t->SetLocalRotation(Mathf::Euler(-170.0f * fold, 0, 0));
            for (const char* leg : {"LegLeft", "LegRight"})
                if (Transform* t = robot->Find(leg)) t->SetLocalRotation(Mathf::Euler(55.0f * fold, 0, 0));
            if (Transform* head = robot->Find("Head"))
                head->SetLocalRotation(Mathf::Euler(-60.0f * fold, 0, 0));
        }
    }
    const float grow = Smooth(0.3f, 0.9f, p);
    if (Transform* model = root.Find("Model")) {
        // The factor never drops below 0.25, so Scale keeps the model switched on throughout.
        Scale(model, 0.25f + 0.75f * grow);
        // A fresh pose on each call, so scaling the tail in place below does not build up from
        // frame to frame.
        ScorpionModel::Pose pose;
        const float unfold = 1.0f - Smooth(0.4f, 1.0f, p);
        for (size_t i = 0; i < pose.legLift.size(); ++i)
            pose.legLift[i] = 70.0f * unfold;
        for (size_t i = 0; i < pose.tail.size(); ++i)
            pose.tail[i] *= Smooth(0.5f, 1.0f, p);
        pose.clawOpen = 30.0f * unfold;
        ScorpionModel::Apply(*model, pose);
    }
    // The sine is zero at both ends and peaks at p = 0.5, so the sphere swells to 2.2 and is off
    // at the start and the end.
    if (Transform* core = root.Find("Core")) Scale(core, 2.2f * std::sin(p * kPi));
}

}  // namespace

GameObject* TransformBody::Build(Scene& scene, const char* name, int skin, bool toScorpion) {
    GameObject* body = scene.CreateObject(name);
    Transform* t = body->transform();
    GameObject* fold = scene.CreateObject("Fold", t);
    if (GameObject* robot = RobotModel::Build(scene, skin, fold->transform()))
        robot->transform()->SetLocalPosition({0, -1.45f, 0});  // model units: the hips sit on the pivot
    ScorpionModel::Build(scene, skin, t);
    auto glow = Material::Create(RobotModel::SkinOf(skin).visor);
    glow->unlit = true;
    glow->SetFloat("_Fade", 0.55f);
    PrimitiveShape::Make(scene, t, "Core", PrimitiveType::Sphere, {0, 2.2f, 0}, Vector3(1.0f), glow);

    auto controller = std::make_shared<AnimatorController>();
    AnimatorState state;
    state.name = GameManager::kTransformState;
    state.length = kSeconds;
    state.loop = false;
    state.pose = [toScorpion](Transform& root, float phase) {
        Pose(root, toScorpion ? phase : 1.0f - phase);
    };
    controller->AddState(std::move(state));
    body->AddComponent<Animator>()->SetController(controller);
    // The animator has not advanced yet, so the starting pose is set by hand; otherwise the parts
    // would keep their build pose until it does.
    Pose(*t, toScorpion ? 0.0f : 1.0f);
    body->SetActive(false);
    return body;
}

}  // namespace titan
