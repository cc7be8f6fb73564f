// The notification program, `dayvane-notify`: `dayvane --notify` replaces itself with it when
// reminders are due (private_start.hpp), and `dayvane --publish` to publish into the online
// calendar. It links Qt's core and D-Bus only, no window library, so the daily reminder loads
// no more than it uses and runs without a display; the publish loads the online module (Qt
// Network, qtkeychain) from beside it.
#include <sys/prctl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "front/day_reminders.hpp"
#include "front/installed_examples.hpp"
#include "app/notify_reminders.hpp"
#include "front/private_start.hpp"
#include "services/dbus_desktop_services.hpp"
#include "app/publish_run.hpp"
#include "online/online_on_demand.hpp"
#include "services/online_settings.hpp"
#include "services/private_module.hpp"

namespace {

// A click on the notification: `dayvane` itself takes this process over, in the folder the
// settings were read from (the process's working directory, which dayvane chose and this
// program never changes), and shows the windows as a start from there shows them (or says that
// there is no display to show them on). The same process, so a timer's service that waited for
// the click does not end the windows with itself.
int openWindows(const dayvane::PrivateStart& start, char* programName) {
  char* arguments[] = {programName, nullptr};
  std::fflush(nullptr);
  ::execv(start.program.c_str(), arguments);
  dayvane::writeToStandardError("dayvane: the window cannot be shown: " + start.program.string() + ": " +
                                std::strerror(errno));
  return 1;
}

}  // namespace

int main(int, char* argv[]) {
  std::optional<dayvane::PrivateStart> start = dayvane::takePrivateStart();
  if (start && start->publish) {
    ::prctl(PR_SET_NAME, "dayvane");
    int qtArgc = 1;
    QCoreApplication app(qtArgc, argv);
    const std::filesystem::path moduleFolder = dayvane::runningProgramDirectory();
    dayvane::OnlineOnDemand online(
        [file = moduleFolder / DAYVANE_ONLINE_MODULE_NAME] { return dayvane::loadModule<dayvane::OnlineModule>(file); },
        [file = start->workIn / dayvane::kPublishedStateFileName] { return file; });
    return dayvane::publishFromFiles(start->workIn, moduleFolder, online.calendarServer(), online.passwords(),
                                     dayvane::writeToStandardError);
  }
  if (!start || !start->today) {
    dayvane::writeToStandardError("dayvane-notify: this program is started by dayvane --notify; run that");
    return 2;
  }
  ::prctl(PR_SET_NAME, "dayvane");
  // The files are read again, on the day dayvane took: what changed since is what is shown.
  // Today's first: with many due, the day's own are not below the server's fold.
  const dayvane::DueReminders due =
      dayvane::readDueReminders(start->workIn, start->firstRun, *start->today, dayvane::ReminderOrder::SoonestFirst);
  int qtArgc = 1;
  // QtDBus expects the event loop's application object, though no window is shown.
  QCoreApplication app(qtArgc, argv);
  dayvane::DBusNotifications notifications(QDBusConnection::sessionBus());
  const dayvane::OpenOnClick onClick{[&] { return openWindows(*start, argv[0]); },
                                     dayvane::clickWaitEnd(std::chrono::system_clock::now())};
  return dayvane::notifyReminders(due, notifications, dayvane::writeToStandardError, onClick);
}
