#include "actors/FreeMovementMotor.h"

#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Rigidbody.h"

namespace titan {

TITAN_DEFINE_COMPONENT(FreeMovementMotor)

void FreeMovementMotor::Bind(ClassBinder<FreeMovementMotor>& b) {
    b.Field("walkingSpeed", &FreeMovementMotor::walkingSpeed)
        .Field("walkingSnappyness", &FreeMovementMotor::walkingSnappyness)
        .Field("turningSmoothing", &FreeMovementMotor::turningSmoothing)
        .Field("stopOnTurning", &FreeMovementMotor::stopOnTurning)
        .Field("stayOnNavMesh", &FreeMovementMotor::stayOnNavMesh);
}

Vector3 FreeMovementMotor::KeepOnNavMesh(const Vector3& from, Vector3 velocity, float step) {
    // What the next two steps would cover, and a little more so the body never pokes past.
    const auto blockedNormal = [&](const Vector3& v, Vector3& normal) {
        const Vector3 flat(v.x, 0.0f, v.z);
        const float length = glm::length(flat);
        if (length < 1e-4f) return false;
        NavMeshHit hit;
        const Vector3 to = from + flat * (2.0f * step) + flat / length * kEdgeMargin;
        if (!NavMesh::Raycast(from, to, hit, NavMesh::kAllAreas)) return false;
        normal = Mathf::Normalized(Vector3(hit.normal.x, 0.0f, hit.normal.z));
        return normal != Vector3(0.0f);  // a zero normal: off the mesh, nothing to keep to
    };
    // Twice: a slide along one edge may run into the next one in a corner.
    for (int pass = 0; pass < 2; ++pass) {
        Vector3 n;
        if (!blockedNormal(velocity, n)) return velocity;
        velocity -= n * glm::dot(velocity, n);
    }
    Vector3 n;
    if (blockedNormal(velocity, n)) velocity.x = velocity.z = 0.0f;
    return velocity;
}

void FreeMovementMotor::FixedUpdate() {
    Rigidbody* body = rigidbody.get();
    if (!body || body->isKinematic() || !BrainReady()) return;
    Vector3 wanted = movementDirection * walkingSpeed;
    if (stayOnNavMesh) wanted = KeepOnNavMesh(body->position(), wanted, Time::fixedDeltaTime());
    Vector3 change = wanted - body->velocity();
    if (body->useGravity()) change.y = 0.0f;
    const Vector3 spin = body->angularVelocity();
    if (!stopOnTurning || glm::dot(spin, spin) < kSpinLimitSq)
        body->AddForce(change * walkingSnappyness, ForceMode::Acceleration);

    Vector3 facing = WantedFacing();
    facing.y = 0.0f;
    if (facing == Vector3(0.0f)) {
        body->SetAngularVelocity(Vector3(0.0f));
        return;
    }
    Vector3 forward = transform()->forward();
    forward.y = 0.0f;
    // Degrees taken as radians per second: a stiff turn that settles within a few steps.
    body->SetAngularVelocity(Vec3::up * Mathf::SignedAngle(forward, facing, Vec3::up) * turningSmoothing);
}

}  // namespace titan
