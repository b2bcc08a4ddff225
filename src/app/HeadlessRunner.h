#pragma once

#include "app/AppOptions.h"

namespace titan {

class Engine;

// Runs the game without a window or audio device, at a fixed 60 frames per second of game
// time, as fast as the machine allows.
class HeadlessRunner {
public:
    static int Run(Engine& engine, const AppOptions& options);
};

}  // namespace titan
