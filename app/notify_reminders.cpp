#include "app/notify_reminders.hpp"

#include <algorithm>

#include "reminders/reminder_text.hpp"
#include "shell/desktop_setup_files.hpp"

namespace dayvane {

DesktopNotification remindersNotification(const std::vector<std::string>& lines, BodyMarkup markup) {
  return {"Dayvane", kDesktopFileId, notificationSummary(lines.size()), notificationBody(lines, markup),
          kDesktopFileId};
}

int notifyReminders(const DueReminders& due, NotificationService& notifications, const ErrorOutput& errors) {
  if (!due.failure.empty()) {
    errors(due.failure);
    return 1;
  }
  if (due.lines.empty()) return 0;
  const auto capabilities = notifications.capabilities();
  if (const ServiceFailure* failure = std::get_if<ServiceFailure>(&capabilities)) {
    errors("dayvane: the reminders could not be shown: " + failure->reason);
    return 1;
  }
  const std::vector<std::string>& names = std::get<std::vector<std::string>>(capabilities);
  const BodyMarkup markup =
      std::find(names.begin(), names.end(), "body-markup") != names.end() ? BodyMarkup::Yes : BodyMarkup::No;
  if (const ServiceDone failed = notifications.notify(remindersNotification(due.lines, markup))) {
    errors("dayvane: the reminders could not be shown: " + failed->reason);
    return 1;
  }
  return 0;
}

}  // namespace dayvane
