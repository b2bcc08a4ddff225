#pragma once

#include "app/AppOptions.h"

namespace titan {

class Engine;

// Runs the game in a window in real time: events, a clamped real frame delta, the frame, swap.
// With --screenshot FILE --frames N it runs N frames at a steady 60 per second, writes the last
// one as PNG and exits.
class WindowedRunner {
public:
    // 0 on a normal end, 1 when no window could be opened or the screenshot failed.
    static int Run(Engine& engine, const AppOptions& options);

private:
    static constexpr float kMaxFrameDelta = 0.25f;  // a stall must not fling objects across the map
};

}  // namespace titan
