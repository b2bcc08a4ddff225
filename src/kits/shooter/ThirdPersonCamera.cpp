#include "kits/shooter/ThirdPersonCamera.h"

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
    pitch = Mathf::Clamp(pitch, minPitch, maxPitch);
    Quaternion rotation = Mathf::Euler(pitch, yaw, 0.0f);
    Vector3 from = pivot();
    Vector3 wanted = from + rotation * Vector3(shoulderOffset, 0.0f, -distance);
    Vector3 offset = wanted - from;
    float length = glm::length(offset);
    if (length > 1e-4f) {
        for (const RaycastHit& h :
             Physics::RaycastAll(from, offset / length, length + wallMargin, collisionMask)) {
            const Transform* struck = h.collider->transform();
            if (h.collider->isTrigger() || struck == t || struck->IsChildOf(*t)) continue;
            wanted = from + offset / length * std::max(h.distance - wallMargin, 0.0f);
            break;
        }
    }
    transform()->SetPositionAndRotation(wanted, rotation);
}

void ThirdPersonCamera::LateUpdate() {
    if (Input::GetKeyDown("Escape") && lockMouse) Input::SetMouseLocked(!Input::mouseLocked());
    Vector2 look = Input::LookDelta();
    yaw = Mathf::Repeat(yaw + look.x * sensitivity, 360.0f);
    pitch -= look.y * sensitivity;
    Apply();
}

}  // namespace titan
