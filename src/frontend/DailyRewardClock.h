#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace titan {

// The arithmetic of the daily reward's wait, kept apart from the panel so it can be checked on
// its own: reading the stored claim time, the time left and the countdown text.
class DailyRewardClock {
public:
    static constexpr uint64_t kTicksPerMillisecond = 10'000ull;

    // A plain unsigned decimal ("638412345678901234"); nothing else is accepted: no sign, no
    // blanks, no digits past 2^64 - 1.
    static bool ParseTicks(std::string_view text, uint64_t& ticks);

    // Seconds until the next reward. The elapsed time is an unsigned difference, so a clock set
    // back before the claim wraps to a huge value and the reward is ready at once.
    static double SecondsLeft(uint64_t nowTicks, uint64_t lastClaimTicks, float waitMilliseconds);
    static bool IsReady(double secondsLeft) { return secondsLeft < 0.0; }

    // "5h 07m 03s " for 5 hours, 7 minutes and 3.2 seconds left.
    static std::string Countdown(double secondsLeft);
};

}  // namespace titan
