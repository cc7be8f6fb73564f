#pragma once
// Where the program finds its settings file: the folder it is started in, or else the user's
// configuration folder, which then becomes the folder it works in for the whole run.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace dayvane {

// The environment variables the choice depends on; nothing for one that is unset.
struct Environment {
  std::optional<std::string> xdgConfigHome;
  std::optional<std::string> home;
};

Environment processEnvironment();

// $XDG_CONFIG_HOME/dayvane, or $HOME/.config/dayvane when that variable is unset, empty or
// relative (the XDG base directory rules ignore a relative one); empty when neither gives an
// absolute folder.
std::filesystem::path userConfigDirectory(const Environment& environment);

struct SettingsFolder {
  std::filesystem::path workIn;           // the folder the program works in for the whole run
  std::filesystem::path configDirectory;  // looked in after the folder started in; empty: none
};

// What a look for dayvane.ini in a folder finds.
enum class SettingsFileThere {
  No,        // no such file (or no such folder)
  Yes,
  CannotTell,  // the folder may not be searched (mode 000): the file may well be there
};

// The folder started in when it holds a dayvane.ini, or when the configuration folder holds
// none either (the start then says what to do); otherwise the configuration folder. A folder
// that may not be searched counts as holding one: the read then says why it cannot be read,
// rather than another folder's file being used unasked, or none being said to exist.
SettingsFolder chooseSettingsFolder(
    const std::filesystem::path& startedIn, const Environment& environment,
    const std::function<SettingsFileThere(const std::filesystem::path&)>& settingsFileIn);

// Looks for dayvane.ini in the folder.
SettingsFileThere settingsFileIn(const std::filesystem::path& folder);

// The folder the process was started in, in full, even when it has been deleted since
// (the working directory then has no name the usual way); empty when it cannot be told.
std::filesystem::path folderStartedIn();

// Chooses from the process's working directory and environment and, when the configuration
// folder is chosen, makes it the process's working directory too, so that file dialogs and
// relative names agree with the program.
SettingsFolder moveToSettingsFolder(const Environment& environment);

// The one command that copies the sample files into the configuration folder, as the README
// gives it: the home folder written as ~, anything a shell would split quoted.
std::string firstRunCommand(const std::filesystem::path& examplesDirectory,
                            const std::filesystem::path& configDirectory, const Environment& environment);

}  // namespace dayvane
