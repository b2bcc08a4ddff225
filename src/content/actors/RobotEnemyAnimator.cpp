/*
 * Poses a walking, shooting robot by code: Stride turns the legs, knees, hips and arms from a
 * phase, an aim amount and a collapse amount. Build wraps it in three states, Walk with both
 * amounts at 0, WalkShoot with aim at 1 and Dead with collapse following the phase, and links them
 * with transitions. Controller builds this once and shares it.
 */
#include "content/actors/RobotEnemyAnimator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"

namespace titan {
namespace {

constexpr float kTau = 6.2831853f;

// A part the model lacks is passed over, which lets a two-legged robot go through the four-leg
// loop in Stride.
void Turn(Transform& root, const char* path, float pitch, float yaw = 0.0f, float roll = 0.0f) {
    if (Transform* t = root.Find(path)) t->SetLocalRotation(Mathf::Euler(pitch, yaw, roll));
}

// Legs 0 and 1 step in turn; a four-legged walker moves its diagonals together.
void Stride(Transform& root, float phase, float aim, float collapse) {
    static const char* const kLegs[4] = {"Model/Leg0", "Model/Leg1", "Model/Leg2", "Model/Leg3"};
    static const char* const kKnees[4] = {"Model/Leg0/Upper/Knee", "Model/Leg1/Upper/Knee",
                                          "Model/Leg2/Upper/Knee", "Model/Leg3/Upper/Knee"};
    // Shifts in whole cycles. With no collapse, at phase 0 the knees of legs 0 and 3 are bent by
    // 28 degrees while those of 1 and 2 are straight; half a cycle later they swap.
    static const float kOffset[4] = {0.0f, 0.5f, 0.5f, 0.0f};
    const float still = 1.0f - collapse;
    for (int i = 0; i < 4; ++i) {
        const float a = (phase + kOffset[i]) * kTau;
        // Forward while the foot is up: the knee bends on the swing and straightens to land.
        const float swing = -std::sin(a) * 18.0f * still;
        const float lift = std::max(0.0f, std::cos(a)) * 28.0f * still;
        Turn(root, kLegs[i], swing - collapse * 30.0f);
        Turn(root, kKnees[i], lift + collapse * 60.0f);
    }
    const float s = std::sin(phase * kTau);
    Turn(root, "Model/Hips", collapse * 35.0f, s * 4.0f * still, s * 2.5f * still);
    // Guns raised: the arms point ahead with a small kick; walking: they swing.
    const float kick = aim * std::max(0.0f, std::sin(phase * kTau * 2.0f)) * 4.0f;
    const float swingArm = s * 14.0f * (1.0f - aim);
    // With no collapse, aim 1 leaves -88 degrees plus the kick, and aim 0 leaves a swing of up to
    // 14 degrees, opposite on the two arms.
    Turn(root, "Model/Hips/ArmL", -88.0f * aim + swingArm + kick + collapse * 40.0f, 0.0f, -6.0f);
    Turn(root, "Model/Hips/ArmR", -88.0f * aim - swingArm + kick + collapse * 40.0f, 0.0f, 6.0f);
}

AnimatorState State(std::string name, bool loop, std::function<void(Transform&, float)> pose) {
    AnimatorState s;
    s.name = std::move(name);
    s.length = RobotEnemyAnimator::kCycle;
    s.loop = loop;
    s.pose = std::move(pose);
    return s;
}

std::shared_ptr<AnimatorController> Build() {
    auto c = std::make_shared<AnimatorController>();
    c->Bool("Shoot").Trigger("Dead");
    c->AddState(State("Walk", true, [](Transform& root, float p) { Stride(root, p, 0.0f, 0.0f); }));
    AnimatorState shoot =
        State("WalkShoot", true, [](Transform& root, float p) { Stride(root, p, 1.0f, 0.0f); });
    // Spread evenly from phase 0, with the last one step short of 1 so that it does not double the
    // first when the state loops.
    for (int i = 0; i < RobotEnemyAnimator::kSpinEvents; ++i)
        shoot.events.push_back({static_cast<float>(i) / static_cast<float>(RobotEnemyAnimator::kSpinEvents),
                                "soundPlay",
                                {},
                                true});
    c->AddState(std::move(shoot));
    // The phase goes in as the collapse while the stride is held at 0. At 0.6, where Explode is
    // set, the hips have tipped 21 of their 35 degrees.
    AnimatorState dead = State("Dead", false, [](Transform& root, float p) { Stride(root, 0.0f, 0.0f, p); });
    dead.events.push_back({0.0f, "StopMovement", {}, true});
    dead.events.push_back({0.6f, "Explode", {}, true});
    c->AddState(std::move(dead));

    using M = AnimatorConditionMode;
    // No source state is named, so death is not tied to Walk or WalkShoot. No transition leads out
    // of Dead.
    c->AddTransition({"", "Dead", {{M::If, "Dead", 0.0f}}, false, 1.0f, 0.1f});
    c->AddTransition({"Walk", "WalkShoot", {{M::If, "Shoot", 0.0f}}, false, 1.0f, 0.25f});
    c->AddTransition({"WalkShoot", "Walk", {{M::IfNot, "Shoot", 0.0f}}, false, 1.0f, 0.3f});
    return c;
}

}  // namespace

std::shared_ptr<const AnimatorController> RobotEnemyAnimator::Controller() {
    // Built on the first call. The poses keep no state of their own and write to the root they are
    // given, so robots can share one controller.
    static const std::shared_ptr<const AnimatorController> controller = Build();
    return controller;
}

}  // namespace titan
