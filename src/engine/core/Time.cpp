/*
 * Keeps one file-wide clock record that the static getters read and the frame loop advances.
 * BeginFrame adds the real delta to unscaled time and a capped, scaled delta to game time. Fixed
 * steps, each between BeginFixedStep and EndFixedStep, then bring fixed time up to game time while
 * FixedStepDue holds. Inside such a step time() and deltaTime() answer from the fixed clock.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace titan {
namespace {
struct TimeState {
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    int64_t frameCount = 0;
    bool inFixedStep = false;
};
TimeState gTime;
}  // namespace

float Time::time() {
    return static_cast<float>(gTime.inFixedStep ? gTime.fixedTime : gTime.time);
}
float Time::deltaTime() {
    return gTime.inFixedStep ? gTime.fixedDeltaTime : gTime.deltaTime;
}
float Time::unscaledTime() {
    return static_cast<float>(gTime.unscaledTime);
}
float Time::unscaledDeltaTime() {
    return gTime.unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    return gTime.fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    // The positive floor keeps fixed time moving; with a step of 0 FixedStepDue could stay true
    // forever.
    gTime.fixedDeltaTime = std::max(0.0001f, seconds);
}
float Time::fixedTime() {
    return static_cast<float>(gTime.fixedTime);
}
float Time::timeScale() {
    return gTime.timeScale;
}
void Time::SetTimeScale(float scale) {
    gTime.timeScale = std::max(0.0f, scale);
}
float Time::maximumDeltaTime() {
    return kMaximumDelta;
}
int64_t Time::frameCount() {
    return gTime.frameCount;
}
bool Time::inFixedTimeStep() {
    return gTime.inFixedStep;
}

void Time::Reset() {
    gTime = TimeState{};
    gTime.fixedDeltaTime = kDefaultFixedStep;
}

void Time::BeginFrame(float realDelta) {
    realDelta = std::max(0.0f, realDelta);
    gTime.frameCount++;
    gTime.unscaledDeltaTime = realDelta;
    gTime.unscaledTime += realDelta;
    // The cap comes before the scale: a 0.5 s frame at scale 2 advances game time by about 0.667
    // s, while unscaled time gets the full 0.5 s.
    gTime.deltaTime = std::min(realDelta, kMaximumDelta) * gTime.timeScale;
    gTime.time += gTime.deltaTime;
}

bool Time::FixedStepDue() {
    // The small tolerance keeps rounding in the summed clocks from delaying a step that is due
    // exactly now.
    return gTime.fixedTime + gTime.fixedDeltaTime <= gTime.time + 1e-9;
}

void Time::BeginFixedStep() {
    gTime.inFixedStep = true;
    gTime.fixedTime += gTime.fixedDeltaTime;
}

void Time::EndFixedStep() {
    gTime.inFixedStep = false;
}

}  // namespace titan
