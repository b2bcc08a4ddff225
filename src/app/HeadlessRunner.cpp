/*
 * Steps the engine for a frame count, or until quit when the count is negative, then reaches a
 * safe point.
 */
#include "app/HeadlessRunner.h"

#include "engine/core/Engine.h"

namespace titan {

int HeadlessRunner::Run(Engine& engine, const AppOptions& options) {
    if (options.frames >= 0) {
        engine.RunFrames(options.frames);
    } else {
        while (!engine.quitRequested())
            engine.Frame(Engine::kHeadlessFrame);
    }
    engine.SafePoint();
    return 0;
}

}  // namespace titan
