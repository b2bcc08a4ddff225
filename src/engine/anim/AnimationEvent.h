#pragma once

#include <string>

#include "engine/core/Value.h"

namespace titan {

// An operation called by name on the components of the animator's object when playback passes
// `time`: a fraction of the state's length when normalized, seconds otherwise.
struct AnimationEvent {
    float time = 0.0f;
    std::string function{};
    Value argument{};
    bool normalized = true;
};

}  // namespace titan
