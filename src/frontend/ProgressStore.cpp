/*
 * Turns stored integers and strings into game progress, and writes completions, coins, ownership
 * and reward claims back through Prefs. No state is held here; values are read from the store when
 * asked for. An empty result from CompletionPrefix doubles as the test for an unknown mode.
 * Purchase and ClaimDailyReward group their writes in one batch and report a failed one both to
 * the log and to the player.
 */
#include "frontend/ProgressStore.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/PlayerNotices.h"
#include "engine/core/Prefs.h"
#include "engine/core/SettingsStore.h"
#include "frontend/DailyRewardClock.h"
#include "frontend/ProfileName.h"

namespace titan {

std::string_view ProgressStore::CompletionPrefix(int mode) {
    switch (mode) {
        case kCareerMode:
            return "lv";
        case kCreeperMode:
            return "lvl";
        case kScorpianMode:
            return "lvlS";
        default:
            return {};
    }
}

std::string ProgressStore::CompletionKey(int mode, int level) {
    std::string_view prefix = CompletionPrefix(mode);
    if (prefix.empty() || level < 1 || level > kLevelCount) return {};
    return std::string(prefix) + std::to_string(level);
}

// Zero-based, unlike the completion keys: level 1 gives "Power0". The level is not range-checked
// here.
std::string ProgressStore::PowerKey(int level) {
    return "Power" + std::to_string(level - 1);
}

bool ProgressStore::WriteCompletion(int mode, int level) {
    std::string key = CompletionKey(mode, level);
    // Keeps a bad mode or level from being written under an empty key; the caller gets the same
    // false as for a failed write.
    if (key.empty()) return false;
    return Prefs::SetInt(key, 1);
}

int ProgressStore::CompletedCount(int mode) {
    if (CompletionPrefix(mode).empty()) return 0;
    const int last = mode == kCareerMode ? kLevelCount - 1 : kLevelCount;
    int count = 0;
    for (int level = 1; level <= last; ++level)
        count += Prefs::GetInt(CompletionKey(mode, level), 0) == 1;
    return count;
}

bool ProgressStore::IsLevelPlayable(int mode, int level) {
    if (CompletionPrefix(mode).empty() || level < 1 || level > kLevelCount) return false;
    // Level 1 needs nothing; Career level 5 needs "lv4" to hold exactly 1, so a win opens only the
    // level after it.
    return level == 1 || Prefs::GetInt(CompletionKey(mode, level - 1), 0) == 1;
}

bool ProgressStore::IsModeAvailable(int mode) {
    switch (mode) {
        case kCareerMode:
            return true;
        case kCreeperMode:
            // Any non-zero value opens the mode, which is looser than the exact 1 that
            // IsLevelPlayable asks for.
            return Prefs::GetInt("lv10", 0) != 0;
        case kScorpianMode:
            return Prefs::GetInt("lv20", 0) != 0;
        default:
            return false;
    }
}

bool ProgressStore::IsOwned(std::string_view ownershipKey) {
    return Prefs::GetInt(ownershipKey, 0) == 1;
}

bool ProgressStore::IsSet(std::string_view flagKey) {
    return Prefs::GetInt(flagKey, 0) != 0;
}

// [SECTION] Sanitising reads

int ProgressStore::Coins() {
    return std::clamp(Prefs::GetInt(kCashReward, 0), 0, kMaxCoins);
}

int ProgressStore::CoinsPlus(int coins, int amount) {
    // Widened first, because an int sum could overflow before the clamp: 999'999'990 plus 50 comes
    // back as 999'999'999, and 100 minus 150 as 0.
    const long long sum = static_cast<long long>(coins) + amount;
    return static_cast<int>(std::clamp<long long>(sum, 0, kMaxCoins));
}

// Returns the computed total even when the write fails, so a caller that must know the difference
// passes `saved`.
int ProgressStore::AddCoins(int amount, bool* saved) {
    const int total = CoinsPlus(Coins(), amount);
    const bool landed = Prefs::SetInt(kCashReward, total);
    if (saved) *saved = landed;
    return total;
}

std::string ProgressStore::PlayerName() {
    // Cleaned before the blank test, since dropping control characters and cutting to 20 code
    // points can leave only blanks.
    std::string name = ProfileName::Sanitize(Prefs::GetString(kName, kDefaultName));
    if (ProfileName::IsBlank(name)) return std::string(kDefaultName);
    return name;
}

int ProgressStore::PictureId(int pictureCount) {
    const int stored = Prefs::GetInt(kPictureId, 0);
    // With a pictureCount of 0 the result is still 0, so the caller must not index an empty list
    // with it.
    return stored >= 0 && stored < pictureCount ? stored : 0;
}

int ProgressStore::ModeSelected() {
    const int stored = Prefs::GetInt(kModeSelected, kDefaultModeSelected);
    if (!CompletionPrefix(stored).empty()) return stored;
    Log::Info("\"ModeSelected\" is " + std::to_string(stored) + ", not a mode; highlighting Career mode");
    return kDefaultModeSelected;
}

int ProgressStore::RewardDay() {
    const int stored = Prefs::GetInt(kBtnsNumbering, 0);
    if (stored >= 0 && stored < kRewardDays) return stored;
    // Without this the reward panel would stay up with nothing to claim for ever.
    Log::Warning("\"Btnsnumbering\" is " + std::to_string(stored) +
                 ", not a day from 0 to 6; offering day 1");
    return 0;
}

bool ProgressStore::LastRewardClaim(uint64_t& ticks) {
    return DailyRewardClock::ParseTicks(Prefs::GetString(kLastBtnOpen, ""), ticks);
}

// [SECTION] Purchases and claims

ProgressStore::PurchaseResult ProgressStore::Purchase(std::string_view ownershipKey, int price) {
    if (IsOwned(ownershipKey)) return PurchaseResult::AlreadyOwned;
    // Read once, so the price check and the debit work from the same balance: 500 coins and a
    // price of 500 pass and leave 0.
    const int coins = Coins();
    if (coins < price) return PurchaseResult::NotEnoughCoins;
    const bool committed = Prefs::Store().Batch([&] {
        Prefs::SetInt(kCashReward, CoinsPlus(coins, -price));
        Prefs::SetInt(ownershipKey, 1);
    });
    if (!committed) {
        Log::Warning("Purchase of " + std::string(ownershipKey) + " could not be saved; no coins were taken");
        PlayerNotices::Post(kPurchaseNotSaved, PlayerNotices::Kind::Error);
        return PurchaseResult::StoreFailed;
    }
    return PurchaseResult::Bought;
}

bool ProgressStore::ClaimDailyReward(uint64_t claimTicks, int coins, std::string_view weaponKey, int nextDay,
                                     int* coinsAfter) {
    int total = Coins();
    // The claim time, the reward and the next day land together, so a crash cannot pay a day twice
    // or skip it.
    const bool committed = Prefs::Store().Batch([&] {
        Prefs::SetString(kLastBtnOpen, std::to_string(claimTicks));
        Prefs::SetInt(kRewardFirstTime, 1);
        // A weapon day ignores `coins` and leaves total as read, so coinsAfter then reports an
        // unchanged balance.
        if (weaponKey.empty()) {
            total = CoinsPlus(total, coins);
            Prefs::SetInt(kCashReward, total);
        } else {
            Prefs::SetInt(weaponKey, 1);
        }
        // Stored as given: the caller must wrap it to 0..6, since RewardDay reads a 7 back as day
        // index 0 with a warning.
        Prefs::SetInt(kBtnsNumbering, nextDay);
    });
    if (!committed) {
        Log::Warning("Daily reward: the claim could not be saved; nothing was given or taken");
        PlayerNotices::Post(kRewardNotSaved, PlayerNotices::Kind::Error);
        // coinsAfter stays untouched, as total may already include the reward that did not land.
        return false;
    }
    if (coinsAfter) *coinsAfter = total;
    return true;
}

}  // namespace titan
