#pragma once

#include "engine/core/Component.h"
#include "engine/core/VectorTypes.h"

namespace titan {

// Orbits a camera behind and over the shoulder of its target, turned by the look pad. Pulls in
// in front of walls so the view is never blocked. Its forward is the crosshair line.
class ThirdPersonCamera : public Component {
    TITAN_COMPONENT(ThirdPersonCamera, Component)

public:
    static void Bind(ClassBinder<ThirdPersonCamera>& b);

    Ref<Transform> target;
    float pivotHeight = 5.0f;  // above the target's origin
    float distance = 10.0f;
    float shoulderOffset = 1.8f;
    float sensitivity = 0.15f;  // degrees per look unit
    float minPitch = -35.0f;
    float maxPitch = 65.0f;
    float touchSmoothing = 0.5f;
    bool lockMouse = true;
    int collisionMask = -1;
    float wallMargin = 0.4f;

    float yaw = 0.0f;
    float pitch = 12.0f;

    Vector3 pivot() const;
    // Places the camera for the current yaw and pitch (also done every LateUpdate).
    void Apply();
    // Turns the orbit so that the crosshair line passes through `point` (within the pitch limits).
    void AimAt(const Vector3& point);

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
};

}  // namespace titan
