/*
 * Tests the lines that remind of stored records on a given day. reminderLines walks a table's
 * slots, and reminderLineFor decides for one parsed record whether it is due within its warning
 * days and formats its line. The helpers build store lines, fill a RecordTable slot by slot, and
 * run a single record for one day. The cases pin down the column widths, the year count, the 29
 * February rule, which types are reminded, damaged dates, the year 9999 limit, the text when
 * nothing is due, and stopping at the first empty slot.
 */
#include "reminders/reminder_list.hpp"

#include <gtest/gtest.h>

#include "core/event.hpp"
#include "core/text_patterns.hpp"

namespace dayvane {
namespace {

using namespace std::chrono;
using Lines = std::vector<std::string>;

// The whole output when nothing is due is these three lines: two empty lines, then the message
// after 26 spaces. It is never an empty list.
const Lines kNoReminders = {"", "", std::string(26, ' ') + "No Reminders Today"};

// The event is cut or filled to thirty by fitTo30, and the warning days are written as plain
// decimal text. Type 1 lines carry a year count and type 2 lines do not, as the expected lines
// below show.
std::string record(const std::string& date, const std::string& event, int days, int type) {
  return buildStoreLine(date, fitTo30(event), std::to_string(days), type);
}

// Slot i gets lines[i], so an empty string in the list becomes an empty slot in the table.
RecordTable tableOf(const Lines& lines) {
  RecordTable table;
  for (std::size_t i = 0; i < lines.size(); ++i) table.setSlot(static_cast<int>(i), lines[i]);
  return table;
}

// Runs one record, always named Event, through parsing and reminderLineFor; nullopt means it is
// not due that day.
std::optional<std::string> lineFor(const std::string& date, int days, int type, Date today) {
  return reminderLineFor(parseRecordLine(record(date, "Event", days, type)), today);
}

// On 30 Dec 2000 the 5 Jan record is 6 days off, within its 14, and counts 2001 - 1975 = 26 years.
// The 10 Jan record is 11 days off, beyond its 5, so it is left out. Type 3 is never reminded.
TEST(ReminderLines, WorkedExampleOn30December2000) {
  const RecordTable table = tableOf({
      record("05 Jan 1975", "Mum and Dad wedding", 14, 1),
      record("30 Dec 1990", "Car service", 0, 2),
      record("31 Dec 1999", "Office party", 1, 1),
      record("10 Jan 1980", "Library card", 5, 1),
      record("01 Jan 1960", "Old account", 10, 3),
  });
  const Lines expected = {
      "  6 Days until Jan 05: Mum and Dad wedding              26 Years",  // the 26th, in 2001
      "***   Today is Dec 30: Car service                                 ***",
      "  1 Day  until Dec 31: Office party                      1 Year",
  };
  // With no order given, the lines keep the table's order, so the wedding, first in the table,
  // comes before today's car service.
  EXPECT_EQ(reminderLines(table, 2000y / December / 30), expected);
}

// The days left count to next year's day across the new year, and a 29 February's on 28
// February in other years is today's.
TEST(ReminderLines, SoonestFirst_ordersByTheDaysLeftTheLinesSay) {
  const RecordTable table = tableOf({
      record("05 Jan 1975", "Mum and Dad wedding", 14, 1),
      record("01 Mar 1990", "Bea", 3, 2),
      record("10 Jan 1980", "Library card", 30, 1),
      record("31 Dec 1999", "Office party", 1, 1),
      record("30 Dec 1990", "Car service", 0, 2),
      record("29 Feb 1996", "Tom born", 3, 1),
  });
  // On 28 Feb 2001 the 29 February birth is due today, and 1 Mar is a day away; Bea's line, type
  // 2, has no year count. On 1 Jun 2001 no record is within its warning days.
  const struct {
    Date today;
    Lines expected;
  } rows[] = {
      {2000y / December / 30,
       {"***   Today is Dec 30: Car service                                 ***",
        "  1 Day  until Dec 31: Office party                      1 Year",
        "  6 Days until Jan 05: Mum and Dad wedding              26 Years",
        " 11 Days until Jan 10: Library card                     21 Years"}},
      {2001y / February / 28,
       {"***   Today is Feb 29: Tom born                          5 Years   ***",
        "  1 Day  until Mar 01: Bea                           "}},
      {2001y / June / 1, kNoReminders},
  };
  for (const auto& row : rows) {
    // Names the failing day in the report.
    SCOPED_TRACE(::testing::PrintToString(row.today));
    EXPECT_EQ(reminderLines(table, row.today, ReminderOrder::SoonestFirst), row.expected);
  }
}

// A today line is 70 characters for both types. An upcoming line is 64 characters with the year
// count (type 1) and 53 without it (type 2).
TEST(ReminderLines, LinesHaveTheirFixedWidths) {
  const Date today = 2001y / June / 10;
  const struct {
    std::string date;
    int type;
    std::size_t width;
  } rows[] = {
      {"10 Jun 1990", 1, 70}, {"10 Jun 1990", 2, 70}, {"20 Jun 1990", 1, 64}, {"20 Jun 1990", 2, 53},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.date + " type " + std::to_string(row.type));
    const std::optional<std::string> line = lineFor(row.date, 30, row.type, today);
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(line->size(), row.width);
  }
}

// In 2001, which has no 29 February, the record falls due on 28 Feb and counts 2001 - 1996 = 5
// years. In 2004 it is due on the 29th itself, so the 28th is one day before it. On 1 Mar 2001 the
// next due day is 28 Feb 2002, beyond the 3 warning days, so there is no line.
TEST(ReminderLines, TheTwentyNinthOfFebruaryIsRemindedOnThe28thInOtherYears) {
  const RecordFields born = parseRecordLine(record("29 Feb 1996", "Tom born", 3, 1));
  EXPECT_EQ(reminderLineFor(born, 2001y / February / 28),
            "***   Today is Feb 29: Tom born                          5 Years   ***");
  EXPECT_EQ(reminderLineFor(born, 2001y / February / 26),
            "  2 Days until Feb 29: Tom born                          5 Years");
  EXPECT_EQ(reminderLineFor(born, 2004y / February / 29),
            "***   Today is Feb 29: Tom born                          8 Years   ***");
  EXPECT_EQ(reminderLineFor(born, 2004y / February / 28),
            "  1 Day  until Feb 29: Tom born                          8 Years");
  EXPECT_EQ(reminderLineFor(born, 2001y / March / 1), std::nullopt);
}

// The count is the due year minus the record's year. It may be 0, negative, or wider than its
// three columns, as 1100 is.
TEST(ReminderLines, CountTheYearsOfTheAnniversaryDue) {
  const Date today = 2001y / June / 10;
  const struct {
    std::string date;
    std::string yearCount;
  } rows[] = {
      {"10 Jun 2001", "  0 Years"},  // dated this year
      {"10 Jun 2000", "  1 Year"},
      {"10 Jun 2004", " -3 Years"},  // dated in a later year: reminded like any other
      {"10 Jun 1901", "100 Years"},
      {"10 Jun 0901", "1100 Years"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.date);
    // Zero warning days make a record due only on its own day, which gives the today line ending
    // in "   ***".
    const std::optional<std::string> line = lineFor(row.date, 0, 1, today);
    ASSERT_TRUE(line.has_value());
    // Skips the six characters of "   ***" and compares the year count just before them.
    EXPECT_EQ(line->substr(line->size() - 6 - row.yearCount.size()), row.yearCount + "   ***");
  }
}

// After the day has passed, the count is taken in next year's terms: 02 Jan 1990 seen on 28 Dec
// 2001 falls due in 2002 and counts 12 years.
TEST(ReminderLines, AnAnniversaryDueNextYearCountsNextYearsYears) {
  const struct {
    std::string date;
    Date today;
    std::string yearCount;
  } rows[] = {
      {"02 Jan 1990", 2001y / December / 28, "   12 Years"},
      {"02 Jan 1990", 2000y / December / 31, "   11 Years"},
      {"01 Jan 2000", 2000y / December / 31, "    1 Year"},
      {"01 Jan 2003", 2001y / December / 31, "   -1 Years"},  // dated in a later year
      {"29 Feb 1996", 2000y / December / 31, "    5 Years"},  // due on 28 Feb 2001
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.date);
    // 365 warning days reach any of these due days, so every row gives a line.
    const std::optional<std::string> line = lineFor(row.date, 365, 1, row.today);
    ASSERT_TRUE(line.has_value());
    // On a type 1 upcoming line the year count ends the line.
    EXPECT_EQ(line->substr(line->size() - row.yearCount.size()), row.yearCount);
  }
}

// A record is reminded when its days left do not exceed its warning days. A day already gone this
// year counts to next year's: 9 Jun seen on 10 Jun 2001 is 364 days away.
TEST(ReminderLines, RemindWithinTheWarningDaysOnly) {
  const Date today = 2001y / June / 10;
  const struct {
    std::string date;
    int days;
    std::optional<std::string> start;
  } rows[] = {
      {"10 Jun 1990", 0, "***   Today is Jun 10: "},
      {"11 Jun 1990", 0, std::nullopt},
      {"11 Jun 1990", 1, "  1 Day  until Jun 11: "},
      {"12 Jun 1990", 2, "  2 Days until Jun 12: "},
      {"13 Jun 1990", 2, std::nullopt},
      {"09 Jun 1990", 363, std::nullopt},  // yesterday: next year's is 364 days away
      {"09 Jun 1990", 364, "364 Days until Jun 09: "},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.date + " warned " + std::to_string(row.days));
    const std::optional<std::string> line = lineFor(row.date, row.days, 2, today);
    ASSERT_EQ(line.has_value(), row.start.has_value());
    if (line) {
      EXPECT_EQ(line->substr(0, row.start->size()), *row.start);
    }
  }
}

// Types 0, 3, 4 and 9 give no line even with 365 warning days. A line holding only a date gives
// none either.
TEST(ReminderLines, OnlyTypes1And2AreReminded) {
  const Date today = 2001y / June / 10;
  for (int type : {0, 3, 4, 9}) {
    EXPECT_EQ(lineFor("10 Jun 1990", 365, type, today), std::nullopt) << type;
  }
  EXPECT_EQ(reminderLineFor(parseRecordLine("10 Jun 1990"), today), std::nullopt);
}

// The impossible 31 February and the unreadable day are skipped, and the walk goes on to the next
// slot.
TEST(ReminderLines, SkipADamagedDateAndGoOn) {
  const RecordTable table = tableOf({
      record("31 Feb 1990", "Impossible day", 365, 1),
      "xx Jun 1990   Scribbled date                   365    1",
      record("10 Jun 1990", "Still reminded", 0, 2),
  });
  const Lines lines = reminderLines(table, 2001y / June / 10);
  ASSERT_EQ(lines.size(), 1u);
  // Position 15 is just after "***   Today is ", and 22 characters cover "Jun 10: Still reminded".
  EXPECT_EQ(lines[0].substr(15, 22), "Jun 10: Still reminded");
}

// A due day that would fall in the year 10000 is not reminded. Days within 9999 still are: from 10
// Jun, 31 Dec is 20+31+31+30+31+30+31 = 204 days away, and the count is 9999 - 1990 = 8009.
TEST(ReminderLines, SkipAnAnniversaryPastTheLastYear) {
  const Date today = 9999y / June / 10;
  EXPECT_EQ(lineFor("01 Jan 1990", 365, 1, today), std::nullopt);  // next due in 10000
  EXPECT_EQ(lineFor("10 Jun 1990", 0, 1, today),
            "***   Today is Jun 10: Event                           8009 Years   ***");
  EXPECT_EQ(lineFor("31 Dec 1990", 365, 2, today)->substr(0, 22), "204 Days until Dec 31:");
}

// Both an empty table and a table with nothing due give kNoReminders.
TEST(ReminderLines, WithNothingDueSayNoRemindersToday) {
  const Date today = 2001y / June / 10;
  EXPECT_EQ(reminderLines(RecordTable(), today), kNoReminders);
  EXPECT_EQ(reminderLines(tableOf({record("20 Jun 1990", "Later", 5, 1),
                                   record("10 Jun 1990", "Switched off", 5, 3)}),
                          today),
            kNoReminders);
}

// The third record is due today, but it is never read because the empty slot before it ends the
// walk.
TEST(ReminderLines, StopAtTheFirstEmptySlot) {
  const Date today = 2001y / June / 10;
  const RecordTable table = tableOf({record("10 Jun 1990", "First", 0, 2), "",
                                     record("10 Jun 1990", "After the gap", 0, 2)});
  const Lines lines = reminderLines(table, today);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("First"), std::string::npos);
}

}  // namespace
}  // namespace dayvane

namespace dayvane {
namespace {

// Names in any script, as the reminder view, the edit view and the terminal see them: the text
// cut to thirty characters, and filled by display cells, so that "Years" and the warning days
// stay in their columns. (What is typed or imported comes composed: test_file_letters.)
TEST(ReminderLines, NamesInAnyScriptKeepTheColumnsAfterThem) {
  // The name is cut to thirty characters by fitTo30 but filled by display cells. A wide character
  // takes two cells and a combining accent none, so the year count and the warning days line up
  // for every script.
  const Date today = 2001y / June / 10;
  const struct {
    const char* title;
    std::string typed;
    std::string reminder;  // the reminder line
    std::string listed;    // the edit view's line
  } rows[] = {
      {"wide", "李雷", "  5 Days until Jun 15: 李雷                             11 Years",
       "15 Jun 1990   李雷                             007    1"},
      {"combining accents, which take no cell", "Zoe\u0308 and Re\u0301mi",
       "  5 Days until Jun 15: Zoe\u0308 and Re\u0301mi                     11 Years",
       "15 Jun 1990   Zoe\u0308 and Re\u0301mi                     007    1"},
      {"right to left", "محمد", "  5 Days until Jun 15: محمد                             11 Years",
       "15 Jun 1990   محمد                             007    1"},
      {"cut to thirty characters", "Αλέξανδρος Παπαδόπουλος-Καραμανλής",
       "  5 Days until Jun 15: Αλέξανδρος Παπαδόπουλος-Καραμα   11 Years",
       "15 Jun 1990   Αλέξανδρος Παπαδόπουλος-Καραμα   007    1"},
      {"wider than thirty cells", "李雷李雷李雷李雷李雷李雷李雷李雷李雷李雷",
       "  5 Days until Jun 15: 李雷李雷李雷李雷李雷李雷李雷李雷李雷李雷   11 Years",
       "15 Jun 1990   李雷李雷李雷李雷李雷李雷李雷李雷李雷李雷   007    1"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.title);
    // Warning days 7 show as 007 in the edit view's line, and AnnualWithYear shows as type 1.
    const Event event = Event::fromFields("15 Jun 1990", fitTo30(row.typed), 7, AnnualWithYear);
    // The reminder line comes from the event's stored line, parsed as the table's lines are.
    EXPECT_EQ(reminderLineFor(parseRecordLine(event.line), today), row.reminder);
    EXPECT_EQ(event.listLine(), row.listed);
  }
}

}  // namespace
}  // namespace dayvane
