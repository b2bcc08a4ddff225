/*
 * Times navigation over a synthetic city: building its mesh from scratch, loading it again from
 * the builder's cache, and moving a crowd of 100 agents across it. All three use the same geometry
 * from City, so the first two results can be compared directly. The crowd benchmark updates the
 * navigation world itself and runs no engine frames.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshWorld.h"

namespace titan {
namespace {

// 400 m x 400 m: a 10 x 10 grid of 30 m blocks of box buildings, 10 m roads between them.
NavGeometry City() {
    NavGeometry g;
    g.AddBox({200, -0.5f, 200}, {400, 1, 400});
    for (int bx = 0; bx < 10; ++bx)
        for (int bz = 0; bz < 10; ++bz) {
            // Block 0 spans 5 to 35 and block 1 spans 45 to 75, which leaves the 10 m road between
            // them and a 5 m strip at the city's edge.
            const float x = 5.0f + 40.0f * static_cast<float>(bx), z = 5.0f + 40.0f * static_cast<float>(bz);
            for (int i = 0; i < 2; ++i)
                for (int j = 0; j < 2; ++j)
                    g.AddBox({x + 7.5f + 15.0f * static_cast<float>(i), 10.0f,
                              z + 7.5f + 15.0f * static_cast<float>(j)},
                             {13, 20, 13}, kIdentityRotation, NavGeometry::kNotWalkable);
        }
    return g;
}

void BM_NavBuildCity(benchmark::State& state) {
    const NavGeometry city = City();
    for (auto _ : state) {
        // Without this, every iteration after the first could be answered from the cache. The
        // clearing itself is timed.
        NavMeshBuilder::ClearMemoryCache();
        benchmark::DoNotOptimize(NavMeshBuilder::Build(city, {}));
    }
}
BENCHMARK(BM_NavBuildCity)->Unit(benchmark::kMillisecond);

void BM_NavBuildCityCached(benchmark::State& state) {
    const NavGeometry city = City();
    // Fills the cache before timing, so the first timed iteration is already a repeat.
    NavMeshBuilder::Build(city, {});
    for (auto _ : state) {
        // A second load of the same city: the key is hashed and the mesh loaded into a fresh world.
        NavMeshWorld world;
        benchmark::DoNotOptimize(world.Load(NavMeshBuilder::Build(city, {})));
    }
}
BENCHMARK(BM_NavBuildCityCached)->Unit(benchmark::kMillisecond);

void BM_NavCrowdUpdate100(benchmark::State& state) {
    Log::SetEcho(false);
    auto engine = std::make_unique<Engine>();
    Scene& scene = engine->scenes().active();
    NavMeshWorld& world = scene.Extension<NavMeshWorld>();
    world.Build(City());
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 100; ++i) {
        GameObject* o = scene.CreateObject("walker");
        // Along the roads, heading across town.
        const float along = 10.0f + 3.8f * static_cast<float>(i);
        // Even walkers start on the middle road (195 to 205), odd ones on the edge strip (0 to 5);
        // along runs from 10 to 386.2.
        o->transform()->SetPosition({along, 0, i % 2 ? 2.5f : 202.5f});
        auto* a = o->AddComponent<NavMeshAgent>();
        // The x is mirrored and the z lies on another road: walker 0 goes from (10, 202.5) to
        // (380, 42.5).
        a->SetDestination({390.0f - along, 0, i % 2 ? 362.5f : 42.5f});
        agents.push_back(a);
    }
    // Half a second of untimed updates, so the loop measures agents under way and not their first
    // path requests.
    for (int i = 0; i < 30; ++i)
        world.Update(1.0f / 60.0f);
    for (auto _ : state)
        world.Update(1.0f / 60.0f);
    int moving = 0;
    // Shows how many agents were still on the mesh with a path at the end; a low count means the
    // loop timed idle agents.
    for (NavMeshAgent* a : agents)
        moving += a->isOnNavMesh() && a->hasPath();
    state.counters["moving"] = moving;
}
BENCHMARK(BM_NavCrowdUpdate100)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace titan
