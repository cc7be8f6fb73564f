#pragma once
// The day's reminders without a window, for `dayvane --list` and `dayvane --notify`: the files
// read as a start reads them, the lines the reminder view would show, and the same reasons
// when a file cannot be read.
#include <QString>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/date_patterns.hpp"
#include "reminders/reminder_text.hpp"
#include "shell/desktop_services.hpp"
#include "shell/error_output.hpp"
#include "shell/outside.hpp"

namespace dayvane {

struct DueReminders {
  std::vector<std::string> lines;  // Windows-1252, in record order; none when nothing is due
  QString failure;                 // the headline and the detail a start would show; empty: read
};

// Reads dayvane.ini in `workingDirectory` and the data file it names, and takes the lines due
// on `today`.
DueReminders readDueReminders(const std::filesystem::path& workingDirectory, const FirstRun& firstRun, Date today);

// --list: the lines, one per line in UTF-8 without trailing blanks, to `out`; nothing when
// none is due. The exit status: 0, or 1 after the reason on standard error.
int listReminders(const DueReminders& due, std::FILE* out, const ErrorOutput& errors);

// The one notification for the due lines, which must not be none.
DesktopNotification remindersNotification(const std::vector<std::string>& lines, BodyMarkup markup);

// --notify: one notification when any line is due, none otherwise. The exit status: 0, or 1
// after the reason on standard error (a file unread, no notification service answering).
int notifyReminders(const DueReminders& due, NotificationService& notifications, const ErrorOutput& errors);

}  // namespace dayvane
