#pragma once

#include "engine/core/EngineSystem.h"

namespace titan {

// Runs the platform services' clocks once per frame: the rewarded-video countdown, due reminders,
// and collecting finished helper processes.
class ServicesSystem : public EngineSystem {
public:
    void OnAnimate() override;
};

}  // namespace titan
