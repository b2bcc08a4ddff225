/*
 * Times whole engine frames with the player robot, input and physics in a small yard, driven by
 * scripted input instead of a device. Forward and fire are set once before the loop, while
 * steering and look are fed in before every frame.
 */
#include <benchmark/benchmark.h>

#include "content/player/PlayerRobotTemplate.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "kits/shooter/Gun.h"

namespace titan {
namespace {

// One headless frame of the player robot walking (and firing) round a yard of box buildings.
void BM_RobotWalkingFrame(benchmark::State& state) {
    Engine engine;
    InputSystem input;
    PhysicsSystem physics;
    engine.AddSystem(input);
    engine.AddSystem(physics);
    Scene& scene = engine.scenes().active();
    GameObject* ground = scene.CreateObject("Ground");
    // The slab is 1 m thick, so a centre at -0.5 puts its top at y = 0.
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({400, 1, 400});
    for (int i = 0; i < 16; ++i) {
        GameObject* b = scene.CreateObject("Building");
        // Columns and rows stand at -60, -20, 20 and 60; i = 6 gives x = 20, z = -20.
        b->transform()->SetPosition({-60.0f + 40.0f * (i % 4), 10, -60.0f + 40.0f * (i / 4)});
        b->AddComponent<BoxCollider>()->SetSize({16, 20, 16});
    }
    PlayerRobotTemplate::Spawn(scene, {20, 0, 20}, kIdentityRotation, 0);
    // Input is reached through static calls, so it is reset before and after to keep held controls
    // from reaching another benchmark.
    Input::Reset();
    Input::SetAxis("Vertical", 1.0f);
    Input::SetButton("Fire", true);
    int frame = 0;
    for (auto _ : state) {
        // Steering swaps sides every 120 frames: 0 to 119 go right, 120 to 239 left.
        Input::SetAxis("Horizontal", (frame++ / 120) % 2 == 0 ? 0.6f : -0.6f);
        Input::AddLook({2.0f, 0.0f});
        engine.Frame(Engine::kHeadlessFrame);
    }
    Input::Reset();
}
BENCHMARK(BM_RobotWalkingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace titan
