#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Types.h"

namespace titan {

class GameObject;

enum class DamageType { None = 0, Melee = 1, Bullet = 2, Laser = 3, Explosion = 4 };

// The damage record of droid weapons and of whatever hurts a `Health`.
struct DamageInfo {
    DamageType type = DamageType::None;
    float amount = 0.0f;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    Vector3 direction{0.0f};
    Ref<GameObject> instigator;

    DamageInfo() = default;
    DamageInfo(DamageType type, float amount, const Vector3& direction = Vector3(0.0f))
        : type(type), amount(amount), direction(direction) {}
};

}  // namespace titan
