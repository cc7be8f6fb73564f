/*
 * Decides which folder holds the settings file and builds the copy command shown to a new user.
 * processEnvironment reads the two variables, and userConfigDirectory derives the configuration
 * folder from them. chooseSettingsFolder picks between that folder and the working folder through
 * the lookup it is given. moveToSettingsFolder applies the choice to the real process and changes
 * its working directory, and firstRunCommand writes the paths the way a user types them in a
 * shell.
 */
#include "front/settings_folder.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <system_error>

#include "core/settings_file.hpp"

namespace dayvane {

namespace fs = std::filesystem;

namespace {

std::optional<std::string> variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

// An absolute folder from a variable; nothing for one unset, empty or relative.
std::optional<fs::path> absoluteFolder(const std::optional<std::string>& value) {
  if (!value || value->empty() || !fs::path(*value).is_absolute()) return std::nullopt;
  return fs::path(*value);
}

// Only letters, digits and the listed punctuation pass. Empty text fails, so shellWord writes it
// as ''.
bool safeInAShell(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("/._-+,:@%").find(c) != std::string_view::npos;
  });
}

std::string shellWord(const std::string& text) {
  if (safeInAShell(text)) return text;
  std::string quoted = "'";
  // Each single quote becomes '\'' (close, escaped quote, reopen), so it's becomes 'it'\''s'.
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The folder as a user types it: under the home folder as ~/..., anywhere else as it is.
std::string typedFolder(const fs::path& folder, const Environment& environment) {
  if (const std::optional<fs::path> home = absoluteFolder(environment.home)) {
    const fs::path inside = folder.lexically_relative(home->lexically_normal());
    // A folder outside home gives a path starting with "..". A path that would need quotes is left
    // whole to shellWord, because a quoted ~ would not expand.
    if (!inside.empty() && *inside.begin() != ".." && safeInAShell(inside.string()))
      return inside == "." ? "~" : "~/" + inside.string();
  }
  return shellWord(folder.string());
}

}  // namespace

Environment processEnvironment() { return Environment{variable("XDG_CONFIG_HOME"), variable("HOME")}; }

fs::path userConfigDirectory(const Environment& environment) {
  if (const std::optional<fs::path> config = absoluteFolder(environment.xdgConfigHome))
    return (*config / "dayvane").lexically_normal();
  if (const std::optional<fs::path> home = absoluteFolder(environment.home))
    return (*home / ".config" / "dayvane").lexically_normal();
  return {};
}

SettingsFolder chooseSettingsFolder(const fs::path& startedIn, const Environment& environment,
                                    const std::function<SettingsFileThere(const fs::path&)>& settingsFileIn) {
  const fs::path config = userConfigDirectory(environment);
  // The configuration folder is used only when the started folder has no file, the configuration
  // folder is known, and its file is there or cannot be told. The configuration folder is probed
  // only after the started folder shows No.
  if (settingsFileIn(startedIn) != SettingsFileThere::No || config.empty() ||
      settingsFileIn(config) == SettingsFileThere::No) {
    return {startedIn, config};
  }
  return {config, config};
}

SettingsFileThere settingsFileIn(const fs::path& folder) {
  struct stat info {};
  if (::stat((folder / kSettingsFileName).c_str(), &info) == 0) return SettingsFileThere::Yes;
  // A configuration folder below a file (ENOTDIR) holds nothing: the start says so.
  return errno == ENOENT || errno == ENOTDIR ? SettingsFileThere::No : SettingsFileThere::CannotTell;
}

fs::path folderStartedIn() {
  std::error_code error;
  fs::path folder = fs::current_path(error);
  if (!error) return folder;
  // Deleted, the folder keeps its last name in /proc, marked as such.
  const fs::path last = fs::read_symlink("/proc/self/cwd", error);
  constexpr std::string_view kDeleted = " (deleted)";
  std::string name = last.string();
  if (error || !last.is_absolute()) return {};
  // For example, "/tmp/x (deleted)" becomes "/tmp/x". An error or a relative answer gives empty.
  if (name.ends_with(kDeleted)) name.resize(name.size() - kDeleted.size());
  return name;
}

SettingsFolder moveToSettingsFolder(const Environment& environment) {
  const fs::path startedIn = folderStartedIn();
  const SettingsFolder folder = chooseSettingsFolder(startedIn, environment, settingsFileIn);
  // Should the move fail, the paths still name the folder in full; only a file dialog would
  // then open elsewhere.
  std::error_code error;
  if (folder.workIn != startedIn) fs::current_path(folder.workIn, error);
  return folder;
}

std::string firstRunCommand(const fs::path& examplesDirectory, const fs::path& configDirectory,
                            const Environment& environment) {
  const std::string config = typedFolder(configDirectory, environment);
  const std::string examples = examplesDirectory.lexically_normal().string();
  // cp -n keeps files already in the folder. With home /home/me and that configuration folder, the
  // result is "mkdir -p ~/.config/dayvane && cp -n <examples>/dayvane.ini <examples>/events.dat
  // ~/.config/dayvane/".
  return "mkdir -p " + config + " && cp -n " + shellWord(examples + "/dayvane.ini") + " " +
         shellWord(examples + "/events.dat") + " " + config + "/";
}

}  // namespace dayvane
