/*
 * Tests the fixed-column record line. buildStoreLine lays out the date, event, warning days and
 * type, buildListLine blanks the year of a type 2 record, and parseRecordLine takes the fields
 * back from their columns, short or damaged lines included. A round trip ties parsing to building,
 * and the last test shows that the columns count characters, so UTF-8 text keeps its fields.
 */
#include "core/record_line.hpp"

#include <gtest/gtest.h>

#include "core/text_patterns.hpp"

namespace dayvane {
namespace {

// Columns 1-11 date, 15-44 event, 48-50 days, 55 type; every other column a blank.
const std::string kWeddingLine =
    "05 Jan 1975   Mum and Dad wedding              014    1";

TEST(BuildStoreLine, LaysTheFieldsOutInFixedColumns) {
  const std::string line = buildStoreLine("5 Jan 1975", fitTo30("Mum and Dad wedding"), "14", 1);
  // The ASSERT stops the test on a wrong width, so the substr checks never run on a short line;
  // each one-based column is the index plus one, so columns 15-44 are substr(14, 30).
  ASSERT_EQ(line.size(), kRecordLineWidth);
  EXPECT_EQ(line, kWeddingLine);
  EXPECT_EQ(line.substr(0, 11), "05 Jan 1975");
  EXPECT_EQ(line.substr(14, 30), fitTo30("Mum and Dad wedding"));
  EXPECT_EQ(line.substr(47, 3), "014");
  EXPECT_EQ(line.substr(54, 1), "1");
}

TEST(BuildStoreLine, TakesTheWarningAsTypedOrAsSignedDecimal) {
  const std::string event = fitTo30("Mum and Dad wedding");
  // The days text is padded with zeros to three digits: "14" or signedDecimal(14) gives "014", and
  // "0" gives "000".
  EXPECT_EQ(buildStoreLine("05 Jan 1975", event, signedDecimal(14), 1), kWeddingLine);
  EXPECT_EQ(buildStoreLine("05 Jan 1975", event, "014", 1), kWeddingLine);
  EXPECT_EQ(buildStoreLine("05 Jan 1975", event, "365", 1).substr(47, 3), "365");
  EXPECT_EQ(buildStoreLine("05 Jan 1975", event, "0", 1).substr(47, 3), "000");
}

TEST(BuildStoreLine, KeepsTheYearOfAType2Record) {
  const std::string line = buildStoreLine("30 Dec 1990", fitTo30("Car service"), "0", 2);
  EXPECT_EQ(line, "30 Dec 1990   Car service                      000    2");
}

TEST(BuildListLine, HidesOnlyTheYearOfAType2Record) {
  const std::string event = fitTo30("Car service");
  // For type 2, columns 8 to 11 become blanks; types 1, 3 and 0 give exactly the store line.
  EXPECT_EQ(buildListLine("30 Dec 1990", event, "0", 2),
            "30 Dec        Car service                      000    2");
  for (int type : {1, 3, 0}) {
    SCOPED_TRACE(type);
    EXPECT_EQ(buildListLine("30 Dec 1990", event, "0", type),
              buildStoreLine("30 Dec 1990", event, "0", type));
  }
}

TEST(BuildStoreLine, KeepsADateThatDoesNotParseFittedToItsColumns) {
  const std::string event = fitTo30("Broken");
  const struct {
    std::string dateText;
    std::string columns;
  } rows[] = {
      {"31 Feb 2001", "31 Feb 2001"},
      {"garbage", "garbage    "},
      {"", "           "},
      {"1234567890123456", "12345678901"},
  };
  // Date text that does not parse is kept as typed, padded with blanks or cut to eleven
  // characters, and a type 2 list line shows those columns the same, year included.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.dateText);
    const std::string line = buildStoreLine(row.dateText, event, "5", 1);
    EXPECT_EQ(line.size(), kRecordLineWidth);
    EXPECT_EQ(line.substr(0, 11), row.columns);
    EXPECT_EQ(buildListLine(row.dateText, event, "5", 2).substr(0, 11), row.columns);
  }
}

TEST(ParseRecordLine, TakesTheFieldsFromTheirColumns) {
  const struct {
    std::string line;
    // The date is the first eleven characters as they are, with blanks kept ("30 Dec     "). Cut
    // at 49 characters, the days columns hold "01", which gives 1. In damaged columns "1 4" reads
    // as 14, and "abc" and a type of 'x' each read as 0. Only column 55 gives the type, so "-1"
    // gives 1 and text after it is ignored.
    RecordFields expected;
  } rows[] = {
      {kWeddingLine, {"05 Jan 1975", fitTo30("Mum and Dad wedding"), 14, 1}},
      {"30 Dec        Car service                      000    2",
       {"30 Dec     ", fitTo30("Car service"), 0, 2}},
      // Lines of 14 characters or fewer hold no event, no days and no type.
      {"", {"", "", 0, 0}},
      {"05 Jan", {"05 Jan", "", 0, 0}},
      {"05 Jan 1975", {"05 Jan 1975", "", 0, 0}},
      {"05 Jan 1975   ", {"05 Jan 1975", "", 0, 0}},
      // Shorter lines give what is there.
      {"05 Jan 1975   Car", {"05 Jan 1975", "Car", 0, 0}},
      {kWeddingLine.substr(0, 49), {"05 Jan 1975", fitTo30("Mum and Dad wedding"), 1, 0}},
      {kWeddingLine.substr(0, 54), {"05 Jan 1975", fitTo30("Mum and Dad wedding"), 14, 0}},
      // Damaged columns.
      {"05 Jan 1975   Party                            1 4    x",
       {"05 Jan 1975", fitTo30("Party"), 14, 0}},
      {"05 Jan 1975   Party                            abc    9",
       {"05 Jan 1975", fitTo30("Party"), 0, 9}},
      {"05 Jan 1975   Party                            -04   -1",
       {"05 Jan 1975", fitTo30("Party"), -4, 1}},
      {"xx Yyy 1975   Party                            007    3trailing",
       {"xx Yyy 1975", fitTo30("Party"), 7, 3}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE("line \"" + row.line + "\"");
    const RecordFields fields = parseRecordLine(row.line);
    EXPECT_EQ(fields.dateText, row.expected.dateText);
    EXPECT_EQ(fields.eventText, row.expected.eventText);
    EXPECT_EQ(fields.warningDays, row.expected.warningDays);
    EXPECT_EQ(fields.warningType, row.expected.warningType);
  }
}

TEST(RecordLine, RebuildingAParsedLineGivesItBack) {
  const std::string lines[] = {
      kWeddingLine,
      "29 Feb 1996   Leap day birthday                365    2",
      "01 Jan 1960   Old account                      010    3",
      "14 Feb 2003   Zo\xEB starts school                007    1",
  };
  for (const auto& line : lines) {
    SCOPED_TRACE(line);
    // Parsing and then building must give the line back byte for byte, the single \xEB byte of the
    // last line included.
    const RecordFields fields = parseRecordLine(line);
    EXPECT_EQ(buildStoreLine(fields.dateText, fields.eventText, signedDecimal(fields.warningDays),
                             fields.warningType),
              line);
  }
}

// The columns are characters, whatever their bytes: a record in UTF-8 keeps its fields.
TEST(RecordLine, ColumnsCountCharactersNotBytes) {
  const struct {
    const char* title;
    std::string event;  // thirty characters
  } rows[] = {
      {"euro and diaeresis", "€ renewal, Zoë                "},
      {"Cyrillic", "Дмитрий Иванович Петров       "},
      {"Chinese and an emoji", "李雷 😀                          "},
      {"a decomposed accent counts as its own character", "Zoe\u0308                          "},
      {"undefined Windows-1252 bytes as read", "\u0081\u008D\u008F\u0090\u009D                         "},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.title);
    // The event takes thirty characters whatever their bytes: "李雷 😀" is four characters in eleven
    // bytes, so with 26 blanks the field is 30 characters but 37 bytes, and days and type are
    // still found at columns 48 and 55.
    const RecordFields fields = parseRecordLine("05 Jan 1975   " + row.event + "   014    1");
    EXPECT_EQ(fields.dateText, "05 Jan 1975");
    EXPECT_EQ(fields.eventText, row.event);
    EXPECT_EQ(fields.warningDays, 14);
    EXPECT_EQ(fields.warningType, 1);
  }
}

}  // namespace
}  // namespace dayvane
