#pragma once

#include "engine/core/Component.h"

namespace titan::test {

// A droid brain of the smallest kind: awake or not, and how often it was told of the player.
class DroidBrainStandIn : public Component {
    TITAN_COMPONENT(DroidBrainStandIn, Component)

public:
    static void Bind(ClassBinder<DroidBrainStandIn>& b);

    bool ready = true;
    int spotted = 0;

    bool IsReady() const { return ready; }
    void OnSpotted() { ++spotted; }
};

}  // namespace titan::test
