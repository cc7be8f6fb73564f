// Temporary: the settings commands are still being built. Removed as each one lands.
#include "preferences/settings_commands.hpp"
#include "preferences/timer_dialog.hpp"

namespace dayvane {
void timerLength(Program&) {}
void chooseDefaultDataFile(Program&) {}
void toggleFlashScreen(Program&) {}
TimerDialog::TimerDialog(Program& program) : program_(program) {}
void TimerDialog::load() {}
}  // namespace dayvane
