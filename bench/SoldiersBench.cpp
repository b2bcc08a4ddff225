#include <benchmark/benchmark.h>

#include "actors/Enemy_Controller.h"
#include "content/actors/SoldierLevels.h"
#include "content/actors/SoldierPlacement.h"
#include "content/player/PlayerRobotTemplate.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTemplates.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"

namespace titan {
namespace {

// One headless frame of a Career level's soldiers, every one alerted, closing in and firing at the
// robot, in a yard of blocks with a navigation mesh: game logic, physics and navigation together.
// `count` > 0 replaces the level's head count (two riflemen to each gunner), to see how the cost
// grows with the crowd.
void SoldiersFrame(benchmark::State& state, int level, int count) {
    Random::InitState(1);
    Engine engine;
    InputSystem input;
    PhysicsSystem physics;
    engine.AddSystem(input);
    engine.AddSystem(physics);
    Scene& scene = engine.scenes().active();
    NavGeometry nav;
    nav.AddBox({0, -0.5f, 0}, {200, 1, 200});
    GameObject* ground = scene.CreateObject("Ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({200, 1, 200});
    for (int i = 0; i < 16; ++i) {
        const Vector3 at{-60.0f + 40.0f * static_cast<float>(i % 4), 10,
                         -60.0f + 40.0f * static_cast<float>(i / 4)};
        GameObject* b = scene.CreateObject("Building");
        b->transform()->SetPosition(at);
        b->AddComponent<BoxCollider>()->SetSize({12, 20, 12});
        nav.AddBox(at, {12, 20, 12}, kIdentityRotation, NavGeometry::kNotWalkable);
    }
    scene.Extension<NavMeshWorld>().Build(nav);
    const Vector3 center{0, 0, 0};
    PlayerRobotTemplate::Spawn(scene, center, kIdentityRotation, 0);
    SoldierLevels::Loaded table = SoldierLevels::LoadGame();
    if (!table.table) {
        state.SkipWithError(table.error.c_str());
        return;
    }
    if (count > 0)
        for (SoldierLevels::Band& band : table.table->bands)
            if (band.firstLevel <= level && level <= band.lastLevel) {
                band.gunner = count / 3;
                band.rifleman = count - band.gunner;
            }
    const auto soldiers = SoldierPlacement::Place(scene, level, {center}, *table.table);
    Input::Reset();
    engine.RunFrames(2);
    for (GameObject* s : soldiers)
        if (auto* c = s->GetComponent<Enemy_Controller>(); c && !c->Alert) {
            c->Alert = true;
            c->Alert_Enemy();
        }
    engine.RunFrames(60 * 8);  // past the first tick: everyone has closed in and is firing
    for (auto _ : state)
        engine.Frame(Engine::kHeadlessFrame);
    state.counters["soldiers"] = static_cast<double>(soldiers.size());
    Input::Reset();
    ObjectTemplates::Clear();
}
void BM_SoldiersAlertedFrame(benchmark::State& state) {
    SoldiersFrame(state, static_cast<int>(state.range(0)), 0);
}
BENCHMARK(BM_SoldiersAlertedFrame)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
// The same yard with 6 to 40 soldiers: the cost per soldier should stay flat.
void BM_SoldiersYardFrame(benchmark::State& state) {
    SoldiersFrame(state, 100, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_SoldiersYardFrame)->Arg(6)->Arg(12)->Arg(18)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace titan
