#include <chrono>
#include <ctime>
#include <thread>

#include <gtest/gtest.h>

#include "platform/time/Time.h"
#include "platform/time/WallClock.h"

namespace pomelu {
namespace {

TEST(ManualWallClock, MovesOnlyWhenTold) {
    ManualWallClock clock;
    EXPECT_EQ(clock.Now().ToStamp(), "2026-01-01 12:00:00");
    EXPECT_EQ(clock.Now(), clock.Now());
    clock.Advance(90.5);
    EXPECT_EQ(clock.Now().ToStamp(), "2026-01-01 12:01:30");
    clock.Advance(0.5);
    EXPECT_EQ(clock.Now().ToStamp(), "2026-01-01 12:01:31");
    clock.Advance(-3600);
    EXPECT_EQ(clock.Now().ToStamp(), "2026-01-01 11:01:31");
    clock.Set(*DateTime::ParseStamp("2024-02-29 23:59:59"));
    clock.Advance(1);
    EXPECT_EQ(clock.Now().ToStamp(), "2024-03-01 00:00:00");

    ManualWallClock other(*DateTime::FromParts(2030, 6, 1));
    EXPECT_EQ(other.Now().ToStamp(), "2030-06-01 00:00:00");
}

TEST(SystemWallClock, ReadsLocalTimeShiftedByItsOffset) {
    SystemWallClock plain;
    SystemWallClock shifted(3600);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const DateTime expected = *DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                                   local.tm_hour, local.tm_min, local.tm_sec);
    const DateTime a = plain.Now();
    const DateTime b = shifted.Now();
    EXPECT_NEAR(DateTime::SecondsBetween(expected, a), 0.0, 5.0);
    EXPECT_NEAR(DateTime::SecondsBetween(a, b), 3600.0, 5.0);

    shifted.AddOffset(-7200);
    EXPECT_EQ(shifted.Offset(), -3600);
    EXPECT_NEAR(DateTime::SecondsBetween(plain.Now(), shifted.Now()), -3600.0, 5.0);
}

TEST(SystemWallClock, AHeldClockStandsStillMovesOnlyByItsOffsetAndGoesOnFromThere) {
    SystemWallClock clock;
    clock.Hold();
    const DateTime held = clock.Now();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(clock.Now(), held);
    clock.AddOffset(30);
    EXPECT_DOUBLE_EQ(DateTime::SecondsBetween(held, clock.Now()), 30.0);
    const auto released = std::chrono::steady_clock::now();
    clock.Release();
    // The 30 ms spent held are not caught up: the reading carries on from held + 30 s, plus only the
    // time since the release (measured, so a busy machine that pauses the test here does not fail it).
    const double after = DateTime::SecondsBetween(held, clock.Now());
    const double sinceRelease = std::chrono::duration<double>(std::chrono::steady_clock::now() - released).count();
    EXPECT_GE(after, 30.0);
    EXPECT_LT(after, 30.0 + sinceRelease + 0.01);
    EXPECT_NEAR(clock.Offset(), 30.0, 1.0);  // less the time spent held
}

TEST(SteppedWallClock, MovesOnlyWithItsElapsedSecondsAndItsOffset) {
    double elapsed = 0;
    const DateTime start = *DateTime::ParseStamp("2026-03-01 08:00:00");
    SteppedWallClock clock(start, [&] { return elapsed; });
    EXPECT_EQ(clock.Now(), start);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(clock.Now(), start);  // the machine's time does not move it
    elapsed = 1.5;
    EXPECT_DOUBLE_EQ(DateTime::SecondsBetween(start, clock.Now()), 1.5);

    // A trip to the background: held, moved by exactly its seconds, and on from there.
    clock.Hold();
    elapsed = 2.0;  // frames do not move a held clock either
    EXPECT_DOUBLE_EQ(DateTime::SecondsBetween(start, clock.Now()), 1.5);
    clock.AddOffset(600);
    EXPECT_DOUBLE_EQ(DateTime::SecondsBetween(start, clock.Now()), 601.5);
    clock.Release();
    EXPECT_DOUBLE_EQ(DateTime::SecondsBetween(start, clock.Now()), 601.5);
    elapsed = 3.0;
    EXPECT_DOUBLE_EQ(DateTime::SecondsBetween(start, clock.Now()), 602.5);
    clock.AddOffset(-3600);
    EXPECT_EQ(clock.Now().ToStamp(), "2026-03-01 07:10:02");
}

TEST(SteppedWallClock, WholeSecondDropsTheFraction) {
    const DateTime t = *DateTime::ParseStamp("2026-12-31 23:59:59");
    EXPECT_EQ(SteppedWallClock::WholeSecond(t), t);
    EXPECT_EQ(SteppedWallClock::WholeSecond(t.AddSeconds(0.999)), t);
    EXPECT_EQ(SteppedWallClock::WholeSecond(t.AddSeconds(1.25)).ToStamp(), "2027-01-01 00:00:00");
}

TEST(Time, FramesAdvanceGameAndUnscaledClocks) {
    Time t;
    EXPECT_EQ(t.frameCount(), 0);
    t.BeginFrame(0.5f);
    t.BeginFrame(0.25f);
    EXPECT_EQ(t.frameCount(), 2);
    EXPECT_FLOAT_EQ(t.deltaTime(), 0.25f);
    EXPECT_DOUBLE_EQ(t.time(), 0.75);
    EXPECT_DOUBLE_EQ(t.unscaledTime(), 0.75);

    t.SetTimeScale(0);  // paused game: the game clock stops, real time goes on
    t.BeginFrame(1.0f);
    EXPECT_FLOAT_EQ(t.deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(t.unscaledDeltaTime(), 1.0f);
    EXPECT_DOUBLE_EQ(t.time(), 0.75);
    EXPECT_DOUBLE_EQ(t.unscaledTime(), 1.75);

    t.SetTimeScale(2);
    t.BeginFrame(0.5f);
    EXPECT_DOUBLE_EQ(t.time(), 1.75);
    t.SetTimeScale(-1);  // never runs backwards
    EXPECT_EQ(t.timeScale(), 0);
}

}  // namespace
}  // namespace pomelu
