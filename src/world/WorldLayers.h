#pragma once

#include "engine/core/LayerMask.h"

namespace titan {

// Layer numbers that scene content and the actors agree on. 0, 10, 11 and 19 are fixed by the
// game's rules (collectors, the car layers, pedestrians); the rest are the city's own.
struct WorldLayers {
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kWater = 4;
    static constexpr int kGround = 8;      // roads, pavements, parks, the quay
    static constexpr int kBuildings = 9;   // buildings and landmarks: solid, block sight and walking
    static constexpr int kCollector = 10;  // only objects on it collect items; also a car layer
    static constexpr int kCar = 11;        // traffic cars that run pedestrians over
    static constexpr int kProps = 12;      // street furniture and trees
    static constexpr int kStrike = 13;     // the robot's fist and blade volumes, blind to sensors
    static constexpr int kPedestrian = 19;

    static int Mask(int layer) { return 1 << layer; }

    // Names for logs, the driver and LayerMask::NameToLayer.
    static void RegisterNames() {
        LayerMask::SetLayerName(kDefault, "Default");
        LayerMask::SetLayerName(kIgnoreRaycast, "Ignore Raycast");
        LayerMask::SetLayerName(kWater, "Water");
        LayerMask::SetLayerName(kGround, "Ground");
        LayerMask::SetLayerName(kBuildings, "Buildings");
        LayerMask::SetLayerName(kCollector, "Collector");
        LayerMask::SetLayerName(kCar, "Car");
        LayerMask::SetLayerName(kProps, "Props");
        LayerMask::SetLayerName(kStrike, "Strike");
        LayerMask::SetLayerName(kPedestrian, "Pedestrian");
    }
};

}  // namespace titan
