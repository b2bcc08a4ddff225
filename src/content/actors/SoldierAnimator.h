#pragma once

#include <memory>

namespace titan {

class AnimatorController;

// The soldier's states and parameters, shared by every soldier. Poses are procedural: they swing
// the figure's joints (Hips, ArmL, ArmR, LegL, LegR) built by SoldierTemplate.
class SoldierAnimator {
public:
    static constexpr int kDeathCount = 6;
    static constexpr int kAlertCount = 3;
    static std::shared_ptr<const AnimatorController> Controller();
};

}  // namespace titan
