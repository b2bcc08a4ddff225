#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/VectorTypes.h"

namespace titan {

// What struck something. The numbers are fixed because game rules compare them (an explosion is 10).
enum class HitKind : int { Bullet = 0, Projectile = 1, Melee = 2, Explosion = 10 };

// The record every "OnHit" message carries, in this field order.
struct HitInfo {
    Vector3 position{0.0f};
    Vector3 normal{0.0f};
    float damage = 0.0f;
    Ref<GameObject> attacker;  // null for hits nobody is credited with
    Ref<GameObject> target;
    HitKind kind = HitKind::Bullet;
    float reactionDelay = 0.0f;  // seconds the target waits before it flinches
};

// Sends "OnHit" to every component of the record's target; a dead or missing target gets nothing.
void DeliverHit(const HitInfo& hit);

}  // namespace titan
