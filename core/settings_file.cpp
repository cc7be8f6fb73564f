#include "core/settings_file.hpp"

#include <vector>

#include "core/text_file.hpp"
#include "core/text_patterns.hpp"

namespace dayvane {

namespace {

constexpr std::size_t kSettingsLines = 3;

FileResult<SettingsRead> settingsFrom(const TextLines& text) {
  const std::vector<std::string>& lines = text.lines;
  // An empty line 1 ends the lines read there: it is line 1 that is wrong, not line 2.
  if (lines.empty()) return because(text.stamp.size == 0 ? reasons::kEmptyFile : reasons::kLine1Empty);
  SettingsRead read;
  for (std::size_t i = 0; i < lines.size(); ++i) read.lines[i + 1] = lines[i];

  const std::optional<std::int16_t> timerLength = strictNumberValue(read.lines[2]);
  if (!timerLength) {
    if (lines.size() < 2) return because(reasons::kLine2Missing);
    return because(isDecimalNumber(read.lines[2]) ? reasons::kLine2OutOfRange : reasons::kLine2NotANumber);
  }
  read.values = SettingsValues{
      .dataFilePath = read.lines[1],
      .timerLength = *timerLength,
      .flashScreen = read.lines[3],
      .form = text.form,
  };
  return read;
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

FileResult<FileStamp> saveCurrentSettings(const std::filesystem::path& path, const SettingsValues& values) {
  TextForm form = values.form;
  return writeTextLines(path, settingsLines(values), AfterEmptyLine::Drop, std::nullopt, {}, &form);
}

FileResult<FileStamp> createSettingsFile(const std::filesystem::path& path, const SettingsValues& values) {
  TextForm form = values.form;
  return createTextFile(path, settingsLines(values), ExistingFile::Keep, {}, &form);
}

FileResult<FileStamp> saveStartupSettings(const std::filesystem::path& path,
                                          std::array<std::string, 4>& startupLines,
                                          const std::string& dataFilePath, TextForm form) {
  startupLines[1] = dataFilePath;
  return writeTextLines(path, {startupLines[1], startupLines[2], startupLines[3]}, AfterEmptyLine::Drop,
                        std::nullopt, {}, &form);
}

}  // namespace dayvane
