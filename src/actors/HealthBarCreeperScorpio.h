#pragma once

#include "actors/HealthBarCreeper.h"

namespace titan {

// The Creeper-mode bar of the scorpion form; behaves as the robot form's bar.
class HealthBarCreeperScorpio : public HealthBarCreeper {
    TITAN_COMPONENT(HealthBarCreeperScorpio, HealthBarCreeper)
};

}  // namespace titan
