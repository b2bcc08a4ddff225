#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace titan {

// The descriptor of Creeper levels 1 to 20; later Creeper levels carry a LevelStats instead.
class CreeperRobotActive : public Component {
    TITAN_COMPONENT(CreeperRobotActive, Component)

public:
    static void Bind(ClassBinder<CreeperRobotActive>& b);

    int EnemyCount = 0;  // the droid total on the HUD, not the kill goal
    std::vector<Ref<GameObject>> mainObjectives;
};

}  // namespace titan
