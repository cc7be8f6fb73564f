#include "core/settings_file.hpp"

#include <vector>

#include "core/text_file.hpp"
#include "core/text_patterns.hpp"

namespace dayvane {

namespace {

constexpr std::size_t kSettingsLines = 3;

}  // namespace

std::optional<SettingsRead> readSettings(const std::filesystem::path& path) {
  const std::optional<std::vector<std::string>> lines = readLinesUntilEmpty(path, kSettingsLines);
  if (!lines) return std::nullopt;

  SettingsRead read;
  for (std::size_t i = 0; i < lines->size(); ++i) read.lines[i + 1] = (*lines)[i];

  const std::optional<std::int16_t> timerLength = strictNumberValue(read.lines[2]);
  if (!timerLength) return std::nullopt;
  read.values = SettingsValues{
      .dataFilePath = read.lines[1],
      .timerLength = *timerLength,
      .flashScreen = read.lines[3],
  };
  return read;
}

bool writeCurrentSettings(const std::filesystem::path& path, const SettingsValues& values) {
  return replaceFileLines(
      path, {values.dataFilePath, plainDecimal(values.timerLength), values.flashScreen});
}

bool writeStartupSettings(const std::filesystem::path& path,
                          std::array<std::string, 4>& startupLines,
                          const std::string& dataFilePath) {
  startupLines[1] = dataFilePath;
  return replaceFileLines(path, {startupLines[1], startupLines[2], startupLines[3]});
}

}  // namespace dayvane
