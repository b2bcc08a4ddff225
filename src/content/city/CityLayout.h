#pragma once

#include <cstdint>

#include "content/city/CityPlan.h"

namespace titan {

// Plans the city as pure data from a seed: the road grid, blocks and their use, buildings, landmarks,
// parks, props, walkways, and the placement points the levels use. The same seed gives the same plan;
// it uses its own generator, never the game's.
class CityLayout {
public:
    static constexpr float kHalfWidth = 240.0f;   // land spans x -240..240
    static constexpr float kSouthEdge = -190.0f;  // the quay; the harbour lies beyond
    static constexpr float kNorthEdge = 240.0f;
    static constexpr int kStartPositions = 20;
    static constexpr float kStartClearance = 10.0f;  // open ground around a start point

    static CityPlan Generate(uint32_t seed);

    // Inside a building's or landmark's footprint, grown by margin.
    static bool InsideSolid(const CityPlan& plan, const Vector2& xz, float margin = 0.0f);
    // Distance on the ground to the nearest building or landmark footprint.
    static float Clearance(const CityPlan& plan, const Vector2& xz);
    // The highest solid top above this point (0 over open ground).
    static float RoofAt(const CityPlan& plan, const Vector2& xz);
};

}  // namespace titan
