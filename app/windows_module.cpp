// The windows module's entries (windows_module.hpp): everything that needs Qt starts here.
#include <QApplication>
#include <QCoreApplication>
#include <QDBusConnection>

#include "app/application_identity.hpp"
#include "app/module_files.hpp"
#include "app/notify_reminders.hpp"
#include "app/program.hpp"
#include "app/windows_module.hpp"
#include "shell/dbus_desktop_services.hpp"
#include "shell/printing_on_demand.hpp"
#include "shell/qt_outside.hpp"
#include "shell/session_end.hpp"

extern "C" __attribute__((visibility("default"))) int dayvane_start_windows(int* argc, char** argv,
                                                                           const dayvane::WindowsStart* start) {
  QApplication app(*argc, argv);
  dayvane::setApplicationIdentity();

  dayvane::SystemClock clock;
  dayvane::QtMessageBoxes messages(dayvane::writeToStandardError);
  dayvane::QtFileDialogs fileDialogs;
  // Printing is rare: its module, and QtPrintSupport with it, is loaded when the user first prints.
  dayvane::PrintingOnDemand printing(
      [files = dayvane::printingModuleFiles(start->programDirectory)] {
        return dayvane::loadFirstPrintingModule(files);
      },
      dayvane::writeToStandardError);
  dayvane::QtProgramEnd programEnd;
  dayvane::EventLoopPause pause;
  dayvane::SessionBusUserSystemd userSystemd;

  dayvane::Program program(dayvane::Outside{clock, messages, fileDialogs, printing.printDialog(),
                                            printing.printer(), programEnd, userSystemd, start->workIn,
                                            start->firstRun, pause});
  // Logging out, or a signal to end, saves what is unsaved before the program ends.
  dayvane::SessionEnd sessionEnd;
  QObject::connect(&sessionEnd, &dayvane::SessionEnd::ending, &program,
                   [&program] { program.endSession(dayvane::writeToStandardError); });
  program.start();
  // A start that failed has already said why; there is no event loop to leave.
  if (programEnd.ended()) return programEnd.exitCode();
  return app.exec();
}

// QtDBus expects the event loop's application object, though no window is shown.
extern "C" __attribute__((visibility("default"))) int dayvane_notify(int* argc, char** argv,
                                                                    const std::vector<std::string>* lines) {
  QCoreApplication app(*argc, argv);
  dayvane::DBusNotifications notifications(QDBusConnection::sessionBus());
  return dayvane::notifyReminders({*lines, {}}, notifications, dayvane::writeToStandardError);
}
