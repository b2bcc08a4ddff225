#pragma once

#include "actors/AIBehaviour.h"

namespace titan {

// A wheeled droid's attack: roll at the player until within targetDistanceMin, then hold there
// and shoot until the player is beyond targetDistanceMax (the gap keeps it from jittering in and
// out around one distance). Inside the band it dodges a player driving straight at it.
class WheelerAttackMoveController : public AIBehaviour {
    TITAN_COMPONENT(WheelerAttackMoveController, AIBehaviour)

public:
    static void Bind(ClassBinder<WheelerAttackMoveController>& b);

    static constexpr float kNoticePause = 0.8f;    // seconds standing still after noticing
    static constexpr float kHeadOnAngle = 160.0f;  // degrees between the player's way and ours
    static constexpr float kDodgeSpeed = 0.6f;
    static constexpr float kLostAfter = 3.0f;

    float targetDistanceFront = 2.5f;
    float targetDistanceBack = 1.0f;
    float targetDistanceMin = 2.0f;
    float targetDistanceMax = 3.0f;
    bool inRange = false;
    float noticeTime = -0.7f;
    float lostTime = -1.0f;

    bool attacks() const override { return true; }

    void Update() override;
};

}  // namespace titan
