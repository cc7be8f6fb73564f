/*
 * Builds the day's single reminder notification and, when a click should open the windows, waits
 * for the server's answer until a deadline from clickWaitEnd. notifyReminders reports a read
 * failure first, sends nothing when nothing is due, and asks for the server's capabilities before
 * sending, so both the markup and the click action depend on them.
 */
#include "app/notify_reminders.hpp"

#include <algorithm>
#include <ctime>

#include "reminders/reminder_text.hpp"
#include "services/desktop_setup_files.hpp"

namespace dayvane {

namespace {

bool offers(const std::vector<std::string>& capabilities, const std::string& name) {
  return std::find(capabilities.begin(), capabilities.end(), name) != capabilities.end();
}

}  // namespace

DesktopNotification remindersNotification(const std::vector<std::string>& lines, BodyMarkup markup) {
  return {"Dayvane", kDesktopFileId, notificationSummary(lines.size()), notificationBody(lines, markup),
          kDesktopFileId, {}};
}

int notifyReminders(const DueReminders& due, NotificationService& notifications, const ErrorOutput& errors,
                    const OpenOnClick& onClick) {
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
  DesktopNotification notification =
      remindersNotification(due.lines, offers(names, "body-markup") ? BodyMarkup::Yes : BodyMarkup::No);
  // The click action is set only when a way to open the windows was given and the server lists
  // "actions"; otherwise the run ends right after sending.
  const bool clickOpens = onClick.openWindows && offers(names, "actions");
  if (clickOpens) notification.defaultAction = kOpenDayvane;
  if (const ServiceDone failed = notifications.notify(notification)) {
    errors("dayvane: the reminders could not be shown: " + failed->reason);
    return 1;
  }
  if (!clickOpens) return 0;
  switch (notifications.awaitAnswer(onClick.waitUntil)) {
    case NotificationAnswer::Clicked:
      return onClick.openWindows();
    case NotificationAnswer::Closed:
      return 0;
    case NotificationAnswer::TimeIsUp:
      // A click after the run has ended would do nothing, and the day it told of is over.
      notifications.closeNotification();
      return 0;
  }
  return 0;
}

std::chrono::system_clock::time_point clickWaitEnd(std::chrono::system_clock::time_point now) {
  const std::time_t nowSeconds = std::chrono::system_clock::to_time_t(now);
  std::tm midnight{};
  localtime_r(&nowSeconds, &midnight);
  // A tm_mday past the month's end is normalised by mktime, so 31 March plus one becomes 1 April
  // at 00:00.
  midnight.tm_mday += 1;
  midnight.tm_hour = midnight.tm_min = midnight.tm_sec = 0;
  midnight.tm_isdst = -1;  // whichever holds then
  const std::time_t endOfDay = std::mktime(&midnight);
  // Example: at 23:30 midnight is 30 minutes away, so the hour wins and the wait ends at 00:30.
  const auto atLeast = now + std::chrono::hours(1);
  if (endOfDay == static_cast<std::time_t>(-1)) return atLeast;
  return std::max(std::chrono::system_clock::from_time_t(endOfDay), atLeast);
}

}  // namespace dayvane
