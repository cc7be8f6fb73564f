// Dayvane: started in a folder holding "dayvane.ini", or with one in ~/.config/dayvane, it
// shows the day's reminders. This program links no Qt: --help, --version and --list run on the
// standard library alone. To show the window, or a notification, it replaces itself with one of
// its private programs (private_start.hpp), which are ordinary Qt programs.
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "front/command_line.hpp"
#include "front/day_reminders.hpp"
#include "front/installed_examples.hpp"
#include "front/private_programs.hpp"
#include "front/private_start.hpp"
#include "front/settings_folder.hpp"
#include "core/error_output.hpp"

int main(int argc, char* argv[]) {
  // A file-size limit (ulimit -f) below the data file's size would end the program in the
  // middle of a save; ignored, the write fails with "File too large" and the user is told.
  std::signal(SIGXFSZ, SIG_IGN);
  const std::filesystem::path program = dayvane::runningProgram();
  const std::filesystem::path programDirectory = program.parent_path();
  const std::filesystem::path examples = dayvane::installedExamplesDirectory(programDirectory);
  const dayvane::Environment environment = dayvane::processEnvironment();
  const std::string firstRunCommand =
      dayvane::firstRunCommand(examples, dayvane::userConfigDirectory(environment), environment);
  // --help, --version, --list, --notify and --publish need no display.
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
    case dayvane::CommandLineAction::Publish: {
      // The network, the keyring and the calendar's format are the notification program's
      // (Qt's core, D-Bus and network, no window library): it needs no display either.
      const dayvane::SettingsFolder folder = dayvane::moveToSettingsFolder(environment);
      return dayvane::replaceWithPrivateProgram(
          programDirectory, dayvane::kNotifyProgramName, argv,
          {program, folder.workIn, {examples, folder.configDirectory, firstRunCommand}, std::nullopt, true},
          "dayvane: nothing was published: ");
    }
    case dayvane::CommandLineAction::Start: {
      if (!dayvane::mayShowWindow(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                                  std::getenv("QT_QPA_PLATFORM"))) {
        dayvane::writeToStandardError(dayvane::noGraphicalSessionText());
        return 1;
      }
      const dayvane::SettingsFolder folder = dayvane::moveToSettingsFolder(environment);
      return dayvane::replaceWithPrivateProgram(
          programDirectory, dayvane::kWindowsProgramName, argv,
          {program, folder.workIn, {examples, folder.configDirectory, firstRunCommand}, std::nullopt},
          "dayvane: the window cannot be shown: ");
    }
  }

  const dayvane::SettingsFolder folder = dayvane::moveToSettingsFolder(environment);
  const dayvane::Date today = command.today ? *command.today : dayvane::localToday();
  const dayvane::FirstRun firstRun{examples, dayvane::userConfigDirectory(environment), firstRunCommand};
  const dayvane::DueReminders due = dayvane::readDueReminders(folder.workIn, firstRun, today);
  // A failure, or nothing due, needs no notification service: it is told as --list tells it.
  if (command.action == dayvane::CommandLineAction::List || !due.failure.empty() || due.lines.empty())
    return dayvane::listReminders(due, stdout, dayvane::writeToStandardError);
  // The notification program reads the files again, on the same day: they are small, and so
  // no list of lines has to travel through the hand-over.
  return dayvane::replaceWithPrivateProgram(programDirectory, dayvane::kNotifyProgramName, argv,
                                            {program, folder.workIn, firstRun, today},
                                            "dayvane: the reminders could not be shown: ");
}
