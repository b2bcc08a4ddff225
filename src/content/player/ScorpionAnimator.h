#pragma once

#include <memory>

namespace titan {

class AnimatorController;

// The scorpion's states over ScorpionModel's joints: "IDLE", "Walk" (the legs step in two sets of
// four, a foot event each half), "Swing" (claws and tail strike), "Swinging" (the leap, legs
// tucked) and "SwingLand" (back down). Parameters: float "Walk", bools "Swing" and "IDLE",
// trigger "swingLand".
class ScorpionAnimator {
public:
    static constexpr float kLandSeconds = 0.6f;
    static constexpr float kLandDrop = 14.0f;  // metres per second down while landing
    // `quick`: the Scorpian-mode walk, paced for three times the speed.
    static std::shared_ptr<const AnimatorController> Controller(bool quick = false);
};

}  // namespace titan
