/*
 * Produces the game's local time as a base plus a movable offset, clamped to the tick range. In
 * Realtime the base is the machine's clock at each read; in FrameDriven it is the local time
 * captured at the start plus the unscaled frame time since. Reads, Advance, SetMode and Reset all
 * work on one shared state, which starts itself on first use. The date functions convert between
 * ticks and calendar fields and do not touch that state.
 */
#include "engine/services/Clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/core/Time.h"

namespace titan {
namespace {

// The base comes from startTicks, startUnscaled and carried; offset is kept apart from them so
// that SetMode can restart the base without losing the driver's adjustment.
struct ClockState {
    ClockMode mode = ClockMode::FrameDriven;
    uint64_t startTicks = 0;  // FrameDriven: real local time when the mode began
    double startUnscaled = 0.0;
    double carried = 0.0;  // seconds from engines that came before the current one
    double lastUnscaled = 0.0;
    int64_t offset = 0;
    bool started = false;
};
ClockState gClock;

// Howard Hinnant's days_from_civil: days since 1970-01-01 in the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last. For 2024-03-05: era 5, yoe 24,
    // doy 4, doe 24 * 365 + 6 + 4 = 8770, so the result is 730485 + 8770 - 719468 = 19787. The -3
    // below wraps in unsigned arithmetic and still gives 0 for March.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

void StartIfNeeded() {
    if (gClock.started) return;
    gClock.started = true;
    gClock.startTicks = Clock::RealLocalTicks();
    gClock.startUnscaled = Time::unscaledTime();
    gClock.lastUnscaled = gClock.startUnscaled;
    gClock.carried = 0.0;
}

// Seconds of frame time since the mode began. A new engine restarts unscaled time at 0; the clock
// carries on from where the previous one stopped instead of jumping back.
double FrameElapsed() {
    const double u = Time::unscaledTime();
    // Time running backwards is the sign of a new engine. Started at 2 and last read at 10, a
    // reading of 0.5 carries 8 seconds over and returns 8.5.
    if (u < gClock.lastUnscaled) {
        gClock.carried += gClock.lastUnscaled - gClock.startUnscaled;
        gClock.startUnscaled = 0.0;
    }
    gClock.lastUnscaled = u;
    return gClock.carried + (u - gClock.startUnscaled);
}

uint64_t BaseTicks() {
    StartIfNeeded();
    if (gClock.mode == ClockMode::Realtime) return Clock::RealLocalTicks();
    return gClock.startTicks + Clock::SecondsToTicks(FrameElapsed());
}

uint64_t Clamp(int64_t base, int64_t offset) {
    // Signed arithmetic, because the offset may be negative. Two values within the tick range sum
    // to about 6.3e18 at most, which fits int64_t.
    const int64_t t = base + offset;
    if (t < 0) return 0;
    return static_cast<uint64_t>(t) > Clock::kMaxTicks ? Clock::kMaxTicks : static_cast<uint64_t>(t);
}

}  // namespace

uint64_t Clock::NowTicks() {
    return Clamp(static_cast<int64_t>(BaseTicks()), gClock.offset);
}

void Clock::Advance(double seconds) {
    // Without this a NaN would come out of fmin as the limit and throw the clock to its far end.
    if (!std::isfinite(seconds)) return;
    const int64_t base = static_cast<int64_t>(BaseTicks());
    // Limit to the representable range first, so the sum below cannot overflow.
    const double limit = static_cast<double>(kMaxTicks);
    const double delta = std::fmax(-limit, std::fmin(limit, seconds * static_cast<double>(kTicksPerSecond)));
    int64_t offset = gClock.offset + static_cast<int64_t>(delta);
    // The stored offset is limited, not just the time read from it. After a move back past tick 0
    // the offset is -base, so a following Advance(1) shows at once as tick 10,000,000 instead of
    // first working off the excess.
    if (base + offset < 0) offset = -base;
    if (base + offset > static_cast<int64_t>(kMaxTicks)) offset = static_cast<int64_t>(kMaxTicks) - base;
    gClock.offset = offset;
}

void Clock::SetMode(ClockMode mode) {
    const int64_t offset = gClock.offset;
    gClock = ClockState{};
    gClock.mode = mode;
    gClock.offset = offset;
    // Captures the start now, so frame time counts from the mode change and not from the next
    // read.
    StartIfNeeded();
}

ClockMode Clock::mode() {
    return gClock.mode;
}

void Clock::Reset() {
    gClock = ClockState{};
    StartIfNeeded();
}

uint64_t Clock::RealLocalTicks() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // to_time_t may round up, which would make this remainder negative; the max below then reads
    // it as 0. Dividing by 100 turns nanoseconds into ticks.
    const auto sub = duration_cast<nanoseconds>(now - system_clock::from_time_t(seconds)).count();
    const int64_t localSeconds = static_cast<int64_t>(seconds) + local.tm_gmtoff;
    return static_cast<uint64_t>(static_cast<int64_t>(kUnixEpochTicks) + localSeconds * 10'000'000ll +
                                 std::max<int64_t>(0, sub) / 100);
}

// 719162 is the number of days from 0001-01-01 to 1970-01-01, so 1970-01-02 00:00:01 becomes
// 719163 * 86400 + 1 seconds. Midnight on 0001-01-01 also yields 0, the value returned for an
// impossible date.
uint64_t Clock::TicksFromDate(int year, int month, int day, int hour, int minute, int second) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return 0;
    if (day > kDays[month - 1] + (month == 2 && IsLeap(year))) return 0;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return 0;
    const int64_t days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + 719162;
    const int64_t secs = days * 86400 + hour * 3600 + minute * 60 + second;
    return static_cast<uint64_t>(secs) * kTicksPerSecond;
}

uint64_t Clock::SecondsToTicks(double seconds) {
    // Written as a negated test so that NaN also gives 0. The cap below keeps llround within its
    // range.
    if (!(seconds > 0.0)) return 0;
    const double t = seconds * static_cast<double>(kTicksPerSecond);
    return t >= static_cast<double>(kMaxTicks) ? kMaxTicks : static_cast<uint64_t>(std::llround(t));
}

double Clock::TicksToSeconds(uint64_t ticks) {
    return static_cast<double>(ticks) / static_cast<double>(kTicksPerSecond);
}

// Reverses the March-based day count and drops fractions of a second. For 2024-03-05, z is 739255,
// era 5, doe 8770, yoe 24, doy 4 and mp 0, giving day 5, month 3. January and February belong to
// the previous March-based year, hence the final + (m <= 2).
std::string Clock::Format(uint64_t ticks) {
    const int64_t secs = static_cast<int64_t>(ticks / kTicksPerSecond);
    int64_t z = secs / 86400 - 719162 + 719468;  // days since 0000-03-01
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    const int64_t y = yoe + era * 400 + (m <= 2);
    const int64_t rest = secs % 86400;
    char text[128];
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld %02lld:%02lld:%02lld", static_cast<long long>(y),
                  static_cast<long long>(m), static_cast<long long>(d), static_cast<long long>(rest / 3600),
                  static_cast<long long>(rest / 60 % 60), static_cast<long long>(rest % 60));
    return text;
}

}  // namespace titan
