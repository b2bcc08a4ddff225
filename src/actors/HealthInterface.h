#pragma once

#include "actors/DamageInfo.h"

namespace titan {

// What droid weapons look for on a struck collider: a body's `Health` or one of its parts.
class HealthInterface {
public:
    virtual ~HealthInterface() = default;
    virtual bool Dead() const = 0;
    virtual void OnDamage(DamageInfo damage) = 0;
};

}  // namespace titan
