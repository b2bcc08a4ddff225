#pragma once

#include <cstdint>

#include "engine/nav/NavBuildSettings.h"

namespace titan {

class GameObject;
class Scene;
class SceneBuild;

// Turns a planned city into scene objects. Under the root "City":
//   "Geometry"        chunk meshes of roads, pavements, parks and buildings (render only)
//   "Ground", "Buildings/Building i", "Landmarks/...", "Boundary"   static colliders, merged into one
//                     batch by "Static Batch", with navigation sources on ground and blockers
//   "Water"           the harbour: layer Water, scrolling surface, a solid bed below the surface
//   "Props"           lamps, signals, trees, benches, bins, bollards (shared meshes, instanced)
//   "RoadNetwork"     junctions with branches "1".."n" and road stretches of nodes
//   "PedestrianPaths" walkway loops round the blocks and the crossings between them
//   "CityPositions", "CameraPositions"   ordered child points
// The root's CityMap keeps the plan and the road graph as data.
class CityBuilder {
public:
    static constexpr uint32_t kDefaultSeed = 7001;

    static GameObject* Build(Scene& scene, uint32_t seed = kDefaultSeed);
    // The navigation mesh from the city's sources (cached by the builder for the same geometry).
    static bool BuildNavMesh(Scene& scene);
    // Both, as two steps of a scene build.
    static void AddSteps(SceneBuild& build, uint32_t seed = kDefaultSeed);
    static NavBuildSettings NavSettings();
};

}  // namespace titan
