#pragma once

#include <random>

#include "content/city/CityPlan.h"

namespace titan {

// Places the street furniture and trees of a planned city: lamps along every road, traffic lights at
// junctions, street trees, park trees and benches, the plaza's furniture and bollards on the quay.
class CityPropLayout {
public:
    static void Place(CityPlan& plan, std::mt19937& rng);
};

}  // namespace titan
