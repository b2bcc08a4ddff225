#pragma once

#include <cstdint>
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
    static constexpr int kMaxCoins = 999'999'999;
    static constexpr int kRewardDays = 7;

    static constexpr std::string_view kPurchaseNotSaved =
        "Your purchase could not be saved, nothing was taken.";
    static constexpr std::string_view kRewardNotSaved = "Your reward could not be saved, nothing was taken.";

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

    // Ownership keys (and the flags read as "holds 1") test for exactly 1; index 0 of robots and
    // weapons is always owned.
    static bool IsOwned(std::string_view ownershipKey);
    // Flags read as "set" when non-zero.
    static bool IsSet(std::string_view flagKey);

    // [SECTION] Sanitising reads
    // The file may have been edited outside the game: every stored value the game shows or computes
    // with is read through one of these and comes back in range, whatever the key holds.

    // "CashReward" clamped to 0..kMaxCoins.
    static int Coins();
    // coins + amount, saturating at 0 and kMaxCoins; amount may be negative.
    static int CoinsPlus(int coins, int amount);
    // Adds to the stored coins, saturating; returns the new total. `saved` (if given) tells whether
    // the write landed.
    static int AddCoins(int amount, bool* saved = nullptr);
    // "Name" under the profile's rule (ProfileName); "PlayerName" when missing or blank. Read once
    // per screen: a huge stored value costs one read and a bounded scan, never a scan per frame.
    static std::string PlayerName();
    // "Pictureid" when it names one of the screen's `pictureCount` pictures, else 0.
    static int PictureId(int pictureCount);
    // "ModeSelected" when it is a mode (1 to 3), else 1.
    static int ModeSelected();
    // "Btnsnumbering" when it is a day index (0 to 6), else 0 (day 1).
    static int RewardDay();
    // "Lastbtnopen" as clock ticks; false when missing or not a plain unsigned decimal.
    static bool LastRewardClaim(uint64_t& ticks);

    // [SECTION] Purchases and claims
    enum class PurchaseResult { Bought, AlreadyOwned, NotEnoughCoins, StoreFailed };

    // Debit and ownership land in one store batch or not at all. Coins equal to the price are enough.
    // On StoreFailed nothing changed and the player is told on screen.
    static PurchaseResult Purchase(std::string_view ownershipKey, int price);
    // One daily claim in one batch: the claim time, the first-claim flag, the coins (saturating) or
    // the weapon, and the next day. Returns whether it landed; when not, nothing changed and the
    // player is told on screen. `coinsAfter` gets the coins the claim leaves.
    static bool ClaimDailyReward(uint64_t claimTicks, int coins, std::string_view weaponKey, int nextDay,
                                 int* coinsAfter = nullptr);
};

}  // namespace titan
