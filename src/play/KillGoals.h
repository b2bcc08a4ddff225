#pragma once

#include <optional>

namespace titan {

// The kill goals that end a level in success, keyed by mode and level. The enemy total the HUD
// shows comes from the level's data and is a separate number.
class KillGoals {
public:
    // Mode numbers of the selection record.
    static constexpr int kCareerMode = 1;
    static constexpr int kCreeperMode = 2;
    static constexpr int kScorpianMode = 3;
    static constexpr int kFirstLevel = 1;
    static constexpr int kLastLevel = 100;

    // Kills that win the level; none for Scorpian mode (won on points), for other modes and for
    // levels outside 1 to 100.
    static std::optional<int> Goal(int mode, int level);
    static std::optional<int> CareerGoal(int level);
    static std::optional<int> CreeperGoal(int level);

    // True once `kills` reach the goal; never for a level without one.
    static bool IsReached(int mode, int level, int kills);
};

}  // namespace titan
