#pragma once

#include "actors/DroidProjectile.h"
#include "engine/core/VectorTypes.h"

namespace titan {

// A homing droid projectile: it weaves towards the "Player"-tagged collider, turning half as fast
// when the target is behind it, and speeds up from rest.
class ProjectileTargetable : public DroidProjectile {
    TITAN_COMPONENT(ProjectileTargetable, DroidProjectile)

public:
    static void Bind(ClassBinder<ProjectileTargetable>& b);

    static constexpr float kCloseRange = 1.0f;  // closer than this it dives
    static constexpr float kDive = 0.25f;

    float acceleration = 1.0f;
    float seekPrecision = 1.3f;
    float noise = 0.0f;  // sideways weave amplitude
    Vector3 direction{0.0f, 0.0f, 1.0f};
    float currentSpeed = 0.0f;
    Ref<Collider> target;
    float effectRadius = 5.0f;
    float effectDamage = 5.0f;
    float effectForce = 5.0f;

    void OnEnable() override;

    // The share of the remaining turn taken this frame: twice as much for a target ahead.
    float TurnFactor(const Vector3& wanted, float deltaTime) const;

protected:
    void Move() override;
};

}  // namespace titan
