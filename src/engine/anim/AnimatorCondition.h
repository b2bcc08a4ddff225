#pragma once

#include <string>

namespace titan {

// If / IfNot test a bool (If also tests a trigger); the rest compare an int or float with the threshold.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter{};
    float threshold = 0.0f;
};

}  // namespace titan
