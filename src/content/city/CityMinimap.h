#pragma once

namespace titan {

class Minimap;
struct CityPlan;

// Draws the city on the player's minimap: the road grid, the harbour and building footprints.
class CityMinimap {
public:
    static void Fill(Minimap& minimap, const CityPlan& plan);
};

}  // namespace titan
