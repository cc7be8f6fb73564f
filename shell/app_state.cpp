#include "shell/app_state.hpp"

namespace dayvane {

std::filesystem::path dataFileLocation(const AppState& state) { return dataFileLocation(state, state.DataFilePath); }

std::filesystem::path dataFileLocation(const AppState& state, const std::string& name) {
  std::filesystem::path path(name);
  if (path.is_relative() && !state.WorkDir.empty()) return std::filesystem::path(state.WorkDir) / path;
  return path;
}

}  // namespace dayvane

#include "core/settings_file.hpp"

namespace dayvane {

bool ReadSettings(AppState& state) {
  const std::optional<SettingsRead> read = readSettings(state.SettingsPath);
  if (!read) return false;
  state.SettingsLines = read->lines;
  state.DataFilePath = read->values.dataFilePath;
  state.TimerLength = read->values.timerLength;
  state.FlashScreen = read->values.flashScreen;
  return true;
}

}  // namespace dayvane
