// Dayvane: started in a folder holding "dayvane.ini", or with one in ~/.config/dayvane, it
// shows the day's reminders.
#include <QApplication>
#include <QCoreApplication>
#include <QDBusConnection>
#include <csignal>
#include <cstdio>
#include <memory>

#include "app/application_identity.hpp"
#include "app/command_line.hpp"
#include "app/day_reminders.hpp"
#include "app/installed_examples.hpp"
#include "app/printing_module_files.hpp"
#include "app/program.hpp"
#include "app/settings_folder.hpp"
#include "shell/dbus_desktop_services.hpp"
#include "shell/error_output.hpp"
#include "shell/qt_outside.hpp"
#include "shell/printing_on_demand.hpp"

namespace {

// --list and --notify: no window and no display; --list needs no Qt application at all, and
// --notify only the event loop's application object that QtDBus expects.
int remindWithoutWindow(const dayvane::CommandLine& command, int argc, char* argv[],
                        const dayvane::Environment& environment, const dayvane::FirstRun& firstRun) {
  const dayvane::SettingsFolder folder = dayvane::moveToSettingsFolder(environment);
  const dayvane::Date today = command.today ? *command.today : dayvane::SystemClock().today();
  const dayvane::DueReminders due = dayvane::readDueReminders(
      folder.workIn, firstRun, today);
  if (command.action == dayvane::CommandLineAction::List)
    return dayvane::listReminders(due, stdout, dayvane::writeToStandardError);
  QCoreApplication app(argc, argv);
  dayvane::DBusNotifications notifications(QDBusConnection::sessionBus());
  return dayvane::notifyReminders(due, notifications, dayvane::writeToStandardError);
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
  // Before QApplication: --help, --version, --list and --notify need no display.
  switch (const dayvane::CommandLine command = dayvane::readCommandLine({argv + 1, argv + argc}); command.action) {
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
      return remindWithoutWindow(command, argc, argv, environment,
                                 {examples, dayvane::userConfigDirectory(environment), firstRunCommand});
    case dayvane::CommandLineAction::Start:
      break;
  }

  const dayvane::SettingsFolder folder = dayvane::moveToSettingsFolder(environment);
  QApplication app(argc, argv);
  dayvane::setApplicationIdentity();

  dayvane::SystemClock clock;
  dayvane::QtMessageBoxes messages(dayvane::writeToStandardError);
  dayvane::QtFileDialogs fileDialogs;
  // Printing is rare: its module, and QtPrintSupport with it, is loaded when the user first prints.
  dayvane::PrintingOnDemand printing(
      [files = dayvane::printingModuleFiles(programDirectory)] {
        return dayvane::loadFirstPrintingModule(files);
      },
      dayvane::writeToStandardError);
  dayvane::QtProgramEnd programEnd;
  dayvane::SessionBusUserSystemd userSystemd;

  dayvane::Program program(dayvane::Outside{clock, messages, fileDialogs, printing.printDialog(),
                                            printing.printer(), programEnd, userSystemd,
                                            folder.workIn,
                                            {examples, folder.configDirectory, firstRunCommand}});
  program.start();
  // A start that failed has already said why; there is no event loop to leave.
  if (programEnd.ended()) return programEnd.exitCode();
  return app.exec();
}
