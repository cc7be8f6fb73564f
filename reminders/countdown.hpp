#pragma once
// The countdown that ends the program after the reminders have been shown.
// The main window drives it from a 200 ms tick and shows the label it returns.
#include <cstdint>
#include <string>

#include "core/date_patterns.hpp"

namespace dayvane {

struct CountdownState {
  DateTime closeDeadline{};
  bool armed = false;  // set by the first tick after the main window's load
};

enum class TickAction {
  SwitchOff,  // the countdown is off (9999): disable the tick and empty the label
  Show,       // show `label`
  EndProgram, // the deadline has passed: end now, saving nothing
};

struct TickResult {
  TickAction action;
  std::string label;  // remaining seconds through " 00" (Show and EndProgram)
};

// Every refresh of the reminder view: a full countdown from now. `armed` keeps its value.
void restartCountdown(CountdownState& state, DateTime now, std::int16_t timerLength);

// One tick. The first tick after loading sets the deadline from its own time.
TickResult countdownTick(CountdownState& state, DateTime now, std::int16_t timerLength);

}  // namespace dayvane
