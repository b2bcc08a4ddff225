#pragma once

#include <string>
#include <string_view>

namespace titan {

// Scene object names that actors compare, as exact text. A spawned copy of a template is named
// after the template with kCloneSuffix appended.
struct WorldNames {
    static constexpr std::string_view kCloneSuffix = "(Clone)";

    static constexpr std::string_view kRobotPlayer =
        "Robot Player";  // the robot form, for its own wreck effect
    // Soldiers spawned from this template raise no death event, so the wave spawners leave them be.
    static constexpr std::string_view kTransformernewEnemy = "TransformernewEnemy";
    static constexpr std::string_view kTransformernewEnemyClone = "TransformernewEnemy(Clone)";
    static constexpr std::string_view kEnem = "enem";  // an enemy vehicle: extra 100 coins and a kill
    // What a rocket's direct hit may strike: a destructible vehicle, a second destructible, a civilian.
    static constexpr std::string_view kCollision1 = "Collision (1)";
    static constexpr std::string_view kCollider = "Collider";
    static constexpr std::string_view kCivilian = "Civilian";
    static constexpr std::string_view kShouldMovePos = "ShouldMovePos";  // where a pulled car is dragged
    static constexpr std::string_view kHealthforCreeper = "HealthforCreeper";  // Creeper health display

    static std::string CloneName(std::string_view templateName) {
        return std::string(templateName) + std::string(kCloneSuffix);
    }
    // Junction branches are named "1", "2", ... after their number.
    static std::string BranchName(int branch) { return std::to_string(branch); }
};

}  // namespace titan
