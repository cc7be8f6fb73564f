#pragma once
// `dayvane --notify`: the day's reminders as one desktop notification.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "front/day_reminders.hpp"
#include "core/error_output.hpp"
#include "reminders/reminder_text.hpp"
#include "services/desktop_services.hpp"

namespace dayvane {

// The words of the notification's default action.
inline constexpr const char* kOpenDayvane = "Open Dayvane";

// What a click on the notification starts, and until when the run waits for one.
struct OpenOnClick {
  // Starts the windows in place of this run; returns only when that cannot be done, with the
  // exit status, after saying why. None: the notification offers no action.
  std::function<int()> openWindows;
  std::chrono::system_clock::time_point waitUntil;
};

// The one notification for the due lines, which must not be none.
DesktopNotification remindersNotification(const std::vector<std::string>& lines, BodyMarkup markup);

// One notification when any line is due, none otherwise. When the server offers actions, a
// click on it opens the windows: the run waits while it is shown, and takes it off the screen
// when `onClick.waitUntil` comes first. The exit status: 0, or 1 after the reason on standard
// error (a file unread, no notification service answering), or the windows' failure.
int notifyReminders(const DueReminders& due, NotificationService& notifications, const ErrorOutput& errors,
                    const OpenOnClick& onClick = {});

// Until when a run at `now` waits for a click: the end of the local day, whose reminders it
// shows, but an hour at least, so that a notification sent late in the evening is seen.
std::chrono::system_clock::time_point clickWaitEnd(std::chrono::system_clock::time_point now);

}  // namespace dayvane
