#pragma once
// `dayvane --notify`: the day's reminders as one desktop notification.
#include <string>
#include <vector>

#include "app/day_reminders.hpp"
#include "core/error_output.hpp"
#include "reminders/reminder_text.hpp"
#include "shell/desktop_services.hpp"

namespace dayvane {

// The one notification for the due lines, which must not be none.
DesktopNotification remindersNotification(const std::vector<std::string>& lines, BodyMarkup markup);

// One notification when any line is due, none otherwise. The exit status: 0, or 1 after the
// reason on standard error (a file unread, no notification service answering).
int notifyReminders(const DueReminders& due, NotificationService& notifications, const ErrorOutput& errors);

}  // namespace dayvane
