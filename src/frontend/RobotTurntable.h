#pragma once

#include "engine/core/Component.h"

namespace titan {

// Turns a display stand slowly. With `showWhile` set, the stand's `model` is shown only while that
// object is (the main menu's robot shows with the main panel and steps aside for the robot panel).
class RobotTurntable : public Component {
    TITAN_COMPONENT(RobotTurntable, Component)

public:
    static void Bind(ClassBinder<RobotTurntable>& b);

    float degreesPerSecond = 18.0f;
    Ref<GameObject> showWhile;
    Ref<GameObject> model;

    void Update() override;
};

}  // namespace titan
