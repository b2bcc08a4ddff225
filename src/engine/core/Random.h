#pragma once

#include <cstdint>
#include <random>

#include "engine/core/VectorTypes.h"

namespace titan {

// The one seeded generator of the game, so that headless runs repeat exactly.
class Random {
public:
    static void InitState(uint64_t seed);
    static uint64_t seed();

    static int Range(int minInclusive, int maxExclusive);  // returns min when the range is empty
    static float Range(float minInclusive, float maxInclusive);
    static float value();  // [0, 1]
    static Vector3 insideUnitSphere();
    static Vector2 insideUnitCircle();
    static Vector3 onUnitSphere();
    static Quaternion rotation();

private:
    static std::mt19937_64& Engine();
};

}  // namespace titan
