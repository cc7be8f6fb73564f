// The notification program, `dayvane-notify`: `dayvane --notify` replaces itself with it when
// reminders are due (private_start.hpp). It links Qt's core and D-Bus only, no window library,
// so the daily reminder loads no more than it uses.
#include <sys/prctl.h>

#include <QCoreApplication>
#include <QDBusConnection>

#include "app/day_reminders.hpp"
#include "app/notify_reminders.hpp"
#include "app/private_start.hpp"
#include "shell/dbus_desktop_services.hpp"

int main(int, char* argv[]) {
  std::optional<dayvane::PrivateStart> start = dayvane::takePrivateStart();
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
  return dayvane::notifyReminders(due, notifications, dayvane::writeToStandardError);
}
