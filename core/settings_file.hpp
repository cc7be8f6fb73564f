#pragma once
// "dayvane.ini": line 1 the default data file, line 2 the countdown seconds (9999 = off),
// line 3 "True" to show the flash screen.
#include <cstdint>
#include <filesystem>
#include <string>

#include "storage/file_result.hpp"
#include "storage/file_stamp.hpp"
#include "storage/text_file.hpp"

namespace dayvane {

inline constexpr std::int16_t kTimerOff = 9999;
inline constexpr const char* kSettingsFileName = "dayvane.ini";

struct SettingsValues {
  std::string dataFilePath;      // line 1, as it stands (relative to the working directory)
  std::int16_t timerLength = 0;  // line 2
  std::string flashScreen;       // line 3; only exactly "True" shows the flash screen
  TextForm form = TextForm::Windows1252;  // the file's, which a write keeps (text_form.hpp)
};

struct SettingsRead {
  SettingsValues values;
};

// Reads the file as text_file.hpp reads (in any of its forms, kept in `values.form`). Reasons: the file's
// (readFileBytes), "more than three lines" before an empty line, "the file is empty", "line 1 is
// empty", "line 2 is missing",
// "line 2 is not a number", "line 2 is not between -32768 and 32767".
FileResult<SettingsRead> loadSettings(const std::filesystem::path& path);

// Writes the values into a new settings file, in the same form, never over a file that is there
// ("File exists"). Reasons: those of createTextFile.
FileResult<FileStamp> createSettingsFile(const std::filesystem::path& path, const SettingsValues& values);

}  // namespace dayvane
