/*
 * Formats dates as fixed-width text (day, three-letter month, four-digit year), reads that same
 * layout back into a checked date, and does day, year and second arithmetic on dates and
 * date-times. Every formatter builds its text from two shared helpers: one zero-pads numbers and
 * one looks up the month abbreviation. The parser checks the layout first and only then converts
 * digits, so a malformed string never reaches the date constructor.
 */
#include "core/date_patterns.hpp"

#include <array>
#include <cctype>

namespace dayvane {

namespace {

using namespace std::chrono;

constexpr std::array<std::string_view, 12> kMonthAbbreviations = {
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::string monthAbbreviation(Date date) {
  // The date must be valid: month() runs 1 to 12, and the minus one turns that into an index from
  // 0 to 11.
  return std::string(kMonthAbbreviations[static_cast<unsigned>(date.month()) - 1]);
}

std::string padded(int number, std::size_t width) {
  std::string digits = std::to_string(number);
  // Only pads, never truncates: padded(12345, 4) stays "12345".
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

std::string dayDigits(Date date, std::size_t width) {
  return padded(static_cast<int>(static_cast<unsigned>(date.day())), width);
}

std::string yearDigits(Date date) { return padded(static_cast<int>(date.year()), 4); }

bool allDigits(std::string_view text) {
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  // Empty text fails even though the loop finds no bad character.
  return !text.empty();
}

int digitsValue(std::string_view digits) {
  int value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return value;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  // The cast to unsigned char matters because std::tolower is undefined for negative char values
  // other than EOF.
  const auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::optional<unsigned> monthNumber(std::string_view abbreviation) {
  for (unsigned i = 0; i < kMonthAbbreviations.size(); ++i) {
    if (sameIgnoringCase(abbreviation, kMonthAbbreviations[i])) return i + 1;
  }
  return std::nullopt;
}

}  // namespace

std::string formatDdMmmYyyy(Date date) {
  return dayDigits(date, 2) + " " + monthAbbreviation(date) + " " + yearDigits(date);
}

std::string formatDMmmYyyy(Date date) {
  return dayDigits(date, 1) + " " + monthAbbreviation(date) + " " + yearDigits(date);
}

std::string formatDdMmmBlanks(Date date) {
  // Five blanks take the place of " yyyy", so the result keeps the 11-character width of
  // formatDdMmmYyyy.
  return dayDigits(date, 2) + " " + monthAbbreviation(date) + "     ";
}

std::string formatMmmDdColon(Date date) {
  return monthAbbreviation(date) + " " + dayDigits(date, 2) + ": ";
}

std::optional<Date> parseDateText(std::string_view text) {
  const std::size_t firstBlank = text.find(' ');
  // A one- or two-digit day puts the first blank at index 1 or 2, and the rest " Mmm yyyy" is then
  // exactly 9 characters.
  if (firstBlank != 1 && firstBlank != 2) return std::nullopt;
  // After the day: one blank, three letters, one blank, four digits, nothing more.
  const std::string_view rest = text.substr(firstBlank);
  if (rest.size() != 9 || rest[0] != ' ' || rest[4] != ' ') return std::nullopt;

  const std::string_view dayText = text.substr(0, firstBlank);
  const std::string_view yearText = rest.substr(5);
  const std::optional<unsigned> monthValue = monthNumber(rest.substr(1, 3));
  if (!allDigits(dayText) || !allDigits(yearText) || !monthValue) return std::nullopt;

  const int yearValue = digitsValue(yearText);
  // Year 0 is rejected; four digits cap the year at 9999, so digitsValue cannot overflow.
  if (yearValue < 1) return std::nullopt;
  const Date date{year{yearValue}, month{*monthValue},
                  day{static_cast<unsigned>(digitsValue(dayText))}};
  // ok() rejects day 0 and any day past the month's end, such as 31 in a 30-day month.
  if (!date.ok()) return std::nullopt;
  return date;
}

std::string todayAsDateText(Date today) { return formatDMmmYyyy(today); }

Date addYears(Date date, int years) {
  const Date moved = date + std::chrono::years{years};
  if (moved.ok()) return moved;
  return moved.year() / moved.month() / last;  // 29 Feb in a year without one
}

DateTime addSeconds(DateTime at, long long seconds) { return at + std::chrono::seconds{seconds}; }

int yearOf(Date date) { return static_cast<int>(date.year()); }

int daysBetween(Date from, Date to) {
  return static_cast<int>((sys_days{to} - sys_days{from}).count());
}

// Counts calendar year numbers, not whole elapsed years: the last day of one year to the first of
// the next gives 1.
int yearsBetween(Date from, Date to) { return yearOf(to) - yearOf(from); }

long long secondsBetween(DateTime from, DateTime to) {
  // duration_cast truncates any fraction of a second toward zero.
  return duration_cast<std::chrono::seconds>(to - from).count();
}

}  // namespace dayvane
