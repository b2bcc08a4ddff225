/*
 * Times three engine services without opening a window: mixing audio voices, feeding button input
 * and advancing tweens. Setup stays outside the timed loops, except for refilling the voice list.
 * Input and tweens live in global state, so their benchmarks reset it before they return.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/services/Tweens.h"

namespace titan {
namespace {

// One device buffer (1024 stereo frames at 48 kHz, about 21 ms of sound) with 32 voices at
// 44.1 kHz, so every voice resamples.
void BM_AudioMix32Voices(benchmark::State& state) {
    auto clip = AudioClip::Tone("bench", 440.0f, 2.0f);
    std::vector<AudioVoice> voices;
    std::vector<float> out(2048);
    for (auto _ : state) {
        // Fills the empty list on the first pass and again whenever fewer than 32 voices remain,
        // so each pass starts with the full load.
        if (voices.size() < 32) {
            voices.clear();
            for (uint64_t i = 0; i < 32; ++i)
                voices.push_back({i + 1, clip, 0.0, 0.5f, 1.0f, true});
        }
        AudioMixer::Mix(voices, out.data(), 1024, 48000);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_AudioMix32Voices)->Unit(benchmark::kMicrosecond);

void BM_InputFrame64Buttons(benchmark::State& state) {
    Input::Reset();
    std::vector<std::string> names;
    for (int i = 0; i < 64; ++i)
        names.push_back("Button" + std::to_string(i));
    int frame = 0;
    for (auto _ : state) {
        // Eight neighbouring buttons change per frame, pressed on odd frames and released on even
        // ones. The window slides by one and wraps: frame 60 touches 60 to 63, then 0 to 3.
        for (int i = 0; i < 8; ++i)
            Input::SetButton(names[(frame + i) % 64], (frame & 1) != 0, i);
        Input::BeginFrame();
        benchmark::DoNotOptimize(Input::GetButtonDown(names[frame % 64]));
        ++frame;
    }
    Input::Reset();
}
BENCHMARK(BM_InputFrame64Buttons)->Unit(benchmark::kMicrosecond);

void BM_Tweens1000Looping(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    Scene& scene = engine.scenes().active();
    for (int i = 0; i < 1000; ++i) {
        GameObject* o = scene.CreateObject("t" + std::to_string(i));
        Tweens::MoveTo(
            o, {{"position", Vector3(10.0f, 0.0f, 0.0f)}, {"time", 1.0f}, {"easeType", 3}, {"loopType", 2}});
        Tweens::RotateTo(o, {{"y", 90.0f}, {"time", 0.5f}, {"loopType", 1}});
    }
    // A whole engine frame runs first, so the loop times nothing but the tween step.
    engine.Frame(1.0f / 60.0f);
    for (auto _ : state)
        Tweens::Advance(1.0f / 60.0f, 1.0f / 60.0f);
    // Drops the tweens while the objects they move still exist; the engine is destroyed only at
    // the end of the scope.
    Tweens::Reset();
}
BENCHMARK(BM_Tweens1000Looping)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace titan
