#pragma once

#include <array>
#include <string_view>

namespace titan {

// Tags the actors compare, exactly and case-sensitively. Scene content must carry these spellings;
// an object with any other tag is ignored by every actor test.
struct WorldTags {
    static constexpr std::string_view kPlayer = "Player";  // the player's forms
    static constexpr std::string_view kDroidDetector =
        "DroidDetector";                               // what droids aim at; water ends the level
    static constexpr std::string_view kHead = "head";  // player head volume: particles hurt by 1
    static constexpr std::string_view kPlayerSphare =
        "PlayerSphare";                                        // the player's own missiles pass through it
    static constexpr std::string_view kEnemy = "Enemy";        // soldiers and robot enemies
    static constexpr std::string_view kEnemyCar = "EnemyCar";  // the second robot-enemy kind
    static constexpr std::string_view kDroidEnemy = "DroidEnemy";  // droids
    static constexpr std::string_view kDead = "dead";              // set by a robot enemy on its own death
    static constexpr std::string_view kVehicle = "Vehicle";        // a traffic car part that can be pulled
    static constexpr std::string_view kHandleTrigger = "HandleTrigger";  // the other pullable car part
    static constexpr std::string_view kEnemyTank = "EnemyTank";          // a launcher lock-on target
    static constexpr std::string_view kReach = "Reach";                  // the reach-the-place marker

    static constexpr std::array<std::string_view, 12> kAll = {
        kPlayer,     kDroidDetector, kHead,    kPlayerSphare,  kEnemy,     kEnemyCar,
        kDroidEnemy, kDead,          kVehicle, kHandleTrigger, kEnemyTank, kReach};

    static constexpr bool IsKnown(std::string_view tag) {
        for (std::string_view known : kAll)
            if (known == tag) return true;
        return false;
    }
};

}  // namespace titan
