/*
 * Measures the object core: whole engine frames over 10,000 components, object churn, handle
 * copies, and look-ups by tag and by type. The benchmarks build their own Engine, and most fill
 * its active scene through Populate before the timed loop starts. The frame benchmarks differ only
 * in what the components have outstanding: nothing, a sleeping sequence or a delayed call.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/ClassBinder.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace titan {
namespace {

class Spinner : public Component {
    TITAN_COMPONENT(Spinner, Component)
public:
    // Invoke finds the method by this string, so the name must match the one the pending-invokes
    // benchmark passes.
    static void Bind(ClassBinder<Spinner>& b) { b.Op("Tick", &Spinner::Tick); }
    float angle = 0.0f;
    int ticks = 0;
    void Update() override { angle += 1.0f; }
    void Tick() { ++ticks; }
    // A million seconds is about 60 million frames at 1/60 s, so the wait does not end while it is
    // measured.
    Sequence Sleep() { co_await Wait(1e6f); }
};
TITAN_DEFINE_COMPONENT(Spinner)

class Tag2 : public Component {
    TITAN_COMPONENT(Tag2, Component)
};
TITAN_DEFINE_COMPONENT(Tag2)

class Tag3 : public Component {
    TITAN_COMPONENT(Tag3, Component)
};
TITAN_DEFINE_COMPONENT(Tag3)

struct Quiet {
    // Declared ahead of the engine in each benchmark, so the echo is already off when the engine
    // is constructed. There is no destructor to turn it back on.
    Quiet() { Log::SetEcho(false); }
};

void Populate(Engine& engine, int count) {
    Scene& scene = engine.scenes().active();
    for (int i = 0; i < count; ++i) {
        GameObject* o = scene.CreateObject(std::string("o").append(std::to_string(i)));
        // One object in ten is an enemy: a count of 100 gives 10, at i = 0, 10, up to 90.
        o->SetTag(i % 10 == 0 ? "Enemy" : "Untagged");
        o->AddComponent<Spinner>();
    }
}

void BM_CoreFrame10kUpdates(benchmark::State& state) {
    Quiet quiet;
    Engine engine;
    Populate(engine, 10000);
    // One untimed frame first, so work done only on a component's first frame stays out of the
    // result.
    engine.Frame(1.0f / 60.0f);
    for (auto _ : state)
        engine.Frame(1.0f / 60.0f);
}
BENCHMARK(BM_CoreFrame10kUpdates)->Unit(benchmark::kMicrosecond);

void BM_CoreCreateDestroy10kObjects(benchmark::State& state) {
    Quiet quiet;
    Engine engine;
    Scene& scene = engine.scenes().active();
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            GameObject* o = scene.CreateObject("o");
            o->AddComponent<Spinner>();
            o->AddComponent<Tag2>();
            o->AddComponent<Tag3>();
            Object::Destroy(o);
        }
        // The frame is inside the timed loop, so an iteration covers creating, destroying and
        // whatever the engine does about 10,000 destroyed objects at the frame's end.
        engine.Frame(1.0f / 60.0f);
    }
}
BENCHMARK(BM_CoreCreateDestroy10kObjects)->Unit(benchmark::kMillisecond);

// Handles are copied into every component that tracks another object, and read every frame.
void BM_CoreRefCopyAndRead10k(benchmark::State& state) {
    Quiet quiet;
    Engine engine;
    Populate(engine, 100);
    std::vector<Ref<GameObject>> source;
    for (GameObject* o : engine.scenes().active().GetRootGameObjects())
        source.emplace_back(o);
    // Sized once before timing, so the loop assigns over existing handles and never grows the
    // vector. The first pass replaces empty handles, later ones live handles.
    std::vector<Ref<GameObject>> copies(10000);
    for (auto _ : state) {
        for (size_t i = 0; i < copies.size(); ++i)
            copies[i] = source[i % source.size()];
        int live = 0;
        // Counting the live handles gives the reads a result, which DoNotOptimize then keeps from
        // being dropped.
        for (const auto& ref : copies)
            live += ref.get() != nullptr;
        benchmark::DoNotOptimize(live);
    }
}
BENCHMARK(BM_CoreRefCopyAndRead10k)->Unit(benchmark::kMicrosecond);

void BM_CoreFrame10kWaitingSequences(benchmark::State& state) {
    Quiet quiet;
    Engine engine;
    Populate(engine, 10000);
    for (Spinner* s : Objects::FindObjectsOfType<Spinner>())
        s->StartSequence(s->Sleep());
    for (auto _ : state)
        engine.Frame(1.0f / 60.0f);
}
BENCHMARK(BM_CoreFrame10kWaitingSequences)->Unit(benchmark::kMicrosecond);

void BM_CoreFrame10kPendingInvokes(benchmark::State& state) {
    Quiet quiet;
    Engine engine;
    Populate(engine, 10000);
    for (Spinner* s : Objects::FindObjectsOfType<Spinner>())
        s->Invoke("Tick", 1e6f);
    for (auto _ : state)
        engine.Frame(1.0f / 60.0f);
}
BENCHMARK(BM_CoreFrame10kPendingInvokes)->Unit(benchmark::kMicrosecond);

// Look-ups must not grow with the scene: run at 100 and 10,000 objects.
void BM_CoreFindWithTag(benchmark::State& state) {
    Quiet quiet;
    Engine engine;
    Populate(engine, static_cast<int>(state.range(0)));
    // Populate hands out only Enemy and Untagged, so this object, created last, is the one match
    // among them.
    GameObject* player = engine.scenes().active().CreateObject("player");
    player->SetTag("Player");
    for (auto _ : state)
        benchmark::DoNotOptimize(GameObject::FindWithTag("Player"));
}
BENCHMARK(BM_CoreFindWithTag)->Arg(100)->Arg(10000);

void BM_CoreFindObjectOfType(benchmark::State& state) {
    Quiet quiet;
    Engine engine;
    Populate(engine, static_cast<int>(state.range(0)));
    // The only Tag2 in the scene, added after all the Spinners.
    engine.scenes().active().CreateObject("manager")->AddComponent<Tag2>();
    for (auto _ : state)
        benchmark::DoNotOptimize(Objects::FindObjectOfType<Tag2>());
}
BENCHMARK(BM_CoreFindObjectOfType)->Arg(100)->Arg(10000);

}  // namespace
}  // namespace titan
