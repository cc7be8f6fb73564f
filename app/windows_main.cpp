// The windows program, `dayvane-windows`: an ordinary Qt program that `dayvane` replaces itself
// with to show the window (private_start.hpp). It runs in dayvane's process, under its name.
#include <sys/prctl.h>

#include <QApplication>
#include <csignal>

#include "app/application_identity.hpp"
#include "front/installed_examples.hpp"
#include "front/private_start.hpp"
#include "app/program.hpp"
#include "services/dbus_desktop_services.hpp"
#include "printing/printing_on_demand.hpp"
#include "services/private_module.hpp"
#include "windows/password_dialog.hpp"
#include "windows/qt_outside.hpp"
#include "services/session_end.hpp"
#include "online/online_on_demand.hpp"
#include "services/online_settings.hpp"

int main(int, char* argv[]) {
  const std::optional<dayvane::PrivateStart> start = dayvane::takePrivateStart();
  if (!start) {
    dayvane::writeToStandardError("dayvane-windows: this program is started by dayvane; run dayvane");
    return 2;
  }
  // The process keeps the name it was started by ("dayvane") in ps, top and killall.
  ::prctl(PR_SET_NAME, "dayvane");
  // As in dayvane itself: a file-size limit makes a write fail, never ends the program mid-save.
  std::signal(SIGXFSZ, SIG_IGN);
  int qtArgc = 1;  // the command line was dayvane's, and Qt has nothing to read in it
  QApplication app(qtArgc, argv);
  dayvane::setApplicationIdentity();

  dayvane::SystemClock clock;
  dayvane::QtMessageBoxes messages(dayvane::writeToStandardError);
  dayvane::QtFileDialogs fileDialogs;
  // Printing and the calendar export are rare: their modules, and QtPrintSupport and libical
  // with them, are loaded from beside this program when first used.
  const std::filesystem::path moduleFolder = dayvane::runningProgramDirectory();
  dayvane::PrintingOnDemand printing(
      [file = moduleFolder / DAYVANE_PRINTING_MODULE_NAME] {
        return dayvane::loadModule<dayvane::PrintingModule>(file);
      },
      dayvane::writeToStandardError);
  dayvane::QtProgramEnd programEnd;
  dayvane::EventLoopPause pause;
  dayvane::SessionBusUserSystemd userSystemd;

  // dayvane has made it the process's working directory already.
  dayvane::WorkingFolder workingFolder(start->workIn);
  dayvane::Outside outside{clock,       messages,     fileDialogs,     printing.printDialog(), printing.printer(),
                           programEnd,  userSystemd,  workingFolder,   start->firstRun,        pause,
                           start->program};
  outside.moduleFolder = moduleFolder;
  // The user's calendar server, with what was published kept beside online.ini, and the
  // keyring's passwords: their module, and Qt Network and qtkeychain with it, is loaded from
  // beside this program at the first call, as most starts never speak to a server.
  dayvane::OnlineOnDemand online(
      [file = moduleFolder / DAYVANE_ONLINE_MODULE_NAME] { return dayvane::loadModule<dayvane::OnlineModule>(file); },
      dayvane::publishedStateFileIn(workingFolder));
  dayvane::QtPasswordPrompt passwordPrompt;
  dayvane::Program program(outside,
                           dayvane::OnlineServices{&online.calendarServer(), &online.passwords(), &passwordPrompt});
  // Logging out, or a signal to end, saves what is unsaved before the program ends.
  dayvane::SessionEnd sessionEnd;
  QObject::connect(&sessionEnd, &dayvane::SessionEnd::ending, &program,
                   [&program] { program.endSession(dayvane::writeToStandardError); });
  program.start();
  // A start that failed has already said why; there is no event loop to leave.
  if (programEnd.ended()) return programEnd.exitCode();
  return app.exec();
}
