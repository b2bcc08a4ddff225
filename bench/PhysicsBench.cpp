/*
 * Times the physics world directly, without engine frames: stepping a pile of falling boxes, and
 * casting rays and sphere overlaps into a grid of buildings. PhysicsScene owns the engine and the
 * physics system and supplies the boxes. Each benchmark fills a fresh scene, steps the world at
 * least once untimed, then repeats its steps or queries.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace titan {
namespace {

struct PhysicsScene {
    PhysicsScene() {
        // The fixed seed comes before any Range call, so building heights, rays and sphere centres
        // repeat from run to run.
        Random::InitState(1);
        engine = std::make_unique<Engine>();
        engine->AddSystem(system);
    }
    // The engine refers to the system it was given, so it has to go first, while the system is
    // still alive.
    ~PhysicsScene() { engine.reset(); }
    Scene& scene() { return engine->scenes().active(); }
    BoxCollider* AddBox(const Vector3& pos, const Vector3& size) {
        GameObject* o = scene().CreateObject("box");
        o->transform()->SetPosition(pos);
        auto* b = o->AddComponent<BoxCollider>();
        b->SetSize(size);
        return b;
    }
    // A grid of buildings, 45 x 45 blocks of 8 m pitch with varied heights.
    std::vector<Collider*> City(int count) {
        std::vector<Collider*> all;
        // Rounded up so that every box has a cell: 2000 gives 44.7, so 45, with 44 full rows and
        // 20 boxes in the last.
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        for (int i = 0; i < count; ++i) {
            const float h = Random::Range(4.0f, 40.0f);
            all.push_back(AddBox({(i % side) * 8.0f, h * 0.5f, (i / side) * 8.0f}, {5.0f, h, 5.0f}));
        }
        // Ground with a 10 m margin: for side 45 it is centred at 180 and 380 wide, from -10 to
        // 370. It is left out of the returned list, so a caller that merges the list does not
        // merge the ground.
        AddBox({side * 4.0f, -0.5f, side * 4.0f}, {side * 8.0f + 20, 1, side * 8.0f + 20});
        return all;
    }
    PhysicsSystem system;
    std::unique_ptr<Engine> engine;
};

// The peer's scene (../shared/peer/raw-bullet/same_scene_physics.cpp); `skip` steps run untimed
// after settling, so a large skip times the pile once every body sleeps.
void PileStep(benchmark::State& state, int skip) {
    PhysicsScene s;
    for (int i = 0; i < 200; ++i)
        s.AddBox({(i % 20) * 6.0f, 1.0f, (i / 20) * 6.0f}, {2, 2, 2});
    s.AddBox({60, -0.5f, 30}, {200, 1, 200});
    for (int i = 0; i < 500; ++i) {
        // Twenty layers of 25 boxes, 1.5 m apart in height: i = 499 starts at x = 97.5, y = 31.5,
        // z = 15.
        BoxCollider* b =
            s.AddBox({(i % 25) * 4.0f + 1.5f, 3.0f + (i / 25) * 1.5f, (i % 7) * 6.0f + 3}, Vector3(1.0f));
        // Only these 500 boxes get a Rigidbody; the 200 obstacles and the ground have a collider
        // alone.
        b->gameObject()->AddComponent<Rigidbody>();
    }
    PhysicsWorld& world = s.scene().Extension<PhysicsWorld>();
    for (int i = 0; i < 20 + skip; ++i)
        world.Step(0.02f);  // settle into contact
    for (auto _ : state)
        world.Step(0.02f);
    // Counted after the timed loop, so it shows whether the run really timed a moving or a
    // sleeping pile.
    int awake = 0;
    for (Rigidbody* rb : Objects::FindObjectsOfType<Rigidbody>())
        awake += rb->IsSleeping() ? 0 : 1;
    state.counters["awake"] = awake;
}
void BM_PhysicsStep500Dynamic200Static(benchmark::State& state) {
    PileStep(state, 0);
}
void BM_PhysicsStep500Dynamic200StaticAsleep(benchmark::State& state) {
    // 600 extra steps of 0.02 s give the pile 12 more simulated seconds to come to rest.
    PileStep(state, 600);
}
// 200 steps, as the peer times: the pile falls, lands and starts to settle.
BENCHMARK(BM_PhysicsStep500Dynamic200Static)->Iterations(200)->Unit(benchmark::kMillisecond);
// No fixed iteration count here, so the library chooses one.
BENCHMARK(BM_PhysicsStep500Dynamic200StaticAsleep)->Unit(benchmark::kMillisecond);

void RayBatch(benchmark::State& state, bool merged) {
    PhysicsScene s;
    std::vector<Collider*> city = s.City(2000);
    PhysicsWorld& world = s.scene().Extension<PhysicsWorld>();
    // Merging happens before the untimed step and the loop, so only its effect on the rays is
    // measured, not its cost.
    if (merged) world.MergeStatic(city);
    world.Step(0.02f);
    std::vector<std::pair<Vector3, Vector3>> rays;
    for (int i = 0; i < 1000; ++i) {
        // Origins cover 0 to 360, the 45 cells of 8 m. They are drawn ahead of the loop, so every
        // iteration casts the same rays.
        const Vector3 o(Random::Range(0.0f, 360.0f), Random::Range(1.0f, 30.0f), Random::Range(0.0f, 360.0f));
        const float a = Random::Range(0.0f, 6.2831f);
        rays.push_back({o, glm::normalize(Vector3(std::cos(a), Random::Range(-0.3f, 0.1f), std::sin(a)))});
    }
    int hits = 0;
    for (auto _ : state) {
        for (auto& [o, d] : rays) {
            RaycastHit hit;
            hits += world.Raycast(o, d, hit, 100.0f, -1, false);
        }
    }
    benchmark::DoNotOptimize(hits);
    // hits adds up over all iterations, so it is divided back to one batch: 2100 hits in 3
    // iterations report 700. Comparing this counter between the two variants shows whether merging
    // changed what the rays meet.
    state.counters["hits/batch"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
void BM_Physics1000RaysCity2000Boxes(benchmark::State& state) {
    RayBatch(state, false);
}
void BM_Physics1000RaysCity2000BoxesMerged(benchmark::State& state) {
    RayBatch(state, true);
}
BENCHMARK(BM_Physics1000RaysCity2000Boxes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Physics1000RaysCity2000BoxesMerged)->Unit(benchmark::kMillisecond);

void BM_Physics500SphereOverlaps(benchmark::State& state) {
    PhysicsScene s;
    s.City(2000);
    PhysicsWorld& world = s.scene().Extension<PhysicsWorld>();
    world.Step(0.02f);
    std::vector<Vector3> centers;
    for (int i = 0; i < 500; ++i)
        centers.emplace_back(Random::Range(0.0f, 360.0f), Random::Range(0.0f, 10.0f),
                             Random::Range(0.0f, 360.0f));
    std::vector<Collider*> out;
    size_t found = 0;
    for (auto _ : state) {
        for (const Vector3& c : centers) {
            // Clearing keeps the vector's capacity, so later queries can reuse its memory, and
            // size() counts this query alone.
            out.clear();
            world.OverlapSphere(c, 5.0f, -1, true, out);
            found += out.size();
        }
    }
    benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_Physics500SphereOverlaps)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace titan
