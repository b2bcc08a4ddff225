#pragma once

#include <cstdint>

namespace titan {

// Frame and game time. Scaled time stops at time scale 0; unscaled time always runs.
// Inside a fixed step, deltaTime reads the fixed step as game code expects.
class Time {
public:
    static float time();
    static float deltaTime();
    static float unscaledTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float fixedTime();
    static float timeScale();
    static void SetTimeScale(float scale);  // negative values are clamped to 0
    static float maximumDeltaTime();
    static int64_t frameCount();
    static bool inFixedTimeStep();

    // Driven by the engine's frame loop.
    static void Reset();
    static void BeginFrame(float realDelta);
    static bool FixedStepDue();  // true while fixed time lags behind game time by a whole step
    static void BeginFixedStep();
    static void EndFixedStep();

private:
    static constexpr float kDefaultFixedStep = 0.02f;
    static constexpr float kMaximumDelta = 1.0f / 3.0f;  // one long frame must not run a second of physics
};

}  // namespace titan
