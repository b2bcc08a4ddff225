#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace titan {

// The scorpion's laser and thrown-ball buttons. The beam's hit volume is left as it is: content
// decides when it goes (a child of the beam's visuals goes with them).
class ScorpianSuperPower : public Component {
    TITAN_COMPONENT(ScorpianSuperPower, Component)

public:
    static void Bind(ClassBinder<ScorpianSuperPower>& b);

    static constexpr float kLaserSeconds = 1.0f;

    std::string BallThroughEffects;  // object template
    Ref<Transform> BallThroughEffectsGeneratePoint;
    Ref<GameObject> LaserEffects;          // the beam's visuals
    Ref<GameObject> LaserEffectsCollider;  // the beam's hit volume

    void BtnLaser();
    void BtnBallThrough();
    void DisablelaserEffects();
};

}  // namespace titan
