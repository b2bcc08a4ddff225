/*
 * Times one animation step for 200 soldiers that share a single two-state controller. Setup builds
 * the controller, then gives each soldier two leg children and an Animator; the timed loop
 * advances them directly by a sixtieth of a second, without running an engine frame. Now and then
 * one soldier is triggered to shoot, so transitions are part of the measured work.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace titan {
namespace {

void BM_AnimAdvance200(benchmark::State& state) {
    Log::SetEcho(false);
    auto engine = std::make_unique<Engine>();
    Scene& scene = engine->scenes().active();
    auto c = std::make_shared<AnimatorController>();
    c->Float("Speed").Trigger("Fire");
    AnimatorState walk;
    walk.name = "Walk";
    walk.pose = [](Transform& root, float phase) {
        root.GetChild(0)->SetLocalRotation(glm::angleAxis(phase * 6.28f, Vec3::right));
        root.GetChild(1)->SetLocalRotation(glm::angleAxis(-phase * 6.28f, Vec3::right));
    };
    walk.rootVelocity = [](float) { return Vector3(0, 0, 1.5f); };
    walk.events = {{.time = 0.25f, .function = "Footstep"}, {.time = 0.75f, .function = "Footstep"}};
    c->AddState(walk);
    // A copy of walk, so it keeps the pose, root velocity and footstep events; only the name and
    // looping differ.
    AnimatorState shoot = walk;
    shoot.name = "Shoot";
    shoot.loop = false;
    c->AddState(shoot);
    c->AddTransition({.to = "Shoot", .conditions = {{AnimatorConditionMode::If, "Fire"}}});
    c->AddTransition({.from = "Shoot", .to = "Walk", .hasExitTime = true, .exitTime = 1.0f});

    std::vector<Animator*> animators;
    for (int i = 0; i < 200; ++i) {
        GameObject* o = scene.CreateObject("soldier");
        // The pose reads children 0 and 1, so both legs must exist before the first Advance.
        scene.CreateObject("legL", o->transform());
        scene.CreateObject("legR", o->transform());
        auto* a = o->AddComponent<Animator>();
        a->SetController(c);
        a->applyRootMotion = true;
        animators.push_back(a);
    }
    int frame = 0;
    for (auto _ : state) {
        // Every 30th frame one soldier fires: frame 30 picks index 30, frame 210 picks 210 % 200 =
        // 10.
        if (++frame % 30 == 0) animators[static_cast<size_t>(frame) % animators.size()]->SetTrigger("Fire");
        for (Animator* a : animators)
            a->Advance(1.0f / 60.0f);
    }
}
BENCHMARK(BM_AnimAdvance200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace titan
