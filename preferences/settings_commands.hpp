#pragma once
// The Settings menu: each change is written to the settings file at once.
#include <cstdint>

namespace dayvane {

class Program;

void timerLength(Program& program);            // "&Timer Length": opens the timer dialog
void chooseDefaultDataFile(Program& program);  // "&Default Data File"
void toggleFlashScreen(Program& program);      // "&Flash Screen Enabled" / "Disabled"

// The timer dialog's OK: the length in force at once, written, and the reminders refreshed
// so that the countdown restarts with it.
void applyTimerLength(Program& program, std::int16_t length);

}  // namespace dayvane
