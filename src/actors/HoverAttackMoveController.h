#pragma once

#include "actors/AIBehaviour.h"

namespace titan {

// A drone's attack: fly at a point half a metre short of the player and drift to a stop there,
// firing whenever the player is in the gun's range.
class HoverAttackMoveController : public AIBehaviour {
    TITAN_COMPONENT(HoverAttackMoveController, AIBehaviour)

public:
    static void Bind(ClassBinder<HoverAttackMoveController>& b);

    static constexpr float kShortOfTarget = 0.5f;  // metres short of the player, horizontally
    static constexpr float kDrift = 0.1f;          // share of the last direction kept when there

    float targetDistanceMin = 0.3f;

    bool attacks() const override { return true; }

    void Update() override;
};

}  // namespace titan
