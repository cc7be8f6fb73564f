/*
 * Turns data file names into paths under the working directory, and loads the settings file into
 * the shared state, changing it only after the whole read succeeds.
 */
#include "shell/app_state.hpp"

#include "core/settings_file.hpp"

namespace dayvane {

std::filesystem::path dataFileLocation(const AppState& state) { return dataFileLocation(state, state.DataFilePath); }

std::filesystem::path dataFileLocation(const AppState& state, const std::string& name) {
  std::filesystem::path path(name);
  // An empty WorkDir leaves a relative name relative, as given.
  if (path.is_relative() && !state.WorkDir.empty()) return std::filesystem::path(state.WorkDir) / path;
  return path;
}

FileDone ReadSettings(AppState& state) {
  const FileResult<SettingsRead> read = loadSettings(state.SettingsPath);
  if (!read) return read.failure();
  state.SettingsLines = read->lines;
  state.DataFilePath = read->values.dataFilePath;
  state.TimerLength = read->values.timerLength;
  state.FlashScreen = read->values.flashScreen;
  return done();
}

}  // namespace dayvane
