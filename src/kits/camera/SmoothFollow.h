#pragma once

#include "engine/core/Component.h"
#include "engine/core/VectorTypes.h"

namespace titan {

// Eases its object towards a point held in the target's frame and looks at a point held in the
// look target's frame. Switched
// off, it leaves the camera where it is, so another rig can take over.
class SmoothFollow : public Component {
    TITAN_COMPONENT(SmoothFollow, Component)

public:
    static void Bind(ClassBinder<SmoothFollow>& b);

    Ref<Transform> target;
    Ref<Transform> lookTarget;             // the target when unset
    Vector3 offset{0.0f, 6.0f, -12.0f};    // in the target's frame
    Vector3 lookOffset{0.0f, 2.0f, 0.0f};  // from the look target, in its frame
    float smoothTime = 0.3f;
    bool following = true;

    void SetFollowing(bool on);
    // Jumps straight to the followed pose (after a teleport, say).
    void Snap();
    Vector3 WantedPosition() const;
    // The look target's position plus lookOffset turned with it.
    Vector3 LookPoint() const;

    void LateUpdate() override;

private:
    Vector3 velocity_{0.0f};
};

}  // namespace titan
