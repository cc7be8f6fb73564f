/*
 * Holds the settings in force and writes each change back. load takes all three values from
 * loadSettings only when the read succeeds. Each setter stores its value in memory first, then
 * writeLine rewrites just that line's index through replaceTextLine, with the three-line limit and
 * the lock wait.
 */
#include "core/settings.hpp"

#include "core/settings_file.hpp"
#include "storage/text_file.hpp"
#include "core/text_patterns.hpp"

namespace dayvane {

namespace {
constexpr std::size_t kSettingsLines = 3;
}  // namespace

FileDone Settings::load() {
  const FileResult<SettingsRead> read = loadSettings(file());
  if (!read) return read.failure();
  dataFile_ = read->values.dataFilePath;
  timerLength_ = read->values.timerLength;
  flashScreen_ = read->values.flashScreen == "True";
  return done();
}

FileDone Settings::setDataFile(std::string name) {
  // The new name is in force for this run even when the write below fails.
  dataFile_ = std::move(name);
  return writeLine(0, dataFile_);
}

FileDone Settings::setTimerLength(std::int16_t seconds) {
  timerLength_ = seconds;
  return writeLine(1, plainDecimal(seconds));
}

FileDone Settings::setFlashScreen(bool shown) {
  flashScreen_ = shown;
  return writeLine(2, shown ? "True" : "False");
}

FileDone Settings::writeLine(std::size_t index, std::string text) const {
  const FileResult<FileStamp> written =
      replaceTextLine(file(), index, text, kSettingsLines, reasons::kMoreThanThreeLines, lockWait_);
  if (!written) return written.failure();
  return done();
}

}  // namespace dayvane
