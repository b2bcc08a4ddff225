#pragma once

#include "engine/core/Component.h"

namespace titan {

// A contact volume that hurts what enters it: the robot's fists, power effects. Every separate
// entry deals its damage again; a collider that stays inside is hurt once.
class DamageCounter : public Component {
    TITAN_COMPONENT(DamageCounter, Component)

public:
    static void Bind(ClassBinder<DamageCounter>& b);

    float damage = 10.0f;  // what robot enemies lose; the other targets have fixed amounts

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace titan
