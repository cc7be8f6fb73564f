#pragma once
// The day's reminders without a window, for `dayvane --list` and `dayvane --notify`: the files
// read as a start reads them, the lines the reminder view would show, and the same reasons
// when a file cannot be read. Standard library only: the command line loads no Qt to list.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/date_patterns.hpp"
#include "core/error_output.hpp"
#include "core/failure_text.hpp"
#include "reminders/reminder_order.hpp"

namespace dayvane {

struct DueReminders {
  std::vector<std::string> lines;  // Windows-1252, in the order asked for; none when nothing is due
  std::string failure;             // the headline and the detail a start would show; empty: read
};

// Today in the local time zone, as the windows' clock gives it.
Date localToday();

// Reads dayvane.ini in `workingDirectory` and the data file it names, and takes the lines due
// on `today`, in `order`.
DueReminders readDueReminders(const std::filesystem::path& workingDirectory, const FirstRun& firstRun, Date today,
                              ReminderOrder order = ReminderOrder::File);

// --list: the lines, one per line in UTF-8 without trailing blanks, to `out`; nothing when
// none is due. The exit status: 0, or 1 after the reason on `errors` (standard error).
int listReminders(const DueReminders& due, std::FILE* out, const ErrorOutput& errors);

}  // namespace dayvane
