#pragma once

#include <string_view>

namespace titan {

// Named messages sent to every component of a struck object; a missing receiver is no error.
// The game's receivers apply their own fixed amounts, not the one in the record.
struct WorldMessages {
    // The shooter framework's hit record: rocket blasts, guns, projectiles, grenades, melee.
    static constexpr std::string_view kOnHit = "OnHit";

    // Sent by the launcher weapons.
    static constexpr std::string_view kApplyDamage = "ApplyDamage";              // a damage record: droids
    static constexpr std::string_view kReduceEnemyHealth = "ReduceEnemyHealth";  // an amount: robot enemies
    static constexpr std::string_view kDamage = "Damage";                        // an amount: soldiers
    static constexpr std::string_view kReduceEnemyHealthTank =
        "ReduceEnemyHealthTank";                                                   // no receiver of ours
    static constexpr std::string_view kReducePlayerHealth = "ReducePlayerHealth";  // no receiver of ours

    // Fixed amounts the receivers of "OnHit" apply.
    static constexpr float kOnHitSoldierDamage = 30.0f;
    static constexpr float kOnHitRobotDamage = 40.0f;
    static constexpr float kOnHitRobot2Damage = 50.0f;
    static constexpr float kOnHitDroidDamage = 300.0f;
    static constexpr int kOnHitBlastDamage = 100;
};

}  // namespace titan
