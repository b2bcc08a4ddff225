#include <benchmark/benchmark.h>

#include <memory>

#include "content/city/CityBuilder.h"
#include "content/city/CityLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/physics/PhysicsSystem.h"

namespace titan {
namespace {

void BM_CityLayout(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(CityLayout::Generate(CityBuilder::kDefaultSeed));
}
BENCHMARK(BM_CityLayout)->Unit(benchmark::kMillisecond);

// The whole city into a live scene: objects, meshes, textures, colliders and their merge, then the
// navigation mesh, built from scratch (first) or found in the builder's cache (a later load).
void CityAndNavMesh(benchmark::State& state, bool cached) {
    Log::SetEcho(false);
    bool warm = false;
    for (auto _ : state) {
        state.PauseTiming();
        if (!cached) NavMeshBuilder::ClearMemoryCache();
        auto physics = std::make_unique<PhysicsSystem>();
        auto engine = std::make_unique<Engine>();
        engine->AddSystem(*physics);
        if (cached && !warm) {
            // The first load fills the cache; the timed ones find it there.
            CityBuilder::Build(engine->scenes().active());
            CityBuilder::BuildNavMesh(engine->scenes().active());
            warm = true;
            engine = std::make_unique<Engine>();
            engine->AddSystem(*physics);
        }
        state.ResumeTiming();
        CityBuilder::Build(engine->scenes().active());
        benchmark::DoNotOptimize(CityBuilder::BuildNavMesh(engine->scenes().active()));
        state.PauseTiming();
        engine.reset();
        physics.reset();
        state.ResumeTiming();
    }
}

void BM_CityBuildFirst(benchmark::State& state) {
    CityAndNavMesh(state, false);
}
BENCHMARK(BM_CityBuildFirst)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CityBuildCached(benchmark::State& state) {
    CityAndNavMesh(state, true);
}
BENCHMARK(BM_CityBuildCached)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace titan
