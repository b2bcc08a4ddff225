#pragma once

#include <cstdint>
#include <string>

namespace titan {

enum class ClockMode {
    Realtime,     // the machine's local time on every read
    FrameDriven,  // local time at start-up plus the frames' unscaled time: the same on every run
};

// Local wall-clock time as 100-nanosecond ticks since 0001-01-01 00:00 (the daily reward and the
// reminders count in these), plus an offset the automation driver can move either way.
// FrameDriven is the default so that headless runs and tests see a repeatable clock.
class Clock {
public:
    static constexpr uint64_t kTicksPerSecond = 10'000'000ull;
    static constexpr uint64_t kTicksPerDay = 86'400ull * kTicksPerSecond;
    static constexpr uint64_t kUnixEpochTicks = 621'355'968'000'000'000ull;  // 1970-01-01 00:00
    static constexpr uint64_t kMaxTicks = 3'155'378'975'999'999'999ull;      // 9999-12-31 23:59:59.9999999

    static uint64_t NowTicks();
    static void Advance(double seconds);  // negative moves back; never below tick 0
    static void SetMode(ClockMode mode);  // restarts from the real local time
    static ClockMode mode();
    static void Reset();  // FrameDriven from now, no offset

    static uint64_t RealLocalTicks();
    // 0 for an impossible date.
    static uint64_t TicksFromDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static uint64_t SecondsToTicks(double seconds);  // negative reads as 0
    static double TicksToSeconds(uint64_t ticks);
    static std::string Format(uint64_t ticks);  // "2024-03-05 14:07:09"
};

}  // namespace titan
