#pragma once
// The folder Dayvane works in for the whole run: its settings file lies there, and a relative
// data file name is taken from there. `dayvane` chooses it and makes it the process's working
// directory (front/settings_folder.hpp); the private program it replaces itself with keeps
// that working directory. The windows program holds the folder in one WorkingFolder, which
// everything asks: only the first start moves it, into the folder it has just filled, and the
// process's working directory with it.
#include <filesystem>

#include "core/settings_file.hpp"

namespace dayvane {

class WorkingFolder {
 public:
  // The folder in full, which the process works in already (or which no longer has a name
  // there: one deleted since the start is still named).
  explicit WorkingFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}
  // One owner; everything else holds a reference and sees the move.
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

  const std::filesystem::path& path() const { return folder_; }
  std::filesystem::path settingsFile() const { return folder_ / kSettingsFileName; }
  // A file name as a path: a relative one is taken from the folder.
  std::filesystem::path locationOf(const std::filesystem::path& name) const;

  // The process moves there too, so that file dialogs open there. Should that fail, every path
  // still names the folder in full; only a file dialog would open elsewhere.
  void moveTo(std::filesystem::path folder);

 private:
  std::filesystem::path folder_;
};

}  // namespace dayvane
