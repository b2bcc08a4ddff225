#pragma once

#include <string>
#include <string_view>

namespace titan {

// The catalogue of saved keys and the rules that turn level completions into unlocked levels and
// modes. Every value lives in the settings store (Prefs); nothing else is saved.
class ProgressStore {
public:
    // Keys, exactly as stored.
    static constexpr std::string_view kCashReward = "CashReward";
    static constexpr std::string_view kName = "Name";
    static constexpr std::string_view kPictureId = "Pictureid";
    static constexpr std::string_view kCheckForFirstTime = "CheckforFirsttime";
    static constexpr std::string_view kModeSelected = "ModeSelected";
    static constexpr std::string_view kRobot1 = "tarnwick.robot1";
    static constexpr std::string_view kRobot2 = "tarnwick.robot2";
    static constexpr std::string_view kRiffle1 = "tarnwick.riffle1";
    static constexpr std::string_view kRiffle2 = "tarnwick.riffle2";
    static constexpr std::string_view kGetlin = "tarnwick.getlin";
    static constexpr std::string_view kBazooka = "tarnwick.bazooka";
    static constexpr std::string_view kRewardFirstTime = "Rewardfirsttime";
    static constexpr std::string_view kLastBtnOpen = "Lastbtnopen";
    static constexpr std::string_view kBtnsNumbering = "Btnsnumbering";
    static constexpr std::string_view kRewardCount = "rewardcount";
    static constexpr std::string_view kIsFirstTime = "isFirstTime";

    static constexpr std::string_view kDefaultName = "PlayerName";
    static constexpr int kDefaultModeSelected = 1;

    static constexpr int kCareerMode = 1;
    static constexpr int kCreeperMode = 2;
    static constexpr int kScorpianMode = 3;
    static constexpr int kLevelCount = 100;

    // "lv", "lvl", "lvlS" for modes 1, 2, 3; empty for any other mode.
    static std::string_view CompletionPrefix(int mode);
    // Prefix + level in plain decimal ("lv7", "lvlS100"); empty when mode or level is out of range.
    static std::string CompletionKey(int mode, int level);
    // "Power" + (level - 1), for career levels.
    static std::string PowerKey(int level);

    // Writes the one completion key of a won level; any other mode or level writes nothing.
    static bool WriteCompletion(int mode, int level);
    // How many of the mode's counted keys hold exactly 1. Career counts "lv1" to "lv99" only, so
    // its count stops at 99 and level 100 stays highlighted after it is won.
    static int CompletedCount(int mode);
    static bool IsLevelPlayable(int mode, int level);
    // Career is always open; Creeper opens with "lv10", Scorpian with "lv20" (the keys themselves,
    // not the count).
    static bool IsModeAvailable(int mode);

    // Ownership keys test for exactly 1; index 0 of robots and weapons is always owned.
    static bool IsOwned(std::string_view ownershipKey);
};

}  // namespace titan
