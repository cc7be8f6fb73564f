#pragma once
// The Settings menu: each change is written to the settings file at once.
#include <cstdint>

namespace dayvane {

class PreferencesProgram;

void timerLength(PreferencesProgram& program);            // "&Timer Length": opens the timer dialog
void chooseDefaultDataFile(PreferencesProgram& program);  // "&Default Data File"
void toggleFlashScreen(PreferencesProgram& program);      // "&Flash Screen Enabled" / "Disabled"

// The timer dialog's OK: the length in force at once, written, and the reminders refreshed
// so that the countdown restarts with it.
void applyTimerLength(PreferencesProgram& program, std::int16_t length);

}  // namespace dayvane
