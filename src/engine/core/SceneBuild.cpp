#include "engine/core/SceneBuild.h"

namespace titan {

void SceneBuild::RunNext() {
    if (finished()) return;
    // Take the step out first: it may add further steps.
    auto step = std::move(steps_[next_]);
    ++next_;
    if (step) step();
}

void SceneBuild::RunAll() {
    while (!finished())
        RunNext();
}

}  // namespace titan
