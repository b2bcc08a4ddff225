#pragma once

#include "actors/HealthInterface.h"
#include "engine/core/Component.h"

namespace titan {

class Health;

// A part of a body (a head, a plate) that takes hits for its `Health`, which then ignores direct
// damage. The part ignores what the body would ignore, so a dead or invincible body stays as it is.
class HealthPart : public Component, public HealthInterface {
    TITAN_COMPONENT(HealthPart, Component)

public:
    static void Bind(ClassBinder<HealthPart>& b);

    Ref<Health> health;       // the body; the nearest Health above the part when unset
    float multiplier = 1.0f;  // a weak spot takes more

    bool Dead() const override;
    void OnDamage(DamageInfo damage) override;

    void Awake() override;

private:
    Health* Body();
};

}  // namespace titan
