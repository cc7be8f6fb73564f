/*
 * Checks the reminder countdown: restartCountdown arms a CountdownState, and each countdownTick
 * call takes the current time and the length in seconds and returns an action and a label. The
 * first tick after arming sets the deadline to that tick plus the length, so time between the load
 * and the first tick is not counted. The label is the whole seconds left after a space, at least
 * two digits wide. A length of zero or less ends the program at once, and kTimerOff switches the
 * count off.
 */
#include "reminders/countdown.hpp"

#include <gtest/gtest.h>

#include "core/settings_file.hpp"

namespace dayvane {
namespace {

using namespace std::chrono;

const DateTime kLoaded = local_days{2001y / June / 10} + 8h;

TEST(Countdown, ShowsTheFullLengthAtTheFirstTickAndCountsDownEachSecond) {
  CountdownState state;
  restartCountdown(state, kLoaded, 30);  // the load's refresh
  const DateTime firstTick = kLoaded + 3s;
  EXPECT_EQ(countdownTick(state, firstTick, 30).label, " 30");
  EXPECT_TRUE(state.armed);
  EXPECT_EQ(state.closeDeadline, firstTick + 30s);

  const struct {
    milliseconds after;
    std::string label;
  } ticks[] = {{200ms, " 30"}, {1s, " 29"}, {1400ms, " 29"}, {2s, " 28"},
               {25s, " 05"},   {29s, " 01"}, {29800ms, " 01"}};
  for (const auto& tick : ticks) {
    SCOPED_TRACE(tick.after.count());
    // Times are floored to whole seconds, so 1400ms counts as 1s and shows " 29", and 29800ms
    // counts as 29s and shows " 01".
    const TickResult result =
        countdownTick(state, floor<seconds>(firstTick + tick.after), 30);
    EXPECT_EQ(result.action, TickAction::Show);
    EXPECT_EQ(result.label, tick.label);
  }
  // At the deadline itself nothing is left: the label reads " 00" and the state is disarmed.
  const TickResult end = countdownTick(state, firstTick + 30s, 30);
  EXPECT_EQ(end.action, TickAction::EndProgram);
  EXPECT_EQ(end.label, " 00");
  EXPECT_FALSE(state.armed);
}

TEST(Countdown, ShowsLongLengthsWhole) {
  CountdownState state;
  // Nothing calls restartCountdown here: the first tick arms the count, so 115 s later 5 s remain
  // and show as " 05".
  EXPECT_EQ(countdownTick(state, kLoaded, 120).label, " 120");
  EXPECT_EQ(countdownTick(state, kLoaded + 115s, 120).label, " 05");
}

TEST(Countdown, SwitchesOffWhenTheLengthIs9999) {
  CountdownState state;
  const TickResult result = countdownTick(state, kLoaded, kTimerOff);
  EXPECT_EQ(result.action, TickAction::SwitchOff);
  EXPECT_EQ(result.label, "");
  EXPECT_FALSE(state.armed);
}

TEST(Countdown, EndsAtTheFirstTickWhenTheLengthIsZeroOrLess) {
  for (const std::int16_t length : {std::int16_t{0}, std::int16_t{-1}, std::int16_t{-30}}) {
    SCOPED_TRACE(length);
    CountdownState state;
    const TickResult result = countdownTick(state, kLoaded, length);
    EXPECT_EQ(result.action, TickAction::EndProgram);
    EXPECT_FALSE(state.armed);
  }
}

TEST(Countdown, ARefreshRestartsTheFullLength) {
  CountdownState state;
  countdownTick(state, kLoaded, 30);
  ASSERT_EQ(countdownTick(state, kLoaded + 20s, 30).label, " 10");

  // Make Changes, then Remind a minute later: the count runs again from the top.
  restartCountdown(state, kLoaded + 80s, 30);
  EXPECT_TRUE(state.armed);
  // The tick after the restart sets a new deadline at 110 s, so a tick at 109 s leaves one second.
  EXPECT_EQ(countdownTick(state, kLoaded + 80s, 30).label, " 30");
  EXPECT_EQ(countdownTick(state, kLoaded + 109s, 30).label, " 01");
  EXPECT_EQ(countdownTick(state, kLoaded + 110s, 30).action, TickAction::EndProgram);
}

TEST(Countdown, EndsWhenTheClockJumpsFarPastTheDeadline) {
  // 40000 seconds late would wrap to a positive 16-bit count if it were not clamped.
  CountdownState state;
  countdownTick(state, kLoaded, 30);
  const TickResult result = countdownTick(state, kLoaded + 30s + 40000s, 30);
  EXPECT_EQ(result.action, TickAction::EndProgram);
  EXPECT_EQ(result.label, " -32768");
}

}  // namespace
}  // namespace dayvane
