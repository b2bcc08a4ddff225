#pragma once

#include "engine/core/Component.h"

namespace titan {

class Enemy_Controller;

// The soldier's shoulder-mounted aim: while the soldier is alert and alive, its gun joint (from
// which the gun's timer fires) turns toward the player's chest, as far as a shoulder turns either
// side of the body's facing. Otherwise it points straight ahead.
class SoldierAimRig : public Component {
    TITAN_COMPONENT(SoldierAimRig, Component)

public:
    static void Bind(ClassBinder<SoldierAimRig>& b);

    static constexpr float kMaxYaw = 75.0f;      // degrees either side of the body's facing
    static constexpr float kMaxPitch = 50.0f;    // up or down
    static constexpr float kChestHeight = 1.8f;  // above the player's origin

    Ref<Enemy_Controller> soldier;

    void LateUpdate() override;
};

}  // namespace titan
