/*
 * Steers a projectile towards the player's collider, frame by frame. Enabling it resets its
 * heading, speed and target, so a pooled projectile starts afresh on every launch. Move then bends
 * the heading towards a weaving aim point, turns the transform to match and advances by the
 * current speed; with no target it flies as the base class does.
 */
#include "actors/ProjectileTargetable.h"

#include <cmath>

#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "world/WorldTags.h"

namespace titan {

TITAN_DEFINE_COMPONENT(ProjectileTargetable)

namespace {
// Spherical interpolation of directions, magnitudes blended linearly.
Vector3 SlerpDirection(const Vector3& from, const Vector3& to, float t) {
    // A long frame can ask for more than the whole turn (0.4 s * 1.3 * 2 = 1.04); clamping
    // prevents overshoot.
    t = Mathf::Clamp01(t);
    const float lengthFrom = glm::length(from);
    const float lengthTo = glm::length(to);
    // A vector of no length has no direction to rotate, so the two are blended in a straight line.
    if (lengthFrom < 1e-6f || lengthTo < 1e-6f) return Mathf::Lerp(from, to, t);
    const Vector3 a = from / lengthFrom;
    const Vector3 b = to / lengthTo;
    const float angle = std::acos(Mathf::Clamp(glm::dot(a, b), -1.0f, 1.0f));
    // Nearly parallel directions give a cross product too short to serve as an axis.
    if (angle < 1e-5f) return b * Mathf::LerpUnclamped(lengthFrom, lengthTo, t);
    Vector3 axis = glm::cross(a, b);
    if (glm::length(axis) < 1e-6f) {  // opposite: any perpendicular axis will do
        axis = glm::cross(a, Vec3::up);
        if (glm::length(axis) < 1e-6f) axis = glm::cross(a, Vec3::right);
    }
    // Rotates by a share of the angle: 90 degrees at t = 0.052 turns 4.68 degrees.
    const Vector3 turned = Mathf::AngleAxis(angle * t * Mathf::kRad2Deg, axis) * a;
    return turned * Mathf::LerpUnclamped(lengthFrom, lengthTo, t);
}
}  // namespace

void ProjectileTargetable::Bind(ClassBinder<ProjectileTargetable>& b) {
    b.Field("acceleration", &ProjectileTargetable::acceleration)
        .Field("seekPrecision", &ProjectileTargetable::seekPrecision)
        .Field("noise", &ProjectileTargetable::noise)
        .Field("direction", &ProjectileTargetable::direction)
        .Field("currentSpeed", &ProjectileTargetable::currentSpeed)
        .Field("target", &ProjectileTargetable::target)
        .Field("effectRadius", &ProjectileTargetable::effectRadius)
        .Field("effectDamage", &ProjectileTargetable::effectDamage)
        .Field("effectForce", &ProjectileTargetable::effectForce);
}

void ProjectileTargetable::OnEnable() {
    DroidProjectile::OnEnable();
    direction = transform()->forward();
    currentSpeed = 0.0f;
    target = nullptr;
    // The player's own collider is preferred, then one on a child; if neither exists the target
    // stays null.
    if (GameObject* player = GameObject::FindWithTag(WorldTags::kPlayer)) {
        Collider* c = player->GetComponent<Collider>();
        target = Ref<Collider>(c ? c : player->GetComponentInChildren<Collider>());
    }
}

float ProjectileTargetable::TurnFactor(const Vector3& wanted, float deltaTime) const {
    // At a 0.02 s frame and seekPrecision 1.3 the share is 0.052 for a target ahead and 0.026 for
    // one behind.
    const float behind = Mathf::Angle(transform()->forward(), wanted) > 90.0f ? 1.0f : 2.0f;
    return deltaTime * seekPrecision * behind;
}

void ProjectileTargetable::Move() {
    Collider* aimAt = target.get();
    if (!aimAt) {
        DroidProjectile::Move();
        return;
    }
    const float dt = Time::deltaTime();
    Transform* self = transform();
    // Swings between -0.5 and 0.5, so noise 1 shifts the aim by at most half a metre to either
    // side.
    const float weave = Mathf::PingPong(Time::time(), 1.0f) - 0.5f;
    const Vector3 aim = aimAt->bounds().center + self->right() * weave * noise;
    const Vector3 to = aim - self->position();
    Vector3 wanted = Mathf::Normalized(to);
    // Lowered after normalizing, so the dive has the same strength at any distance below
    // kCloseRange.
    if (glm::length(to) < kCloseRange) wanted.y -= kDive;
    direction = SlerpDirection(direction, wanted, TurnFactor(wanted, dt));
    if (glm::length(direction) > 1e-6f) self->SetRotation(Mathf::LookRotation(direction));
    // Closes a share of the gap to full speed: 2% per frame at 0.02 s and acceleration 1.
    currentSpeed = Mathf::Lerp(currentSpeed, speed, dt * acceleration);
    Advance(currentSpeed * dt);
}

}  // namespace titan
