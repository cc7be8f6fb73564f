#pragma once
// The Settings menu's work: each change is in force at once and written to the settings file,
// its own line only. A write that fails is reported; the value stays in force for this run.
#include <cstdint>

namespace dayvane {

class Document;
class Settings;
struct Outside;
class MessageBoxes;

void applyTimerLength(Settings& settings, MessageBoxes& messages, std::int16_t length);  // the timer dialog's OK
void applyFlashScreen(Settings& settings, MessageBoxes& messages, bool shown);  // "&Flash Screen Enabled" / "Disabled"

// "&Default Data File": asks for the file, deals with unsaved changes, takes the file into use
// and names it in the settings. True when the reminders are to be shown again.
bool chooseDefaultDataFile(Document& document, Settings& settings, Outside& outside);

}  // namespace dayvane
