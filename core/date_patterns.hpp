#pragma once
// Dates as the program writes and reads them, and the date arithmetic the reminders need.
// Month abbreviations are always the English ones, so a data file reads the same everywhere.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace dayvane {

using Date = std::chrono::year_month_day;
using DateTime = std::chrono::local_seconds;  // local wall-clock time to the second

std::string formatDdMmmYyyy(Date date);    // "05 Jan 2001": the date columns of a record line
std::string formatDMmmYyyy(Date date);     // "5 Jan 2001": the dialogs' date boxes and the header
std::string formatDdMmmBlanks(Date date);  // "05 Jan     ": a type-2 date in the edit view
std::string formatMmmDdColon(Date date);   // "Jan 05: ": the date part of a reminder line

// Accepts "d mmm yyyy" and "dd mmm yyyy" (month in any case, year of four digits, 0001-9999).
// Anything else, impossible days such as 31 Feb included: no date.
std::optional<Date> parseDateText(std::string_view text);

// Today whenever the program needs it as date text: never shown, it only has to parse back.
std::string todayAsDateText(Date today);

Date addYears(Date date, int years);  // 29 Feb becomes 28 Feb in a year without one
DateTime addSeconds(DateTime at, long long seconds);
int yearOf(Date date);
int daysBetween(Date from, Date to);       // negative when `to` is earlier
int yearsBetween(Date from, Date to);      // Year(to) - Year(from); the day plays no part
long long secondsBetween(DateTime from, DateTime to);

}  // namespace dayvane
