/*
 * Turns a stored claim time into a wait and a label. ParseTicks reads the text into ticks,
 * SecondsLeft subtracts two tick values, and Countdown formats the result. No state is kept
 * between the calls.
 */
#include "frontend/DailyRewardClock.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace titan {

bool DailyRewardClock::ParseTicks(std::string_view text, uint64_t& ticks) {
    // 2^64 - 1 has 20 digits: anything longer is refused before it is scanned.
    if (text.empty() || text.size() > std::numeric_limits<uint64_t>::digits10 + 1) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A 20-digit number can still exceed the range, which from_chars reports as an error. The
    // caller's ticks stay untouched on each failure path.
    if (error != std::errc() || end != text.data() + text.size()) return false;
    ticks = value;
    return true;
}

double DailyRewardClock::SecondsLeft(uint64_t nowTicks, uint64_t lastClaimTicks, float waitMilliseconds) {
    uint64_t elapsedMs = (nowTicks - lastClaimTicks) / kTicksPerMillisecond;
    return (static_cast<double>(waitMilliseconds) - static_cast<double>(elapsedMs)) / 1000.0;
}

std::string DailyRewardClock::Countdown(double secondsLeft) {
    // Rounding the whole time first keeps "0h 59m 60s" from showing for 59.6 s past a minute.
    double rounded = std::round(std::max(0.0, secondsLeft));
    // Converting a double too large for int64_t is undefined, so a huge wait shows as zero
    // instead.
    if (rounded > static_cast<double>(std::numeric_limits<int64_t>::max() / 2)) rounded = 0.0;
    auto total = static_cast<int64_t>(rounded);
    // For example, 3725 seconds give 1 hour, 125 / 60 = 2 minutes and 5 seconds: "1h 02m 05s ".
    int64_t hours = total / 3600;
    int64_t minutes = (total % 3600) / 60;
    int64_t seconds = total % 60;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%lldh %02lldm %02llds ", static_cast<long long>(hours),
                  static_cast<long long>(minutes), static_cast<long long>(seconds));
    return buffer;
}

}  // namespace titan
