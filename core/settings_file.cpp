/*
 * Turns the settings file into typed values and back. loadSettings reads at most three lines
 * before an empty line through readTextLines, then settingsFrom checks them in order.
 * createSettingsFile writes the three values in the text form they carry, passing
 * ExistingFile::Keep.
 */
#include "core/settings_file.hpp"

#include <vector>

#include "storage/text_file.hpp"
#include "core/text_patterns.hpp"

namespace dayvane {

namespace {

constexpr std::size_t kSettingsLines = 3;

FileResult<SettingsRead> settingsFrom(const TextLines& text) {
  const std::vector<std::string>& lines = text.lines;
  // An empty line 1 ends the lines read there: it is line 1 that is wrong, not line 2.
  if (lines.empty()) return because(text.stamp.size == 0 ? reasons::kEmptyFile : reasons::kLine1Empty);
  if (lines.size() < 2) return because(reasons::kLine2Missing);
  const std::optional<std::int16_t> timerLength = strictNumberValue(lines[1]);
  if (!timerLength)
    return because(isDecimalNumber(lines[1]) ? reasons::kLine2OutOfRange : reasons::kLine2NotANumber);
  return SettingsRead{SettingsValues{
      .dataFilePath = lines[0],
      .timerLength = *timerLength,
      .flashScreen = lines.size() > 2 ? lines[2] : std::string(),
      .form = text.form,
  }};
}

// The three lines, as the program writes them.
std::vector<std::string> settingsLines(const SettingsValues& values) {
  return {values.dataFilePath, plainDecimal(values.timerLength), values.flashScreen};
}

}  // namespace

FileResult<SettingsRead> loadSettings(const std::filesystem::path& path) {
  const FileResult<TextLines> read = readTextLines(path, kSettingsLines, reasons::kMoreThanThreeLines);
  if (!read) return read.failure();
  return settingsFrom(*read);
}

FileResult<FileStamp> createSettingsFile(const std::filesystem::path& path, const SettingsValues& values) {
  // The form goes through a local copy because createTextFile takes it by pointer.
  TextForm form = values.form;
  return createTextFile(path, settingsLines(values), ExistingFile::Keep, {}, &form);
}

}  // namespace dayvane
