/*
 * Stores the shared plan and road network on the component and mirrors the plan's seed into a
 * bound field.
 */
#include "content/city/CityMap.h"

#include "engine/core/ClassBinder.h"

namespace titan {

TITAN_DEFINE_COMPONENT(CityMap)

void CityMap::Bind(ClassBinder<CityMap>& b) {
    b.Field("seed", &CityMap::seed);
}

void CityMap::Set(std::shared_ptr<const CityPlan> plan, std::shared_ptr<const RoadNetwork> roads) {
    plan_ = std::move(plan);
    roads_ = std::move(roads);
    // A null plan resets the seed to 0. Seeds above 2147483647 show up as negative numbers.
    seed = plan_ ? static_cast<int>(plan_->seed) : 0;
}

}  // namespace titan
