#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Types.h"

namespace titan {

// An axis-aligned rectangle on the ground plane: x is world X, y is world Z.
struct CityRect {
    Vector2 min{0.0f};
    Vector2 max{0.0f};

    Vector2 center() const { return (min + max) * 0.5f; }
    Vector2 size() const { return max - min; }
    bool Contains(const Vector2& p, float margin = 0.0f) const {
        return p.x > min.x - margin && p.x < max.x + margin && p.y > min.y - margin && p.y < max.y + margin;
    }
    CityRect Inset(float d) const { return {min + Vector2(d), max - Vector2(d)}; }
    // Distance from p to the rectangle (0 inside).
    float Distance(const Vector2& p) const {
        const Vector2 d = glm::max(glm::max(min - p, p - max), Vector2(0.0f));
        return glm::length(d);
    }
};

enum class BlockKind { Buildings, Park, Plaza, Landmark };
enum class BuildingShape { Box, Stepped, Podium, LShape };
enum class LandmarkKind { Spire, DomeHall, Monument };
enum class PropKind { Tree, StreetLamp, TrafficLight, Bench, Bin, Bollard };

// One solid box of a building, in world space (center y is half its height above the ground).
struct BuildingPart {
    Vector3 center{0.0f};
    Vector3 size{0.0f};
    CityRect Footprint() const {
        return {Vector2(center.x, center.z) - Vector2(size.x, size.z) * 0.5f,
                Vector2(center.x, center.z) + Vector2(size.x, size.z) * 0.5f};
    }
    float top() const { return center.y + size.y * 0.5f; }
};

struct BuildingPlan {
    int style = 0;
    BuildingShape shape = BuildingShape::Box;
    CityRect lot;
    Color tint{1.0f};
    std::vector<BuildingPart> parts;
    float height() const {
        float h = 0.0f;
        for (const BuildingPart& p : parts)
            h = std::max(h, p.top());
        return h;
    }
};

struct BlockPlan {
    CityRect area;  // the whole block, pavement included
    BlockKind kind = BlockKind::Buildings;
    int column = 0;
    int row = 0;
};

struct LandmarkPlan {
    LandmarkKind kind = LandmarkKind::Monument;
    Vector3 position{0.0f};  // on the ground, at its centre
    float height = 0.0f;
    float radius = 0.0f;               // of its footprint
    std::vector<BuildingPart> solids;  // what blocks walking and shots
};

struct PropPlan {
    PropKind kind = PropKind::Tree;
    Vector3 position{0.0f};
    float yaw = 0.0f;  // degrees
    float scale = 1.0f;
};

struct CameraStation {
    Vector3 position{0.0f};
    Vector3 lookAt{0.0f};
};

// The whole city as data: what CityLayout decides and CityBuilder turns into scene objects.
struct CityPlan {
    uint32_t seed = 0;
    CityRect land;   // walkable ground; the harbour lies south of it
    CityRect water;  // the harbour surface
    float waterLevel = -1.5f;
    float roadWidth = 14.0f;
    float pavementWidth = 4.0f;
    std::vector<float> roadsX;  // centre lines of the roads running along Z
    std::vector<float> roadsZ;  // centre lines of the roads running along X
    std::vector<BlockPlan> blocks;
    std::vector<BuildingPlan> buildings;
    std::vector<LandmarkPlan> landmarks;
    std::vector<PropPlan> props;
    std::vector<Vector3> cityPositions;  // 0 to 19 are roomy start points
    std::vector<CameraStation> cameraStations;
    std::vector<std::vector<Vector3>> walkways;          // closed loops along the pavements
    std::vector<std::pair<Vector3, Vector3>> crossings;  // zebra crossings joining the loops

    float halfRoad() const { return roadWidth * 0.5f; }
};

}  // namespace titan
