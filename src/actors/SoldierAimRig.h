#pragma once

#include "engine/core/Component.h"

namespace titan {

class Enemy_Controller;

// The soldier's shoulder-mounted aim: while the soldier is alert and alive, its gun joint (from
// which the gun's timer fires) turns toward the player's chest, as far as a shoulder turns either
// side of the body's facing, and while it stands its rifle arm points the same way. Otherwise the
// joint points straight ahead and the arm follows its pose.
class SoldierAimRig : public Component {
    TITAN_COMPONENT(SoldierAimRig, Component)

public:
    static void Bind(ClassBinder<SoldierAimRig>& b);

    static constexpr float kMaxYaw = 75.0f;      // degrees either side of the body's facing
    static constexpr float kMaxPitch = 50.0f;    // up or down
    static constexpr float kChestHeight = 1.8f;  // above the player's origin

    static constexpr float kStandingSpeed = 0.5f;  // m/s: slower than this, the arm aims

    Ref<Enemy_Controller> soldier;
    Ref<Transform> arm;  // hangs down (-Y) at rest

    void LateUpdate() override;
};

}  // namespace titan
