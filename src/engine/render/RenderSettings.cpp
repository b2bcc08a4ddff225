/*
 * Restores the shared look settings to their defaults and turns a distance into a fog factor
 * according to the current mode.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ClassWideReset.h"

namespace titan {

// The flag exists for its initialiser, which registers Reset during static initialisation.
bool RenderSettings::registered_ = [] {
    ClassWideReset::Register(&RenderSettings::Reset);
    return true;
}();

void RenderSettings::Reset() {
    ambientLight = Color(0.35f, 0.37f, 0.42f, 1.0f);
    skyColor = Color(0.53f, 0.72f, 0.90f, 1.0f);
    fog = false;
    fogColor = Color(0.60f, 0.68f, 0.78f, 1.0f);
    fogMode = FogMode::Linear;
    fogStartDistance = 50.0f;
    fogEndDistance = 400.0f;
    fogDensity = 0.01f;
}

float RenderSettings::FogVisibility(float distance) {
    if (!fog) return 1.0f;
    switch (fogMode) {
        case FogMode::Linear: {
            // The floor avoids dividing by zero when start and end coincide. With the defaults,
            // distance 225 gives 175 / 350 = 0.5.
            const float span = std::max(fogEndDistance - fogStartDistance, 1e-4f);
            return std::clamp((fogEndDistance - distance) / span, 0.0f, 1.0f);
        }
        case FogMode::Exponential:
            return std::clamp(std::exp(-fogDensity * distance), 0.0f, 1.0f);
        case FogMode::ExponentialSquared:
            return std::clamp(std::exp(-(fogDensity * distance) * (fogDensity * distance)), 0.0f, 1.0f);
    }
    return 1.0f;
}

}  // namespace titan
