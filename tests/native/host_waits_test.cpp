/*
 * Drives the two waits on the fake's clocks and checks when they end and which calls they make.
 * WaitSeconds ends at a time of day, the rounded start plus the seconds, while PauseSeconds
 * measures a span on the monotonic clock. Sleeping moves the fake's time forward, sleepAdvanceCap
 * limits one such step, and onPump lets a test act in the middle of a wait.
 */
#include <gtest/gtest.h>

#include "fake_window_system.h"
#include "host/waits.h"
#include "message_sequences.h"

namespace vornic::testing {
namespace {

struct WaitCase {
  const char* name;
  double start;
  int seconds;
  double end;  // time of day when the wait returns
};

TEST(HostWaitSeconds, EndsAtRoundedStartPlusSeconds) {
  // The two half rows tell the rounding apart: 100.5 goes down to 100 and ends at 101, while 101.5
  // goes up to 102 and ends at 103.
  const WaitCase cases[] = {
      {"1 s from 100.3", 100.3, 1, 101.0},
      {"1 s from 100.7", 100.7, 1, 102.0},
      {"0 s from 100.7", 100.7, 0, 101.0},
      {"1 s from 100.5 (half to even)", 100.5, 1, 101.0},
      {"1 s from 101.5 (half to even)", 101.5, 1, 103.0},
      {"2 s from 100.0", 100.0, 2, 102.0},
  };
  for (const WaitCase& c : cases) {
    SCOPED_TRACE(c.name);
    FakeWindowSystem fake;
    fake.timeOfDay = c.start;
    WaitSeconds(fake, c.seconds);
    EXPECT_NEAR(fake.timeOfDay, c.end, 1e-9);
    // It sleeps to the deadline rather than spinning.
    EXPECT_LE(fake.Count(Call::SleepUntilEvent), 2);
  }
}

TEST(HostWaitSeconds, AWaitAlreadyOverReturnsWithoutPumping) {
  // Each start rounds down to 100, so the deadline is not ahead of the clock.
  for (double start : {100.3, 100.0, 100.49}) {
    FakeWindowSystem fake;
    fake.timeOfDay = start;
    WaitSeconds(fake, 0);
    EXPECT_EQ(fake.Count(Call::PumpEvents), 0) << start;
    EXPECT_EQ(fake.timeOfDay, start);
  }
}

TEST(HostWaitSeconds, PumpsWhileWaitingAndSleepsInSmallSteps) {
  FakeWindowSystem fake;
  fake.timeOfDay = 100.3;
  fake.sleepAdvanceCap = 0.1;  // events keep arriving every 0.1 s
  int handled = 0;
  fake.onPump = [&] { ++handled; };
  WaitSeconds(fake, 1);
  // Sums of 0.1 s steps carry rounding crumbs; allow for them.
  EXPECT_NEAR(fake.timeOfDay, 101.0, 1e-6);
  // From 100.3 to 101.0 is 0.7 s, which takes at least seven steps of 0.1 s.
  EXPECT_GE(handled, 7);
  EXPECT_EQ(fake.Log().front().call, Call::TimeOfDay);
}

TEST(HostWaitSeconds, SpansMidnight) {
  FakeWindowSystem fake;
  fake.timeOfDay = 86399.7;  // rounds to 86400: ends at 1.0 the next day
  fake.sleepAdvanceCap = 0.25;
  const double monotonicStart = fake.monotonic;
  WaitSeconds(fake, 1);
  EXPECT_NEAR(fake.timeOfDay, 1.0, 1e-6);
  // The time of day alone would also fit a wait one day longer; 0.3 s to midnight plus 1 s gives
  // 1.3.
  EXPECT_NEAR(fake.monotonic - monotonicStart, 1.3, 1e-6);
}

TEST(HostWaitSeconds, AClockJumpBackCannotHangTheWait) {
  FakeWindowSystem fake;
  fake.timeOfDay = 50000.2;
  fake.sleepAdvanceCap = 0.1;
  bool jumped = false;
  fake.onPump = [&] {
    if (!jumped) fake.timeOfDay -= 3600;  // the clock is set back an hour
    jumped = true;
  };
  const double monotonicStart = fake.monotonic;
  WaitSeconds(fake, 1);
  // Rounding up can add at most half a second, so no proper 1 s wait exceeds 1.5 s. That bound
  // ends this one, where the time of day alone would need another hour.
  EXPECT_NEAR(fake.monotonic - monotonicStart, 1.5, 1e-6);
}

TEST(HostPauseSeconds, WaitsOnTheMonotonicClockPumpingFirst) {
  FakeWindowSystem fake;
  fake.timeOfDay = 10;
  const double start = fake.monotonic;
  PauseSeconds(fake, 0.3);
  EXPECT_NEAR(fake.monotonic - start, 0.3, 1e-9);
  // One sleep covers the whole 0.3 s, with a pump on either side of it. No TimeOfDay entry may
  // appear, so clock changes cannot affect a pause.
  EXPECT_THAT(fake.Log(), ElementsAreSequence({{Role::None, Call::MonotonicSeconds},
                                               {Role::None, Call::MonotonicSeconds},
                                               {Role::None, Call::PumpEvents},
                                               {Role::None, Call::MonotonicSeconds},
                                               {Role::None, Call::SleepUntilEvent},
                                               {Role::None, Call::PumpEvents},
                                               {Role::None, Call::MonotonicSeconds}}));
}

TEST(HostPauseSeconds, ZeroPauseDoesNothing) {
  FakeWindowSystem fake;
  PauseSeconds(fake, 0);
  EXPECT_EQ(fake.Count(Call::PumpEvents), 0);
}

}  // namespace
}  // namespace vornic::testing
