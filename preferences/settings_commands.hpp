#pragma once
// The Settings menu's work: each change is in force at once and written to the settings file,
// its own line only. A write that fails is reported; the value stays in force for this run.
#include <cstdint>
#include <filesystem>

namespace dayvane {

class Document;
class Settings;
class ViewSettings;
struct Outside;
class MessageBoxes;
class UserSystemd;

void applyTimerLength(Settings& settings, MessageBoxes& messages, std::int16_t length);  // the timer dialog's OK
void applyFlashScreen(Settings& settings, MessageBoxes& messages, bool shown);  // "&Flash Screen Enabled" / "Disabled"
void applySoonestFirst(ViewSettings& view, MessageBoxes& messages, bool on);    // "&Soonest First", in view.ini

// "&Default Data File": asks for the file, deals with unsaved changes, takes the file into use
// and names it in the settings. True when the reminders are to be shown again.
bool chooseDefaultDataFile(Document& document, Settings& settings, Outside& outside);

// Where "Start at &Login" and "&Daily Reminder" write their files, and what those start.
struct DesktopSetupPlaces {
  std::filesystem::path configHome;      // $XDG_CONFIG_HOME, or ~/.config; empty when there is none
  std::filesystem::path program;         // this program, by its absolute path
  std::filesystem::path settingsFolder;  // where dayvane.ini was found: the daily reminder runs there
};

// What the two items show: the files on disk, as the desktop and systemd read them.
bool startsAtLogin(const DesktopSetupPlaces& places);
bool remindsDaily(const DesktopSetupPlaces& places);

// Each switches on or off; a failure says why and where, and leaves everything as it was.
void applyStartAtLogin(const DesktopSetupPlaces& places, MessageBoxes& messages, bool on);
void applyDailyReminder(const DesktopSetupPlaces& places, UserSystemd& systemd, MessageBoxes& messages, bool on);

}  // namespace dayvane
