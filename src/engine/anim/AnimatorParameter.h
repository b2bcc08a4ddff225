#pragma once

#include <string>

namespace titan {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

// A parameter declared by a controller, with the value every new animator starts from.
struct AnimatorParameter {
    std::string name{};
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

}  // namespace titan
