#pragma once
// The Settings menu: each change is written to the settings file at once.
namespace dayvane {

class Program;

void timerLength(Program& program);            // "&Timer Length": opens the timer dialog
void chooseDefaultDataFile(Program& program);  // "&Default Data File"
void toggleFlashScreen(Program& program);      // "&Flash Screen Enabled" / "Disabled"

}  // namespace dayvane
