#pragma once

#include "engine/core/VectorTypes.h"

namespace titan {

enum class FogMode { Linear, Exponential, ExponentialSquared };

// Scene-wide look: ambient light, the sky behind Skybox cameras and distance fog. Class-wide
// values, put back to their defaults on an app restart.
class RenderSettings {
public:
    static inline Color ambientLight{0.35f, 0.37f, 0.42f, 1.0f};
    static inline Color skyColor{0.53f, 0.72f, 0.90f, 1.0f};
    static inline bool fog = false;
    static inline Color fogColor{0.60f, 0.68f, 0.78f, 1.0f};
    static inline FogMode fogMode = FogMode::Linear;
    static inline float fogStartDistance = 50.0f;
    static inline float fogEndDistance = 400.0f;
    static inline float fogDensity = 0.01f;

    static void Reset();
    // 1 where the fog is clear, 0 where it hides everything, at a distance from the eye.
    static float FogVisibility(float distance);

private:
    static bool registered_;
};

}  // namespace titan
