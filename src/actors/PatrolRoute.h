#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace titan {

// An ordered list of points a droid walks when idle; a ping-pong route walks back the way it
// came instead of jumping to its first point.
class PatrolRoute : public Component {
    TITAN_COMPONENT(PatrolRoute, Component)

public:
    static void Bind(ClassBinder<PatrolRoute>& b);

    std::vector<Ref<Transform>> patrolPoints;
    bool pingPong = false;
};

}  // namespace titan
