/*
 * Decides each frame how a wheeled droid moves, faces and shoots. It wakes the brain, stands still
 * for a moment after noticing the player, then reads distance and velocity from the sight. The
 * inRange flag, kept between frames, selects between holding with the gun and chasing; losing
 * sight during the chase starts a timer that ends in OnLostTrack. Results go out through the
 * motor's movement and facing directions.
 */
#include "actors/WheelerAttackMoveController.h"

#include "actors/AI.h"
#include "actors/AISight.h"
#include "actors/MovementMotor.h"
#include "actors/WeaponAI.h"
#include "engine/core/ClassBinder.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"

namespace titan {

TITAN_DEFINE_COMPONENT(WheelerAttackMoveController)

void WheelerAttackMoveController::Bind(ClassBinder<WheelerAttackMoveController>& b) {
    b.Field("targetDistanceFront", &WheelerAttackMoveController::targetDistanceFront)
        .Field("targetDistanceBack", &WheelerAttackMoveController::targetDistanceBack)
        .Field("targetDistanceMin", &WheelerAttackMoveController::targetDistanceMin)
        .Field("targetDistanceMax", &WheelerAttackMoveController::targetDistanceMax)
        .Field("inRange", &WheelerAttackMoveController::inRange)
        .Field("noticeTime", &WheelerAttackMoveController::noticeTime)
        .Field("lostTime", &WheelerAttackMoveController::lostTime);
}

void WheelerAttackMoveController::Update() {
    AI* brain = Brain();
    if (!brain) return;
    if (!brain->IsActive()) brain->Activate(true);
    if (!brain->IsReady()) return;
    AISight* sight = brain->sight.get();
    if (!sight) return;
    MovementMotor* m = motor();
    const float now = Time::time();
    if (now < noticeTime + kNoticePause) {
        if (m) m->movementDirection = Vector3(0.0f);
        return;
    }

    const Vector3 d = sight->playerDirectionHorizontal();
    const float length = glm::length(d);
    // Stays zero when droid and player share a spot, which avoids a division by zero.
    const Vector3 u = length > 1e-5f ? d / length : Vector3(0.0f);
    const Vector3 v = sight->playerVelocity();

    // Between the two limits the flag keeps its value. With 2 and 3, a droid at 2.5 goes on
    // approaching if it was outside and goes on holding if it was inside.
    if (inRange && length > targetDistanceMax)
        inRange = false;
    else if (!inRange && length < targetDistanceMin)
        inRange = true;

    if (inRange) {
        // The vector u points from droid to player, so a player driving straight at the droid has
        // a velocity 180 degrees from it. The droid then moves along the player's own heading,
        // backing away from the charge.
        const bool headOn = v != Vector3(0.0f) && u != Vector3(0.0f) && Mathf::Angle(u, v) > kHeadOnAngle;
        if (m) m->movementDirection = headOn ? Mathf::Normalized(v) * kDodgeSpeed : Vector3(0.0f);
        if (WeaponAI* gun = brain->weapon.get()) {
            const Collider* target = sight->playerCollider.get();
            gun->Seek(target);
            if (gun->IsInRange(target)) gun->Fire();
        }
    } else if (sight->CanSeePlayer()) {
        if (m) m->movementDirection = length < targetDistanceMin ? -u : u;
        lostTime = -1.0f;
    } else if (lostTime < 0.0f) {
        // The value -1 means no timer is running. Sight lost at second 10 is reported on the first
        // frame after 13, unless the player is seen again and resets it. Meanwhile the movement
        // direction is left as last set.
        lostTime = now;
    } else if (now > lostTime + kLostAfter) {
        brain->OnLostTrack();
        lostTime = -1.0f;
    }
    if (m) m->facingDirection = u;
}

}  // namespace titan
