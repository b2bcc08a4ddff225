#pragma once

#include <memory>

#include "content/city/CityPlan.h"
#include "content/city/RoadNetwork.h"
#include "engine/core/Component.h"

namespace titan {

// Sits on the city's root object and keeps the plan it was built from, so the level and the traffic
// can read roads, blocks and placement points as plain data.
class CityMap : public Component {
    TITAN_COMPONENT(CityMap, Component)

public:
    static void Bind(ClassBinder<CityMap>& b);

    int seed = 0;

    const CityPlan* plan() const { return plan_.get(); }
    const RoadNetwork* roads() const { return roads_.get(); }
    void Set(std::shared_ptr<const CityPlan> plan, std::shared_ptr<const RoadNetwork> roads);

private:
    std::shared_ptr<const CityPlan> plan_;
    std::shared_ptr<const RoadNetwork> roads_;
};

}  // namespace titan
