#pragma once

#include "actors/AIBehaviour.h"

namespace titan {

// A turret's attack: the head swings towards the player, but only within rotationAngle of the
// turret's own heading (a head that would have to turn further stays put); the gun fires whenever
// the player is in its range, whether the head follows or not.
class StaticAttackController : public AIBehaviour {
    TITAN_COMPONENT(StaticAttackController, AIBehaviour)

public:
    static void Bind(ClassBinder<StaticAttackController>& b);

    Ref<Transform> head;
    bool lockVerticalRotation = true;
    float rotationSpeed = 1.0f;
    float rotationAngle = 360.0f;  // degrees: the whole sweep the head may cover

    bool attacks() const override { return true; }

    void OnEnable() override;
    void Update() override;
};

}  // namespace titan
