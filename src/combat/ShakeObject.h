#pragma once

#include "engine/core/Component.h"

namespace titan {

// A short positional shake of the camera that follows the scorpion: every shot asks for one. The
// offsets are added to wherever the camera is; its smooth follow places it anew every frame.
class ShakeObject : public Component {
    TITAN_COMPONENT(ShakeObject, Component)

public:
    static void Bind(ClassBinder<ShakeObject>& b);

    float shakeTimer = -1.0f;  // seconds left; below 0 nothing shakes
    float shakeAmount = 0.0f;  // metres

    // A new shake replaces a running one.
    void ShakeCamera(float shakePower, float shakeDuration);

    void Update() override;
};

}  // namespace titan
