#pragma once

#include "engine/core/Component.h"

namespace titan {

// Spins a gun's barrel all the time, about its local forward axis or, with isY, its local up.
class GunRotate : public Component {
    TITAN_COMPONENT(GunRotate, Component)

public:
    static void Bind(ClassBinder<GunRotate>& b);

    static constexpr float kSpin = 360.0f * 0.2f;  // degrees a second

    Ref<GameObject> FrontRotator;
    bool isY = false;

    void Update() override;
};

}  // namespace titan
