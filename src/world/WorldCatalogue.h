#pragma once

#include <array>
#include <string_view>

#include "world/WorldLayers.h"

namespace titan {

// The layers of the world with their names. The numbers are WorldLayers' (the city's); the game's
// rules fix 0, 10, 11 and 19, the rest are the city's own.
class WorldCatalogue {
public:
    static constexpr int kCollectableLayer = WorldLayers::kCollector;  // only it collects items
    static constexpr int kPedestrianLayer = WorldLayers::kPedestrian;  // woken by the level trigger
    // Cars on these layers run civilians over.
    static constexpr std::array<int, 3> kRunOverLayers = {WorldLayers::kDefault, WorldLayers::kCollector,
                                                          WorldLayers::kCar};

    struct Layer {
        int number;
        std::string_view name;
    };
    static constexpr std::array<Layer, 9> kLayers = {{
        {WorldLayers::kDefault, "Default"},
        {WorldLayers::kIgnoreRaycast, "Ignore Raycast"},
        {WorldLayers::kWater, "Water"},
        {WorldLayers::kGround, "Ground"},
        {WorldLayers::kBuildings, "Buildings"},
        {WorldLayers::kCollector, "Collector"},
        {WorldLayers::kCar, "Car"},
        {WorldLayers::kProps, "Props"},
        {WorldLayers::kPedestrian, "Pedestrian"},
    }};

    // Names every layer above for LayerMask::NameToLayer, logs and the driver.
    static void RegisterLayers();
    static int RunOverMask();

private:
    static_assert(WorldLayers::kDefault == 0 && WorldLayers::kCollector == 10 && WorldLayers::kCar == 11 &&
                      WorldLayers::kPedestrian == 19,
                  "the game's rules fix layers 0, 10, 11 and 19");
};

}  // namespace titan
