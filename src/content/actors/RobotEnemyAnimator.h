#pragma once

#include <memory>

namespace titan {

class AnimatorController;

// The robot enemies' poses, made in code for every kind: a striding walk, the same walk with the
// guns raised while "Shoot" is set, and a collapse on "Dead". One stride cycle lasts a second at
// speed 1; the template sets the animator's speed so the feet keep pace with the walk.
class RobotEnemyAnimator {
public:
    static constexpr float kCycle = 1.0f;
    static constexpr int kSpinEvents = 10;  // mini-gun barrel turns per cycle while firing

    static std::shared_ptr<const AnimatorController> Controller();
};

}  // namespace titan
