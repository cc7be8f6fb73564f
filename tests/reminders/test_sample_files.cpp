/*
 * Checks the example settings and events files installed with the program, read from the folder
 * named at build time. The settings must open events.dat with a 30-second countdown. Each event
 * must be a canonical record line in CR LF form. Across every day of 2027 and 2028 at least one
 * event must be reminded.
 */
#include <gtest/gtest.h>

#include "text/unicode_text.hpp"

#include <algorithm>
#include <set>

#include "core/record_line.hpp"
#include "core/settings_file.hpp"
#include "core/text_patterns.hpp"
#include "reminders/reminder_list.hpp"
#include "tests/core/test_files.hpp"

namespace dayvane {
namespace {

using namespace std::chrono;

const std::filesystem::path kExamples = DAYVANE_EXAMPLES;

// A failed load is reported but does not stop the test; the table is still returned, empty or
// part-filled.
RecordTable sampleEvents() {
  RecordTable table;
  const FileResult<FileStamp> read = table.loadDataFile(kExamples / "events.dat");
  EXPECT_TRUE(read) << read.reason();
  return table;
}

TEST(SampleFiles, TheSettingsOpenTheSampleEventsWithA30SecondCountdown) {
  const FileResult<SettingsRead> read = loadSettings(kExamples / "dayvane.ini");
  ASSERT_TRUE(read) << read.reason();
  EXPECT_EQ(read->values.dataFilePath, "events.dat");
  EXPECT_EQ(read->values.timerLength, 30);
  EXPECT_EQ(read->values.flashScreen, "False");
  // The settings file is exactly three CR LF lines.
  EXPECT_EQ(testing::readBytes(kExamples / "dayvane.ini"), "events.dat\r\n30\r\nFalse\r\n");
}

TEST(SampleFiles, EveryEventIsAWellFormedRecordLine) {
  const RecordTable table = sampleEvents();
  // At least ten events are expected, and none may follow the first empty slot.
  ASSERT_GE(table.firstEmptySlot(), 10);
  std::set<int> types;
  bool has29February = false;
  for (int i = 0; i < table.firstEmptySlot(); ++i) {
    const std::string& line = table.slot(i);
    SCOPED_TRACE(line);
    EXPECT_EQ(characterCount(line), kRecordLineWidth);
    const RecordFields fields = parseRecordLine(line);
    const std::optional<Date> date = parseDateText(fields.dateText);
    ASSERT_TRUE(date.has_value());
    EXPECT_GE(fields.warningDays, 0);
    EXPECT_LE(fields.warningDays, 365);
    // Rebuilding the line from its parsed fields must give it back byte for byte, so each line is
    // already in the form the program stores.
    EXPECT_EQ(buildStoreLine(fields.dateText, fields.eventText, signedDecimal(fields.warningDays),
                             fields.warningType),
              line);
    types.insert(fields.warningType);
    has29February = has29February || (date->month() == February && date->day() == 29d);
  }
  // All three types appear, and a 29 February appears, so the samples cover each reminding rule.
  EXPECT_EQ(types, (std::set<int>{AnnualWithYear, AnnualNoYear, Disabled}));
  EXPECT_TRUE(has29February);

  const std::string bytes = testing::readBytes(kExamples / "events.dat");
  // One LF and one CR per event, with no LF followed by a CR, means every line ends in CR LF and
  // no blank line comes after the last.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), table.firstEmptySlot());
  EXPECT_EQ(bytes.find("\n\r"), std::string::npos);
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\r'), table.firstEmptySlot());
}

TEST(SampleFiles, SomethingIsRemindedWhateverTheDate) {
  const RecordTable table = sampleEvents();
  // Two whole years, the second a leap year, so every calendar day is tried, 29 February included.
  for (sys_days day = sys_days{2027y / January / 1}; day <= sys_days{2028y / December / 31};
       day += days{1}) {
    const std::vector<std::string> lines = reminderLines(table, Date{day});
    ASSERT_EQ(lines.back().find("No Reminders Today"), std::string::npos)
        << formatDdMmmYyyy(Date{day});
  }
}

}  // namespace
}  // namespace dayvane
