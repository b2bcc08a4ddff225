#pragma once

#include <array>

#include "engine/core/Types.h"

namespace titan {

class GameObject;
class Scene;
class Transform;

// The scorpion form built from primitives in the selected robot's skin: a segmented body, eight
// legs on hip and knee joints, two claws and a five-segment tail that curls over the back and
// carries the twin guns at its tip. About 3 m to the back, 6 m to the gun head, standing on its
// root's origin and facing +Z.
class ScorpionModel {
public:
    static constexpr int kLegsPerSide = 4;
    static constexpr int kTailSegments = 5;
    static constexpr float kTailLength = 1.3f;  // one segment
    static constexpr const char* kMuzzle = "Muzzle";
    static constexpr const char* kBallPoint = "BallPoint";

    // The joints a pose moves. Legs are indexed side by side, front to back: left 0..3, right 4..7.
    struct Pose {
        std::array<float, 2 * kLegsPerSide> legSwing{};  // degrees forward about the hip
        std::array<float, 2 * kLegsPerSide> legLift{};   // degrees up
        std::array<float, kTailSegments> tail{};         // pitch of each segment on its parent
        float bodyHeight = 0.0f;                         // metres above the rest height
        float bodyPitch = 0.0f;                          // degrees, nose down
        float clawOpen = 0.0f;                           // degrees each way
        float clawReach = 0.0f;                          // degrees forward
        Pose();
    };

    // skin outside 0..2 reads as 0. The model is a child named "Model" of the parent.
    static GameObject* Build(Scene& scene, int skin, Transform* parent);
    // Poses a model built here under `root` (its "Model" child, or root itself).
    static void Apply(Transform& root, const Pose& pose);
    static float HipHeight();
};

}  // namespace titan
