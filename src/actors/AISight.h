#pragma once

#include "engine/core/Component.h"
#include "engine/core/Types.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/RaycastHit.h"

namespace titan {

class Collider;
class Rigidbody;

// A droid's senses: the object tagged "DroidDetector" is the player; the droid sees it inside its
// view cone with a clear line, and hears it within a radius whatever stands between.
class AISight : public Component {
    TITAN_COMPONENT(AISight, Component)

public:
    static void Bind(ClassBinder<AISight>& b);

    Ref<Transform> sight;  // eye; the droid's own transform when unset
    float FOV = 110.0f;    // full opening angle, degrees
    float rangeMax = 200.0f;
    float rangeMin = 0.0f;
    float hearingRange = 30.0f;
    Ref<Collider> playerCollider;
    Ref<Rigidbody> playerRigidbody;
    RaycastHit hit;  // the last line-of-sight test; its pointers hold for that frame only
    Ref<Transform> player;
    Vector3 targetPosition{0.0f};
    Vector3 lastTargetPosition{0.0f};

    void Start() override;

    bool CanSeePlayer();
    bool playerVisible() { return CanSeePlayer(); }
    bool CanHearPlayer() const;
    Vector3 playerCenter() const;
    Vector3 playerDirection() const;
    Vector3 playerDirectionHorizontal() const;
    Vector3 playerVelocity() const;
    // A point `offsetFromTarget` metres short of the player, seen from the eye.
    Vector3 GetPlayerNearestDirection(float offsetFromTarget) const;

    // The cone test shared with the droid weapons: the bounds' centre lies between the two ranges
    // and the centre or a corner lies within half the opening angle of the eye's forward.
    static bool InCone(const Transform& eye, const Bounds& target, float fov, float rangeMin, float rangeMax);

private:
    Transform* Eye() const;
};

}  // namespace titan
