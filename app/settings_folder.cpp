/*
 * Works out which folder the settings file is read from and builds the shell command that creates
 * Dayvane's first files. `processEnvironment` captures the two variables; `userConfigDirectory`
 * turns them into the configuration folder; `chooseSettingsFolder` weighs it against the starting
 * folder; `moveToSettingsFolder` then makes the chosen folder the working directory.
 * `firstRunCommand` reuses the same quoting helpers so the text can be pasted into a shell.
 */
#include "app/settings_folder.hpp"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <system_error>

#include "core/settings_file.hpp"

namespace dayvane {

namespace fs = std::filesystem;

namespace {

std::optional<std::string> variable(const char* name) {
  // An unset variable gives nothing, but a set, empty one gives an empty string, which
  // `absoluteFolder` then rejects.
  const char* value = std::getenv(name);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

// An absolute folder from a variable; nothing for one unset, empty or relative.
std::optional<fs::path> absoluteFolder(const std::optional<std::string>& value) {
  if (!value || value->empty() || !fs::path(*value).is_absolute()) return std::nullopt;
  return fs::path(*value);
}

bool safeInAShell(std::string_view text) {
  // An empty word fails the test, so `shellWord` still quotes it as '' and it never vanishes from
  // a command.
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("/._-+,:@%").find(c) != std::string_view::npos;
  });
}

std::string shellWord(const std::string& text) {
  if (safeInAShell(text)) return text;
  std::string quoted = "'";
  // Each single quote closes the quoting, adds an escaped quote and reopens it: it's becomes
  // 'it'\''s'.
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The folder as a user types it: under the home folder as ~/..., anywhere else as it is.
std::string typedFolder(const fs::path& folder, const Environment& environment) {
  if (const std::optional<fs::path> home = absoluteFolder(environment.home)) {
    const fs::path inside = folder.lexically_relative(home->lexically_normal());
    // An empty result means no relation to home, and a leading ".." means outside it; unsafe
    // characters fall back to full quoting, because a quoted ~ would not expand.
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
                                    const std::function<bool(const fs::path&)>& holdsSettingsFile) {
  const fs::path config = userConfigDirectory(environment);
  // The starting folder wins unless only the configuration folder holds a settings file; the
  // second test is skipped when the first settles it.
  if (holdsSettingsFile(startedIn) || config.empty() || !holdsSettingsFile(config)) return {startedIn, config};
  return {config, config};
}

SettingsFolder moveToSettingsFolder(const Environment& environment) {
  std::error_code error;
  const fs::path startedIn = fs::current_path(error);
  const SettingsFolder folder = chooseSettingsFolder(startedIn, environment, [](const fs::path& candidate) {
    std::error_code missing;
    // An error while checking counts as no file there.
    return fs::exists(candidate / kSettingsFileName, missing);
  });
  // Should the move fail, the paths still name the folder in full; only a file dialog would
  // then open elsewhere.
  if (folder.workIn != startedIn) fs::current_path(folder.workIn, error);
  return folder;
}

std::string firstRunCommand(const fs::path& examplesDirectory, const fs::path& configDirectory,
                            const Environment& environment) {
  const std::string config = typedFolder(configDirectory, environment);
  const std::string examples = examplesDirectory.lexically_normal().string();
  // cp -n leaves any file already there untouched, and the folder stays unquoted so a shell
  // expands its ~.
  return "mkdir -p " + config + " && cp -n " + shellWord(examples + "/dayvane.ini") + " " +
         shellWord(examples + "/events.dat") + " " + config + "/";
}

}  // namespace dayvane
