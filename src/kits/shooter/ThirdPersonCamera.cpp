/*
 * Keeps a camera on an orbit around a pivot above the target, described by yaw and pitch in
 * degrees. LateUpdate feeds look input into the two angles and Apply turns them into a position
 * and rotation, shortened where a wall is in the way. AimAt works backwards, finding the angles
 * that put a given point on the centre line, and uses Apply to see how far walls pull the camera
 * in.
 */
#include "kits/shooter/ThirdPersonCamera.h"

#include <cmath>

#include "engine/core/ClassBinder.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace titan {

TITAN_DEFINE_COMPONENT(ThirdPersonCamera)

void ThirdPersonCamera::Bind(ClassBinder<ThirdPersonCamera>& b) {
    b.Field("target", &ThirdPersonCamera::target)
        .Field("distance", &ThirdPersonCamera::distance)
        .Field("pivotHeight", &ThirdPersonCamera::pivotHeight)
        .Field("sensitivity", &ThirdPersonCamera::sensitivity)
        .Field("touchSmoothing", &ThirdPersonCamera::touchSmoothing)
        .Field("lockMouse", &ThirdPersonCamera::lockMouse)
        .Field("yaw", &ThirdPersonCamera::yaw)
        .Field("pitch", &ThirdPersonCamera::pitch)
        .Op("Apply", &ThirdPersonCamera::Apply);
}

void ThirdPersonCamera::OnEnable() {
    // This setting is shared by the whole Input class, so the camera enabled last decides it.
    Input::touchSmoothing = touchSmoothing;
    if (lockMouse) Input::SetMouseLocked(true);
}

void ThirdPersonCamera::OnDisable() {
    if (lockMouse) Input::SetMouseLocked(false);
}

Vector3 ThirdPersonCamera::pivot() const {
    const Transform* t = target.get();
    return t ? t->position() + Vec3::up * pivotHeight : transform()->position();
}

void ThirdPersonCamera::Apply() {
    const Transform* t = target.get();
    if (!t) return;
    // The clamp is written back to the field, so look input past a limit does not pile up and
    // turning back responds at once.
    pitch = Mathf::Clamp(pitch, minPitch, maxPitch);
    Quaternion rotation = Mathf::Euler(pitch, yaw, 0.0f);
    Vector3 from = pivot();
    Vector3 wanted = from + rotation * Vector3(shoulderOffset, 0.0f, -distance);
    Vector3 offset = wanted - from;
    float length = glm::length(offset);
    if (length > 1e-4f) {
        // The cast runs wallMargin past the wanted spot so that a wall just behind it counts too.
        // The loop stops at the first accepted hit, so it relies on hits being listed nearest
        // first.
        for (const RaycastHit& h :
             Physics::RaycastAll(from, offset / length, length + wallMargin, collisionMask)) {
            const Transform* struck = h.collider->transform();
            // Triggers and the target's own colliders must not pull the camera in.
            if (h.collider->isTrigger() || struck == t || struck->IsChildOf(*t)) continue;
            // A wall 6 units away with the 0.4 margin puts the camera at 5.6; the floor of 0 keeps
            // it from passing behind the pivot.
            wanted = from + offset / length * std::max(h.distance - wallMargin, 0.0f);
            break;
        }
    }
    transform()->SetPositionAndRotation(wanted, rotation);
}

void ThirdPersonCamera::AimAt(const Vector3& point) {
    // The camera sits at pivot + R * (shoulder, 0, -distance) and looks along R * forward, so its
    // centre line meets the point when, in the orbit's frame, the point lies at (shoulder, 0, z).
    // A wall that pulls the camera in shortens the shoulder too, hence a second pass.
    float shoulder = shoulderOffset;
    for (int pass = 0; pass < 2; ++pass) {
        const Vector3 v = point - pivot();
        const float length = glm::length(v);
        if (length <= std::abs(shoulder) + 1e-3f) break;  // too close to aim at over the shoulder
        // The distance to the point is the hypotenuse of the shoulder offset and z, so z is the
        // remaining side.
        const float z = std::sqrt(length * length - shoulder * shoulder);
        // Positive pitch looks down, hence the minus. A point almost straight above or below can
        // make the ratio exceed 1, and the clamp keeps asin defined.
        const float sinPitch = Mathf::Clamp(-v.y / z, -1.0f, 1.0f);
        pitch = std::asin(sinPitch) * Mathf::kRad2Deg;
        const float zFlat = z * std::cos(std::asin(sinPitch));
        // The second angle makes up for the shoulder offset: for a point 10 units straight along
        // +Z and a shoulder of 1.8, z is about 9.84 and the yaw about -10.4, stored as 349.6.
        yaw = Mathf::Repeat((std::atan2(v.x, v.z) - std::atan2(shoulder, zFlat)) * Mathf::kRad2Deg, 360.0f);
        Apply();
        const float full = glm::length(Vector3(shoulderOffset, 0.0f, distance));
        const float pulled = glm::length(transform()->position() - pivot());
        // The shoulder shrinks in proportion to the pull: at half the full length, 1.8 becomes 0.9
        // for the next pass.
        shoulder = full > 1e-4f ? shoulderOffset * pulled / full : shoulderOffset;
    }
}

void ThirdPersonCamera::LateUpdate() {
    if (Input::GetKeyDown("Escape") && lockMouse) Input::SetMouseLocked(!Input::mouseLocked());
    Vector2 look = Input::LookDelta();
    yaw = Mathf::Repeat(yaw + look.x * sensitivity, 360.0f);
    pitch -= look.y * sensitivity;
    Apply();
}

}  // namespace titan
