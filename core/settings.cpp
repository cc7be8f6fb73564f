#include "core/settings.hpp"

#include <vector>

#include "core/settings_file.hpp"
#include "core/text_file.hpp"
#include "core/text_patterns.hpp"

namespace dayvane {

namespace {
constexpr std::size_t kSettingsLines = 3;
}  // namespace

FileDone Settings::load() {
  const FileResult<SettingsRead> read = loadSettings(file_);
  if (!read) return read.failure();
  dataFile_ = read->values.dataFilePath;
  timerLength_ = read->values.timerLength;
  flashScreen_ = read->values.flashScreen == "True";
  return done();
}

FileDone Settings::setDataFile(std::string name) {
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

// The lines as they stand now, read as start-up reads them; a missing line is written empty.
FileDone Settings::writeLine(std::size_t index, std::string text) const {
  FileResult<TextLines> read = readTextLines(file_, kSettingsLines, reasons::kMoreThanThreeLines);
  if (!read) return read.failure();
  std::vector<std::string> lines = std::move(read->lines);
  lines.resize(kSettingsLines);
  lines[index] = std::move(text);
  const FileResult<FileStamp> written = writeTextLines(file_, lines);
  if (!written) return written.failure();
  return done();
}

}  // namespace dayvane
