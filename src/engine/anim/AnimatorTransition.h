#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimatorCondition.h"

namespace titan {

// A move from one state (or from any state when `from` is empty) to another, taken when every
// condition holds and, with an exit time, once playback reaches that normalized time. A trigger
// named by a condition is consumed when the transition is taken.
struct AnimatorTransition {
    std::string from{};
    std::string to{};
    std::vector<AnimatorCondition> conditions{};
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0.0f;             // cross-fade, seconds
    bool canTransitionToSelf = false;  // for any-state transitions
};

}  // namespace titan
