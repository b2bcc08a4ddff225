/*
 * These tests check Clock, which counts time in ticks of 100 nanoseconds from the first day of
 * year 1. They cover turning dates into ticks and back to text, following the frames, jumps in
 * both directions with limits at each end, and a change of engine.
 */
#include "ServicesFixture.h"

namespace titan {
namespace {

using ClockTest = test::ServicesFixture;

TEST_F(ClockTest, KnownDatesAsTicks) {
    // The last row starts the final second of year 9999. A second has 10,000,000 ticks, so
    // kMaxTicks, 9,999,999 later, is the last tick of that year.
    const struct {
        int y, m, d, h, min, s;
        uint64_t ticks;
    } cases[] = {
        {1, 1, 1, 0, 0, 0, 0},
        {1970, 1, 1, 0, 0, 0, Clock::kUnixEpochTicks},
        {2000, 1, 1, 0, 0, 0, 630822816000000000ull},
        {2024, 2, 29, 12, 30, 15, 638448066150000000ull},
        {9999, 12, 31, 23, 59, 59, Clock::kMaxTicks - 9999999ull},
    };
    for (auto c : cases)
        EXPECT_EQ(Clock::TicksFromDate(c.y, c.m, c.d, c.h, c.min, c.s), c.ticks) << c.y;
    EXPECT_EQ(Clock::Format(638448066150000000ull), "2024-02-29 12:30:15");
    // Zero is the answer for an impossible date, and also the true value of the first day of year
    // 1.
    EXPECT_EQ(Clock::TicksFromDate(2023, 2, 29), 0u);  // no such day
    EXPECT_EQ(Clock::TicksFromDate(2024, 13, 1), 0u);
    EXPECT_EQ(Clock::SecondsToTicks(1.5), 15000000u);
    EXPECT_EQ(Clock::SecondsToTicks(-3.0), 0u);
    EXPECT_DOUBLE_EQ(Clock::TicksToSeconds(Clock::kTicksPerDay), 86400.0);
}

TEST_F(ClockTest, FollowsFrameTimeAndMovesEitherWayWithoutUnderflow) {
    const uint64_t start = Clock::NowTicks();
    Time::SetTimeScale(0.0f);  // frames' real time, not game time
    Seconds(2.0f);
    EXPECT_NEAR(Clock::TicksToSeconds(Clock::NowTicks() - start), 2.0, 1e-3);

    Clock::Advance(86400.0);
    EXPECT_NEAR(Clock::TicksToSeconds(Clock::NowTicks() - start), 86402.0, 1e-3);
    Clock::Advance(-86400.0);
    EXPECT_NEAR(Clock::TicksToSeconds(Clock::NowTicks() - start), 2.0, 1e-3);

    // 1e30 seconds is far outside 64 bits once turned into ticks, so the sum must be limited
    // rather than wrap round.
    Clock::Advance(-1e30);
    EXPECT_EQ(Clock::NowTicks(), 0u);
    Clock::Advance(10.0);  // from the floor, not from far below it
    EXPECT_EQ(Clock::NowTicks(), Clock::SecondsToTicks(10.0));
    Clock::Advance(1e30);
    EXPECT_EQ(Clock::NowTicks(), Clock::kMaxTicks);
}

TEST_F(ClockTest, ANewEngineDoesNotMoveTheClockBack) {
    Seconds(1.0f);
    const uint64_t before = Clock::NowTicks();
    // The old engine is destroyed before the next is made, so the two never exist together.
    engine.reset();
    engine = std::make_unique<Engine>();  // unscaled time restarts at 0
    Frames(1);
    EXPECT_GE(Clock::NowTicks(), before);
}

}  // namespace
}  // namespace titan
