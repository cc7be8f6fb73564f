// Dayvane: started in a folder holding "dayvane.ini", or with one in ~/.config/dayvane, it
// shows the day's reminders. This program links no Qt: --help, --version and --list run on the
// standard library alone, and the windows and notifications come from a module loaded only
// when needed (windows_module.hpp).
#include <csignal>
#include <cstdio>

#include "app/command_line.hpp"
#include "app/day_reminders.hpp"
#include "app/installed_examples.hpp"
#include "app/module_files.hpp"
#include "app/settings_folder.hpp"
#include "app/windows_module.hpp"
#include "core/error_output.hpp"

namespace {

// The module, or nothing after saying on standard error why it could not be loaded.
const dayvane::WindowsModule* windowsModule(const std::filesystem::path& programDirectory) {
  static std::variant<dayvane::WindowsModule, std::string> loaded =
      dayvane::loadWindowsModule(dayvane::windowsModuleFiles(programDirectory));
  if (const auto* why = std::get_if<std::string>(&loaded)) {
    dayvane::writeToStandardError("dayvane: the windows module could not be loaded: " + *why);
    return nullptr;
  }
  return &std::get<dayvane::WindowsModule>(loaded);
}

}  // namespace

int main(int argc, char* argv[]) {
  // A file-size limit (ulimit -f) below the data file's size would end the program in the
  // middle of a save; ignored, the write fails with "File too large" and the user is told.
  std::signal(SIGXFSZ, SIG_IGN);
  const std::filesystem::path programDirectory = dayvane::runningProgramDirectory();
  const std::filesystem::path examples = dayvane::installedExamplesDirectory(programDirectory);
  const dayvane::Environment environment = dayvane::processEnvironment();
  const std::string firstRunCommand =
      dayvane::firstRunCommand(examples, dayvane::userConfigDirectory(environment), environment);
  // --help, --version, --list and --notify need no display.
  const dayvane::CommandLine command = dayvane::readCommandLine({argv + 1, argv + argc});
  switch (command.action) {
    case dayvane::CommandLineAction::Help:
      std::fputs(dayvane::usageText(firstRunCommand).c_str(), stdout);
      return 0;
    case dayvane::CommandLineAction::Version:
      std::fputs(dayvane::versionText().c_str(), stdout);
      return 0;
    case dayvane::CommandLineAction::Refuse:
      dayvane::writeToStandardError(command.error);
      return 2;
    case dayvane::CommandLineAction::List:
    case dayvane::CommandLineAction::Notify:
      break;
    case dayvane::CommandLineAction::Start: {
      const dayvane::SettingsFolder folder = dayvane::moveToSettingsFolder(environment);
      const dayvane::WindowsModule* windows = windowsModule(programDirectory);
      if (!windows) return 1;
      const dayvane::WindowsStart start{programDirectory, folder.workIn,
                                        {examples, folder.configDirectory, firstRunCommand}};
      return windows->startWindows(&argc, argv, &start);
    }
  }

  const dayvane::SettingsFolder folder = dayvane::moveToSettingsFolder(environment);
  const dayvane::Date today = command.today ? *command.today : dayvane::localToday();
  const dayvane::DueReminders due = dayvane::readDueReminders(
      folder.workIn, {examples, dayvane::userConfigDirectory(environment), firstRunCommand}, today);
  // A failure, or nothing due, needs no notification service: it is told as --list tells it.
  if (command.action == dayvane::CommandLineAction::List || !due.failure.empty() || due.lines.empty())
    return dayvane::listReminders(due, stdout, dayvane::writeToStandardError);
  const dayvane::WindowsModule* windows = windowsModule(programDirectory);
  if (!windows) return 1;
  return windows->notify(&argc, argv, &due.lines);
}
