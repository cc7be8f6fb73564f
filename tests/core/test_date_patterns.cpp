/*
 * Checks the date helpers against tables of rows: four fixed-width text forms of a date, parsing
 * of day-month-year text, adding years, counting years and days between dates, and adding or
 * counting seconds on a date-time. Each loop sets a SCOPED_TRACE for its row, so a failure names
 * the date or text it came from, and the round-trip test ties the formatters to the parser.
 */
#include "core/date_patterns.hpp"

#include <gtest/gtest.h>

#include <string>

namespace dayvane {
namespace {

using namespace std::chrono;

// Labels traces only; it goes through formatDdMmmYyyy, so a broken formatter also garbles the
// trace text.
std::string shown(Date date) { return formatDdMmmYyyy(date); }

TEST(DatePatterns, FormatEachPatternToItsWidth) {
  const struct {
    Date date;
    // Each form keeps its width: 5 Jan 2001 gives "05 Jan 2001", "5 Jan 2001", "05 Jan" plus five
    // blanks where the year was (eleven characters, as in the first form), and "Jan 05: ", while
    // year 987 is padded to "0987".
    std::string ddMmmYyyy, dMmmYyyy, ddMmmBlanks, mmmDdColon;
  } rows[] = {
      {2001y / January / 5, "05 Jan 2001", "5 Jan 2001", "05 Jan     ", "Jan 05: "},
      {1999y / December / 31, "31 Dec 1999", "31 Dec 1999", "31 Dec     ", "Dec 31: "},
      {1996y / February / 29, "29 Feb 1996", "29 Feb 1996", "29 Feb     ", "Feb 29: "},
      {year{987} / September / 9, "09 Sep 0987", "9 Sep 0987", "09 Sep     ", "Sep 09: "},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.ddMmmYyyy);
    EXPECT_EQ(formatDdMmmYyyy(row.date), row.ddMmmYyyy);
    EXPECT_EQ(formatDMmmYyyy(row.date), row.dMmmYyyy);
    EXPECT_EQ(formatDdMmmBlanks(row.date), row.ddMmmBlanks);
    EXPECT_EQ(formatMmmDdColon(row.date), row.mmmDdColon);
  }
}

TEST(DatePatterns, UseTheEnglishMonthAbbreviations) {
  const char* const expected[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  for (unsigned m = 1; m <= 12; ++m) {
    // month{m} counts from one and the array from zero, so month 1 expects expected[0], "Jan".
    EXPECT_EQ(formatMmmDdColon(2001y / month{m} / 1), std::string(expected[m - 1]) + " 01: ");
  }
}

TEST(ParseDateText, AcceptsBothDayFormsWithTheMonthInAnyCase) {
  const struct {
    std::string text;
    Date expected;
  } rows[] = {
      {"05 Jan 2001", 2001y / January / 5},   {"5 Jan 2001", 2001y / January / 5},
      {"5 jan 2001", 2001y / January / 5},    {"29 FEB 1996", 1996y / February / 29},
      {"31 dEc 9999", 9999y / December / 31}, {"01 Jan 0001", 1y / January / 1},
      {"9 Sep 0987", year{987} / September / 9},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(parseDateText(row.text), row.expected);
  }
}

TEST(ParseDateText, RejectsEverythingElse) {
  // Rejected are dates that do not exist (31 Feb, and 29 Feb in 2001, not a leap year), day 00 or
  // 32, year 0000, doubled, leading or trailing blanks, years of two or five digits, full month
  // names, separators such as '-' or a tab, a sign, and blanks in place of the year.
  const std::string rows[] = {
      "",             "31 Feb 2001",   "29 Feb 2001",  "00 Jan 2001",     "32 Jan 2001",
      "05 Jan 0000",  "5  Jan 2001",   " 5 Jan 2001",  "05 Jan 2001 ",    "05 Jan  2001",
      "05 Jan 01",    "05 Jan 12345",  "05 January 2001", "05-Jan-2001", "105 Jan 2001",
      "5 Jam 2001",   "2001-01-05",    "5 Jan 200a",   "a5 Jan 2001",     "05 Jan     ",
      "05\tJan 2001", "+5 Jan 2001",   "05 Ja  2001",
  };
  for (const auto& text : rows) {
    SCOPED_TRACE("text \"" + text + "\"");
    EXPECT_EQ(parseDateText(text), std::nullopt);
  }
}

TEST(ParseDateText, ReadsBackEveryDateItWrites) {
  // The range crosses two year ends and 29 Feb 2000, so every month length and the leap day pass
  // through each written form.
  for (sys_days day = sys_days{1999y / December / 1}; day <= sys_days{2001y / March / 31};
       day += days{1}) {
    const Date date{day};
    SCOPED_TRACE(shown(date));
    EXPECT_EQ(parseDateText(formatDdMmmYyyy(date)), date);
    EXPECT_EQ(parseDateText(formatDMmmYyyy(date)), date);
    EXPECT_EQ(parseDateText(todayAsDateText(date)), date);
  }
}

TEST(AddYears, KeepsDayAndMonthAndTurns29FebInto28Feb) {
  const struct {
    Date date;
    int years;
    Date expected;
  } rows[] = {
      {1996y / February / 29, 5, 2001y / February / 28},
      {1996y / February / 29, 4, 2000y / February / 29},
      {1996y / February / 29, -1, 1995y / February / 28},
      {2000y / February / 29, 100, 2100y / February / 28},
      {1975y / January / 5, 26, 2001y / January / 5},
      {2005y / March / 1, -5, 2000y / March / 1},
      {1990y / December / 31, 0, 1990y / December / 31},
  };
  // 2000 is a leap year, so 29 Feb 1996 plus 4 keeps the 29th; 2001, 1995 and 2100 (a century year
  // not divisible by 400) have no 29 Feb, so the date falls back to the 28th.
  for (const auto& row : rows) {
    SCOPED_TRACE(shown(row.date) + " + " + std::to_string(row.years));
    EXPECT_EQ(addYears(row.date, row.years), row.expected);
  }
}

TEST(DateDifferences, CountYearsByCalendarYearAndDaysWhole) {
  const struct {
    Date from, to;
    int years, days;
  } rows[] = {
      {2000y / December / 31, 2001y / January / 1, 1, 1},
      {2001y / January / 1, 2000y / December / 31, -1, -1},
      {2000y / January / 1, 2000y / December / 31, 0, 365},
      {2001y / January / 1, 2001y / December / 31, 0, 364},
      {1975y / January / 5, 2000y / December / 30, 25, 9491},
      {2001y / February / 28, 2001y / February / 28, 0, 0},
  };
  // Years count calendar years, not whole anniversaries: 31 Dec 2000 to 1 Jan 2001 is one day and
  // one year, while 1 Jan to 31 Dec of one year is 0; days are 365 across leap 2000 and 364 across
  // 2001, and both turn negative when `to` is earlier.
  for (const auto& row : rows) {
    SCOPED_TRACE(shown(row.from) + " -> " + shown(row.to));
    EXPECT_EQ(yearsBetween(row.from, row.to), row.years);
    EXPECT_EQ(daysBetween(row.from, row.to), row.days);
  }
  EXPECT_EQ(yearOf(2001y / January / 5), 2001);
}

TEST(DateTimes, AddAndCountWholeSeconds) {
  // 23:59:50 plus 30 seconds crosses midnight and the year end to 00:00:20 on 1 Jan 2001; minus 50
  // seconds lands on 23:59:00.
  const DateTime beforeMidnight = local_days{2000y / December / 31} + 23h + 59min + 50s;
  const DateTime later = addSeconds(beforeMidnight, 30);
  EXPECT_EQ(later, local_days{2001y / January / 1} + 20s);
  EXPECT_EQ(secondsBetween(beforeMidnight, later), 30);
  EXPECT_EQ(secondsBetween(later, beforeMidnight), -30);
  EXPECT_EQ(addSeconds(beforeMidnight, -50), local_days{2000y / December / 31} + 23h + 59min);
}

}  // namespace
}  // namespace dayvane
