#include <benchmark/benchmark.h>

#include <cmath>

#include "actors/EnemyFireGrounded.h"
#include "content/actors/RobotEnemyTemplates.h"
#include "content/player/PlayerRobotTemplate.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/ObjectTemplates.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "play/GameManager.h"

namespace titan {
namespace {

// One headless frame of a wave of robot enemies, every one in reach of the robot and firing its
// volleys, walking in on their controllers among blocks: robot rules, their poses, the missiles
// in flight and physics together. The kinds cycle 1 to 10, as the later waves mix them.
void BM_RobotsFiringFrame(benchmark::State& state) {
    Random::InitState(1);
    Engine engine;
    InputSystem input;
    PhysicsSystem physics;
    engine.AddSystem(input);
    engine.AddSystem(physics);
    Scene& scene = engine.scenes().active();
    GameObject* ground = scene.CreateObject("Ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({300, 1, 300});
    for (int i = 0; i < 16; ++i) {
        const Vector3 at{-90.0f + 60.0f * static_cast<float>(i % 4), 10,
                         -90.0f + 60.0f * static_cast<float>(i / 4)};
        GameObject* b = scene.CreateObject("Building");
        b->transform()->SetPosition(at);
        b->AddComponent<BoxCollider>()->SetSize({14, 20, 14});
    }
    RobotEnemyTemplates::Register();
    GameObject* robot = PlayerRobotTemplate::Spawn(scene, {0, 0, 0}, kIdentityRotation, 0);
    GameObject* level = scene.CreateObject("Level");
    level->AddComponent<AudioSource>()->playOnAwake = false;
    auto* gm = level->AddComponent<GameManager>();
    gm->activePlayer = Ref<GameObject>(robot);
    gm->playerHealth = 1.0e9f;  // the robot must stand the whole run

    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        const float angle = 360.0f * static_cast<float>(i) / static_cast<float>(count);
        const Quaternion facing = Mathf::Euler(0, angle + 180.0f, 0);
        const float radius = 26.0f + 6.0f * static_cast<float>(i % 3);
        GameObject* o = scene.Instantiate(RobotEnemyTemplates::NameOf(1 + i % 10),
                                          facing * Vector3(0, 0, -radius), facing);
        if (auto* c = o ? o->GetComponent<EnemyFireGrounded>() : nullptr) c->maxRange = 80.0f * 80.0f;
    }
    Input::Reset();
    engine.RunFrames(60 * 4);  // volleys in the air from every robot
    for (auto _ : state)
        engine.Frame(Engine::kHeadlessFrame);
    int firing = 0;
    for (GameObject* o : scene.GetRootGameObjects())
        if (auto* c = o->GetComponent<EnemyFireGrounded>(); c && c->isInRange) ++firing;
    state.counters["robots"] = static_cast<double>(count);
    state.counters["firing"] = static_cast<double>(firing);
    Input::Reset();
    ObjectTemplates::Clear();
}
BENCHMARK(BM_RobotsFiringFrame)->Arg(8)->Arg(16)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace titan
