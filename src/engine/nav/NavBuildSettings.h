#pragma once

namespace titan {

// Agent and voxel settings of a navigation mesh build. Part of the cache key: change any of them
// and the next load rebuilds.
struct NavBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;      // highest step an agent walks up
    float agentMaxSlope = 45.0f;  // degrees
    float cellSize = 0.3f;        // horizontal voxel size, metres
    float cellHeight = 0.2f;
    int tileCells = 64;          // tile edge in cells; small tiles make long trips span many polygons
    float minRegionArea = 2.0f;  // square metres; smaller islands are dropped
};

}  // namespace titan
