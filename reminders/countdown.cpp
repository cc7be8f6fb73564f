/*
 * Turns a deadline into tick results: restartCountdown and the first tick after a load set the
 * deadline to now plus the timer length, and each tick reports the seconds left as a label, ending
 * the program once none remain.
 */
#include "reminders/countdown.hpp"

#include <algorithm>
#include <limits>

#include "core/settings_file.hpp"
#include "core/text_patterns.hpp"

namespace dayvane {

namespace {

std::int16_t asInt16(long long seconds) {
  // Clamped rather than cast, so a gap beyond the 16-bit range reads as that range's bound instead
  // of wrapping round.
  return static_cast<std::int16_t>(std::clamp<long long>(
      seconds, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

}  // namespace

void restartCountdown(CountdownState& state, DateTime now, std::int16_t timerLength) {
  state.closeDeadline = addSeconds(now, timerLength);
}

TickResult countdownTick(CountdownState& state, DateTime now, std::int16_t timerLength) {
  if (timerLength == kTimerOff) return {TickAction::SwitchOff, ""};
  // The first tick after loading counts from its own time, not from the load's refresh.
  if (!state.armed) {
    state.closeDeadline = addSeconds(now, timerLength);
    state.armed = true;
  }
  const std::int16_t remaining = asInt16(secondsBetween(now, state.closeDeadline));
  const std::string label = blankZeroFill2(remaining);
  if (remaining > 0) return {TickAction::Show, label};
  state.armed = false;
  return {TickAction::EndProgram, label};
}

}  // namespace dayvane
