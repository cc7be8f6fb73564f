#pragma once
// Which events are due today and how their lines read.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/date_patterns.hpp"
#include "core/record_line.hpp"
#include "core/record_table.hpp"
#include "reminders/reminder_order.hpp"

namespace dayvane {

// The line for one record, or nothing when it is not due, disabled, or its date does not
// parse (or its next anniversary would fall after 31 Dec 9999).
std::optional<std::string> reminderLineFor(const RecordFields& record, Date today);
// The same, with the days left until the event's day.
std::optional<DueReminder> dueReminderFor(const RecordFields& record, Date today);

// One line per due record, in `order`; nothing when none is due.
std::vector<std::string> dueReminderLines(const RecordTable& records, Date today,
                                          ReminderOrder order = ReminderOrder::File);

// The same for record lines as the data file holds them (RecordTable::readRecordLines).
std::vector<std::string> dueReminderLines(const std::vector<std::string_view>& recordLines, Date today,
                                          ReminderOrder order = ReminderOrder::File);

// As the reminder view shows them: the due lines or, with none, two empty lines and
// twenty-six blanks followed by "No Reminders Today".
std::vector<std::string> reminderLines(const RecordTable& records, Date today,
                                       ReminderOrder order = ReminderOrder::File);

}  // namespace dayvane
