/*
 * Decides which records are due and builds their display lines. dueReminderFor keeps annual
 * records whose next anniversary falls within their warning days and formats the line.
 * reminderLineFor keeps only that line. The dueReminderLines overloads gather the due reminders
 * from record text or from the table's filled slots before inOrder arranges them. reminderLines
 * adds the placeholder shown when nothing is due.
 */
#include "reminders/reminder_list.hpp"

#include "core/text_patterns.hpp"
#include "text/unicode_text.hpp"

namespace dayvane {

namespace {

constexpr int kLastYear = 9999;
const std::string kTodayIs = "***   Today is ";

std::string daysUntilText(int daysUntil) {
  return rightAlign3(daysUntil) + (daysUntil == 1 ? " Day  until " : " Days until ");
}

std::string yearCountText(int yearCount) {
  return rightAlign3(yearCount) + (yearCount == 1 ? " Year" : " Years");
}

// The anniversary due: this year's, or next year's once this year's has passed.
Date nextAnniversary(Date eventDate, Date today) {
  const int yearsToThisYear = yearsBetween(eventDate, today);
  const Date thisYears = addYears(eventDate, yearsToThisYear);
  // Example: an event on 10 Mar 1990 with today 20 Jun 2024 gives 34 years, so 10 Mar 2024. That
  // date has passed, so 10 Mar 2025 is the one due.
  return today > thisYears ? addYears(eventDate, yearsToThisYear + 1) : thisYears;
}

}  // namespace

std::optional<DueReminder> dueReminderFor(const RecordFields& record, Date today) {
  if (record.warningType != AnnualWithYear && record.warningType != AnnualNoYear) {
    return std::nullopt;
  }
  const std::optional<Date> eventDate = parseDateText(record.dateText);
  if (!eventDate) return std::nullopt;
  const Date nextDate = nextAnniversary(*eventDate, today);
  if (yearOf(nextDate) > kLastYear) return std::nullopt;

  const int daysUntil = daysBetween(today, nextDate);
  // Zero days means the anniversary is today; a record with negative warning days is never due.
  if (daysUntil > record.warningDays) return std::nullopt;

  // The day shown is the record's own (29 Feb stays 29 Feb in a year without one).
  // Filled by display cells, so that "Years" stays in its column after a wide character.
  const std::string event = formatMmmDdColon(*eventDate) + padToCells(record.eventText, kEventTextWidth);
  const bool isToday = daysUntil == 0;
  if (record.warningType == AnnualNoYear) {
    // Records without a year show no count of years; today's line is framed by asterisks instead
    // of leading with a day count.
    return DueReminder{isToday ? kTodayIs + event + blanks(14) + "***" : daysUntilText(daysUntil) + event, daysUntil};
  }
  // The years the anniversary due completes: next year's count once this year's has passed.
  const std::string years = "  " + yearCountText(yearsBetween(*eventDate, nextDate));
  return DueReminder{isToday ? kTodayIs + event + years + "   ***" : daysUntilText(daysUntil) + event + years,
                     daysUntil};
}

std::optional<std::string> reminderLineFor(const RecordFields& record, Date today) {
  // The line is moved out, and the day count is dropped with the rest.
  if (std::optional<DueReminder> due = dueReminderFor(record, today)) return std::move(due->line);
  return std::nullopt;
}

std::vector<std::string> dueReminderLines(const std::vector<std::string_view>& recordLines, Date today,
                                          ReminderOrder order) {
  std::vector<DueReminder> due;
  for (const std::string_view line : recordLines) {
    if (std::optional<DueReminder> reminder = dueReminderFor(parseRecordLine(line), today)) {
      due.push_back(std::move(*reminder));
    }
  }
  std::vector<std::string> lines;
  lines.reserve(due.size());
  // inOrder is given the reminders in file order, which SoonestFirst keeps among equal day counts.
  for (DueReminder& reminder : inOrder(std::move(due), order)) lines.push_back(std::move(reminder.line));
  return lines;
}

std::vector<std::string> dueReminderLines(const RecordTable& records, Date today, ReminderOrder order) {
  // Only the slots before the first empty one are read, so a record after a gap is never
  // considered.
  std::vector<std::string_view> recordLines(static_cast<std::size_t>(records.firstEmptySlot()));
  for (std::size_t index = 0; index < recordLines.size(); ++index)
    recordLines[index] = records.slot(static_cast<int>(index));
  return dueReminderLines(recordLines, today, order);
}

std::vector<std::string> reminderLines(const RecordTable& records, Date today, ReminderOrder order) {
  std::vector<std::string> lines = dueReminderLines(records, today, order);
  if (lines.empty()) return {"", "", blanks(26) + "No Reminders Today"};
  return lines;
}

}  // namespace dayvane
