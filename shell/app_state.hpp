#pragma once
// The program-wide variables, one instance for the whole run, shared by all windows.
// Texts that come from or go to the data file are Windows-1252 bytes.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/date_patterns.hpp"
#include "core/file_result.hpp"
#include "core/file_stamp.hpp"
#include "core/record_table.hpp"
#include "reminders/countdown.hpp"

namespace dayvane {

struct AppState {
  std::filesystem::path SettingsPath;       // the working directory's "dayvane.ini"
  std::string WorkDir;                      // the working directory, ending with a separator
  std::array<std::string, 4> SettingsLines; // settings lines as read at start-up (slots 1-3)
  std::string DataFilePath;                 // the data file in use, as named
  FileStamp DataFileStamp;                  // what the data file in use held when last read or saved
  std::int16_t TimerLength = 0;             // countdown seconds; 9999 = off
  std::string FlashScreen;                  // "True" shows the flash screen

  RecordTable Records;
  int RecordIndex = 0;  // slot of the record being changed or just added

  // The event being edited, handed between the main window and its dialogs.
  std::string DateText;
  std::string EventText;
  std::int16_t WarningDays = 0;
  std::int16_t WarningType = 0;

  Date CalendarDate{};         // the date shown in the calendar dialog
  std::string CalendarCaller;  // "Add" or "Change": which dialog opened the calendar
  std::string ChangeMarker;    // unsaved changes: "", "Yes" (delete, change) or "Add"

  CountdownState Countdown;    // CloseDeadline and CountdownArmed
};

// The data file in use as a path: a relative name is taken from the working directory.
std::filesystem::path dataFileLocation(const AppState& state);
// Any data file name as a path, taken from the working directory as the one in use is.
std::filesystem::path dataFileLocation(const AppState& state, const std::string& name);

// Reads the settings file at SettingsPath into SettingsLines, DataFilePath, TimerLength and
// FlashScreen. On failure nothing is changed and the reason says why.
FileDone ReadSettings(AppState& state);

}  // namespace dayvane
