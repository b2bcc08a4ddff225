/*
 * Answers whether a droid can see or hear the player, and where the player lies from its eye.
 * Start looks up the tagged target and fills in the collider and body if they are unset; the
 * queries read those references afresh on each call and keep nothing but the last ray hit. Seeing
 * takes the cone test first and the ray only if that passes. Without a player reference both
 * senses answer false.
 */
#include "actors/AISight.h"

#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "world/WorldTags.h"

namespace titan {

TITAN_DEFINE_COMPONENT(AISight)

void AISight::Bind(ClassBinder<AISight>& b) {
    // Reading playerVisible runs the whole sight test and overwrites hit, which is why the const
    // is cast away.
    b.Field("sight", &AISight::sight)
        .Field("FOV", &AISight::FOV)
        .Field("rangeMax", &AISight::rangeMax)
        .Field("rangeMin", &AISight::rangeMin)
        .Field("hearingRange", &AISight::hearingRange)
        .Field("playerCollider", &AISight::playerCollider)
        .Field("playerRigidbody", &AISight::playerRigidbody)
        .Field("player", &AISight::player)
        .Field("targetPosition", &AISight::targetPosition)
        .Field("lastTargetPosition", &AISight::lastTargetPosition)
        .ReadOnly("playerVisible", [](const AISight* s) { return const_cast<AISight*>(s)->CanSeePlayer(); })
        .ReadOnly("playerCenter", &AISight::playerCenter)
        .ReadOnly("playerDirection", &AISight::playerDirection)
        .ReadOnly("playerDirectionHorizontal", &AISight::playerDirectionHorizontal)
        .ReadOnly("playerVelocity", &AISight::playerVelocity)
        .Op("CanSeePlayer", &AISight::CanSeePlayer)
        .Op("CanHearPlayer", &AISight::CanHearPlayer)
        .Op("GetPlayerNearestDirection", &AISight::GetPlayerNearestDirection);
}

void AISight::Start() {
    if (!sight) sight = Ref<Transform>(transform());
    GameObject* target = GameObject::FindWithTag(WorldTags::kDroidDetector);
    // The lookup is made once; with no target the references stay as they were bound.
    if (!target) return;
    player = Ref<Transform>(target->transform());
    if (!playerCollider) {
        // The collider is sought on the target and then below it, the body on the target and then
        // above it.
        Collider* c = target->GetComponent<Collider>();
        playerCollider = Ref<Collider>(c ? c : target->GetComponentInChildren<Collider>());
    }
    if (!playerRigidbody) {
        Rigidbody* body = target->GetComponent<Rigidbody>();
        playerRigidbody = Ref<Rigidbody>(body ? body : target->GetComponentInParent<Rigidbody>());
    }
}

Transform* AISight::Eye() const {
    return sight ? sight.get() : transform();
}

bool AISight::InCone(const Transform& eye, const Bounds& target, float fov, float rangeMin, float rangeMax) {
    const Vector3 from = eye.position();
    const float d = glm::length(target.center - from);
    // Both limits are inclusive and measured to the centre, so a near corner does not bring a
    // distant centre into range.
    if (d < rangeMin || d > rangeMax) return false;
    const Vector3 forward = eye.forward();
    const float half = fov * 0.5f;
    // An opening of 110 degrees allows less than 55 to either side. A centre at 60 degrees still
    // counts when the minimum or maximum corner lies at 50.
    for (const Vector3& p : {target.center, target.min(), target.max()})
        if (Mathf::Angle(forward, p - from) < half) return true;
    return false;
}

bool AISight::CanSeePlayer() {
    Transform* eye = Eye();
    Transform* target = player.get();
    Collider* body = playerCollider.get();
    if (!eye || !target || !body) return false;
    if (!InCone(*eye, body->bounds(), FOV, rangeMin, rangeMax)) return false;
    const Vector3 to = target->position() - eye->position();
    // Cleared first so that a miss cannot leave the previous test's pointers behind.
    hit = RaycastHit{};
    if (!Physics::Raycast(eye->position(), to, hit, glm::length(to))) return false;
    // The nearest thing struck must report the player's own transform; anything else, or no hit at
    // all, counts as not seen.
    return hit.transform == target;
}

bool AISight::CanHearPlayer() const {
    const Transform* eye = Eye();
    const Transform* target = player.get();
    if (!eye || !target) return false;
    const Vector3 d = target->position() - eye->position();
    // Comparing squares spares a root: a range of 30 means a squared distance below 900, and
    // exactly 30 is not heard.
    return glm::dot(d, d) < hearingRange * hearingRange;
}

Vector3 AISight::playerCenter() const {
    // Prefers the middle of the collider to the transform's position. Zero stands for no player at
    // all, so callers who need to know must check the references.
    if (const Collider* body = playerCollider.get()) return body->bounds().center;
    if (const Transform* target = player.get()) return target->position();
    return Vector3(0.0f);
}

Vector3 AISight::playerDirection() const {
    const Transform* eye = Eye();
    return eye ? playerCenter() - eye->position() : Vector3(0.0f);
}

Vector3 AISight::playerDirectionHorizontal() const {
    Vector3 d = playerDirection();
    d.y = 0.0f;
    return d;
}

Vector3 AISight::playerVelocity() const {
    const Rigidbody* body = playerRigidbody.get();
    return body ? body->velocity() : Vector3(0.0f);
}

Vector3 AISight::GetPlayerNearestDirection(float offsetFromTarget) const {
    // The result is an offset from the eye, shortened along the ground only, with the height kept.
    // A direction of (3, 2, 4) and an offset of 2 give (1.8, 2, 2.4).
    return playerDirection() - Mathf::Normalized(playerDirectionHorizontal()) * offsetFromTarget;
}

}  // namespace titan
