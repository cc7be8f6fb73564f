/*
 * Reads a date the user typed into a date or a reason in words. tokens splits the text into
 * lower-cased runs of digits and of letters, dropping separators. readTypedDate picks a layout
 * from the number and kind of tokens: one eight-digit run, three numeric runs with the year last
 * or first, or a month word between two numeric runs. checked then tests, in order, the day's and
 * year's digit counts, the month, the date itself and the calendar's range, so the first rule
 * broken gives the message.
 */
#include "core/typed_date.hpp"

#include <array>
#include <cctype>
#include <vector>

namespace dayvane {

namespace {

using namespace std::chrono;

constexpr std::array<std::string_view, 12> kMonthNames = {"january", "february", "march",     "april",
                                                           "may",     "june",     "july",      "august",
                                                           "september", "october", "november", "december"};

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool isSeparator(char c) { return c == ' ' || c == '\t' || c == '/' || c == '.' || c == '-' || c == ','; }

// Runs of digits and runs of letters; nothing when a character is neither nor a separator.
std::optional<std::vector<std::string>> tokens(std::string_view text) {
  std::vector<std::string> found;
  for (std::size_t i = 0; i < text.size();) {
    if (isSeparator(text[i])) {
      ++i;
      continue;
    }
    const bool digits = isDigit(text[i]);
    if (!digits && !isLetter(text[i])) return std::nullopt;
    std::string token;
    while (i < text.size() && (digits ? isDigit(text[i]) : isLetter(text[i]))) {
      token += static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
      ++i;
    }
    found.push_back(std::move(token));
  }
  return found;
}

// Tokens are uniform runs, so the first character decides the whole token.
bool allDigits(std::string_view token) { return !token.empty() && isDigit(token.front()); }

// Every caller passes at most four digits, so the sum stays small.
unsigned value(std::string_view digits) {
  unsigned number = 0;
  for (const char c : digits) number = number * 10 + static_cast<unsigned>(c - '0');
  return number;
}

// The English month name or any beginning of it of three letters or more ("sept").
std::optional<unsigned> monthNamed(std::string_view word) {
  // The first month whose name begins with the word wins: "sep" gives 9, "ma" is refused, "mayo"
  // matches none.
  if (word.size() < 3) return std::nullopt;
  for (unsigned i = 0; i < kMonthNames.size(); ++i)
    if (kMonthNames[i].starts_with(word)) return i + 1;
  return std::nullopt;
}

std::string monthName(unsigned month) {
  // checked calls this only after the month test, so the index is 0 to 11.
  std::string name(kMonthNames[month - 1]);
  name.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(name.front())));
  return name;
}

TypedDate notADate() {
  return {std::nullopt, "not a date: type the day first, as 2.1.1940 or 2 Jan 1940"};
}

TypedDate checked(std::string_view dayText, unsigned monthValue, std::string_view yearText, Date first, Date last) {
  // A day of three digits or more fits no layout, so it gets the general message.
  if (dayText.size() > 2) return notADate();
  if (yearText.size() != 4) return {std::nullopt, "type the year with four digits"};
  if (monthValue < 1 || monthValue > 12)
    return {std::nullopt, "there is no month " + std::to_string(monthValue)};
  const unsigned dayValue = value(dayText);
  const Date date{year{static_cast<int>(value(yearText))}, month{monthValue}, day{dayValue}};
  // For "31.2.1940" this gives "there is no 31 February 1940".
  if (!date.ok())
    return {std::nullopt, "there is no " + std::to_string(dayValue) + " " + monthName(monthValue) + " " +
                              std::string(yearText)};
  if (date < first || date > last)
    return {std::nullopt, "the calendar holds " + formatDMmmYyyy(first) + " to " + formatDMmmYyyy(last)};
  return {date, {}};
}

}  // namespace

TypedDate readTypedDate(std::string_view typed, Date first, Date last) {
  const std::optional<std::vector<std::string>> parts = tokens(typed);
  if (!parts || parts->empty()) return notADate();
  const std::vector<std::string>& t = *parts;
  // Split as two digits of day, two of month and four of year: "02", month 1, "1940".
  if (t.size() == 1 && t[0].size() == 8 && allDigits(t[0]))  // "02011940"
    return checked(std::string_view(t[0]).substr(0, 2), value(std::string_view(t[0]).substr(2, 2)),
                   std::string_view(t[0]).substr(4), first, last);
  // Every other layout needs exactly three tokens with digits first and last, so "Jan 2 1940" is
  // refused.
  if (t.size() != 3 || !allDigits(t[0]) || !allDigits(t[2])) return notADate();
  if (allDigits(t[1])) {
    if (t[1].size() > 2) return notADate();
    // A four-digit first run is the year; checked still demands that the last run, now the day,
    // has at most two digits.
    if (t[0].size() == 4) return checked(t[2], value(t[1]), t[0], first, last);  // "1940-01-02"
    return checked(t[0], value(t[1]), t[2], first, last);
  }
  const std::optional<unsigned> monthValue = monthNamed(t[1]);
  // The word is quoted as tokens lower-cased it.
  if (!monthValue) return {std::nullopt, "no month is called \"" + t[1] + "\""};
  return checked(t[0], *monthValue, t[2], first, last);
}

}  // namespace dayvane
