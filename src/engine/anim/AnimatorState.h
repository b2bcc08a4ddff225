#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/core/VectorTypes.h"

namespace titan {

class Transform;

// One state of a controller. The pose function moves the object's child transforms for a phase in
// [0, 1] of the state; root motion is a velocity in the object's local space (metres per second)
// and a turn rate (degrees per second of yaw), both optional.
struct AnimatorState {
    std::string name{};
    float length = 1.0f;  // seconds at speed 1
    bool loop = true;
    float speed = 1.0f;
    std::vector<AnimationEvent> events{};
    std::function<void(Transform& root, float phase)> pose{};
    std::function<Vector3(float phase)> rootVelocity{};
    float rootTurnSpeed = 0.0f;
};

}  // namespace titan
