// The records as an iCalendar file, read back with libical: one yearly all-day event per
// reminded record, on its day, with its alarm and a UID that survives the next export.
#include "exchange/calendar_export.hpp"

#include <gtest/gtest.h>
#include <libical/ical.h>
#include <sys/stat.h>

#include <map>

#include "../core/test_files.hpp"
#include "core/record_line.hpp"
#include "core/text_patterns.hpp"

using namespace dayvane;
using dayvane::testing::fixture;
using dayvane::testing::readBytes;
using dayvane::testing::ScratchDirectory;

namespace {

// Every exportCalendar call here passes this same instant, and readBack checks each event's
// DTSTAMP against it, so the stamp is the one part of the text that is not tied to the records.
constexpr std::chrono::sys_seconds kNow{std::chrono::seconds{1'700'000'000}};  // 14 Nov 2023 22:13:20 UTC

// One VEVENT cut down to what the tests compare: UID and SUMMARY as libical returns them, DTSTART
// and DTEND as dateOf strings, and the RRULE in libical's own printed form.
struct ReadEvent {
  std::string uid, summary, start, end, rule;
  int alarmDaysBefore = 0;  // 0: no alarm
};

// Gives YYYY-MM-DD with zero padding, so year 5, month 1, day 5 gives "0005-01-05". A value that
// is not a pure date gets a trailing "T" and no time, so a start written as a date-time never
// equals the all-day strings the tests expect.
std::string dateOf(icaltimetype time) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d%s", time.year, time.month, time.day, time.is_date ? "" : "T");
  return text;
}

// Everything an exported text holds, as libical reads it.
std::vector<ReadEvent> readBack(const std::string& text) {
  // EXPECT rather than ASSERT here, because gtest's fatal assertions can only be used in functions
  // that return void; a null calendar is reported and an empty list is returned instead.
  icalcomponent* calendar = icalparser_parse_string(text.c_str());
  EXPECT_NE(calendar, nullptr);
  std::vector<ReadEvent> events;
  if (!calendar) return events;
  // libical inserts an error property for each part it could not parse without failing the parse,
  // so this count catches malformed lines that icalparser_parse_string still accepts.
  EXPECT_EQ(icalcomponent_count_errors(calendar), 0);
  // Events are collected in document order, and the tests index them by position, so the export's
  // event order is checked along with the content.
  for (icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); event;
       event = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
    ReadEvent read;
    read.uid = icalcomponent_get_uid(event);
    read.summary = icalcomponent_get_summary(event);
    read.start = dateOf(icalcomponent_get_dtstart(event));
    read.end = dateOf(icalcomponent_get_dtend(event));
    // icaltime_as_timet turns the stamp back into seconds since the epoch, so it must match kNow
    // to the second.
    EXPECT_EQ(icaltime_as_timet(icalcomponent_get_dtstamp(event)), kNow.time_since_epoch().count());
    // An event without an RRULE leaves rule empty, which fails the tests that expect FREQ=YEARLY.
    icalproperty* rule = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY);
    if (rule) {
      icalrecurrencetype recurrence = icalproperty_get_rrule(rule);
      read.rule = icalrecurrencetype_as_string(&recurrence);
    }
    // Only the event's first VALARM and its trigger are read.
    if (icalcomponent* alarm = icalcomponent_get_first_component(event, ICAL_VALARM_COMPONENT)) {
      const icaltriggertype trigger = icalproperty_get_trigger(icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY));
      // A trigger of minus fourteen days is -1209600 seconds; negated and divided by 86400 that
      // gives 14.
      read.alarmDaysBefore = -icaldurationtype_as_int(trigger.duration) / 86400;
    }
    events.push_back(read);
  }
  // Freeing the parsed tree is safe at this point because each string was already copied into a
  // std::string.
  icalcomponent_free(calendar);
  return events;
}

// EXPECT rather than ASSERT, for the same reason as in readBack: a failed load is reported and the
// table is returned as it stands, so the counts below fail as well.
RecordTable fixtureRecords() {
  RecordTable records;
  EXPECT_TRUE(records.loadDataFile(fixture("export_records.dat")).ok());
  return records;
}

TEST(CalendarExport, oneYearlyAllDayEventPerRemindedRecord) {
  const CalendarExport exported = exportCalendar(fixtureRecords(), kNow);
  // The counts add up over the fixture file: four events written, one record skipped as disabled,
  // two lines skipped as damaged.
  EXPECT_EQ(exported.events, 4);
  EXPECT_EQ(exported.disabled, 1);
  EXPECT_EQ(exported.damaged, 2);  // a line without a date, a line without a type
  const std::vector<ReadEvent> events = readBack(exported.text);
  ASSERT_EQ(events.size(), 4U);

  EXPECT_EQ(events[0].summary, "Mum and Dad wedding");
  EXPECT_EQ(events[0].start, "1975-01-05");
  EXPECT_EQ(events[0].end, "1975-01-06");
  EXPECT_EQ(events[0].rule, "FREQ=YEARLY");
  EXPECT_EQ(events[0].alarmDaysBefore, 14);
  EXPECT_EQ(events[1].summary, "Leap Day Baby");
  EXPECT_EQ(events[1].start, "1996-02-29");
  EXPECT_EQ(events[1].alarmDaysBefore, 7);
  EXPECT_EQ(events[2].summary, "Anna Müller café €");  // Windows-1252 in the file, UTF-8 here
  EXPECT_EQ(events[2].alarmDaysBefore, 0);
  // The fourth record repeats the first one's date and name with a different warning, 30 days
  // instead of 14.
  EXPECT_EQ(events[3].summary, "Mum and Dad wedding");
  EXPECT_EQ(events[3].alarmDaysBefore, 30);
  EXPECT_NE(events[0].uid, events[3].uid);  // the same content twice still gives two events
}

TEST(CalendarExport, exportingAgainKeepsEachEventsUid) {
  // The first export's UIDs are the ones that the second export, run on changed records, must
  // reproduce.
  RecordTable records = fixtureRecords();
  const std::vector<ReadEvent> first = readBack(exportCalendar(records, kNow).text);
  // A day later, with a record added at the top and the wedding's warning days changed.
  std::vector<std::string> lines;
  // Only the slots before the first empty one are copied, just as recordList does.
  for (int slot = 0; slot < records.firstEmptySlot(); ++slot) lines.push_back(records.slot(slot));
  // Same date, name and type as before, with only the warning changed from 14 to 21, so the UID
  // must not depend on the warning.
  lines[0] = buildStoreLine("05 Jan 1975", fitTo30("Mum and Dad wedding"), "21", AnnualWithYear);
  // Inserting at the top moves every old record down one slot, so a UID tied to slot position
  // would no longer match.
  lines.insert(lines.begin(), buildStoreLine("01 Jun 1990", fitTo30("New one"), "0", AnnualWithYear));
  RecordTable changed;
  // The changed table is filled from slot 0 with no gaps, so all its lines are before the first
  // empty slot.
  for (std::size_t i = 0; i < lines.size(); ++i) changed.setSlot(static_cast<int>(i), lines[i]);
  const std::vector<ReadEvent> second = readBack(exportCalendar(changed, kNow).text);

  ASSERT_EQ(second.size(), first.size() + 1);
  // second[0] is the new record, so the old event at index i is compared with index i + 1; the
  // summary labels a failing UID.
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(second[i + 1].uid, first[i].uid) << first[i].summary;
  // The wedding's alarm follows the new warning while its UID stays the same.
  EXPECT_EQ(second[1].alarmDaysBefore, 21);
}

// The day each year's occurrence falls on, as libical expands the rule.
std::string occurrenceIn(const std::string& text, int year) {
  // Only the first VEVENT is expanded, which is enough for the one-record tables passed in.
  icalcomponent* calendar = icalparser_parse_string(text.c_str());
  icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
  const icalrecurrencetype rule =
      icalproperty_get_rrule(icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY));
  // The iterator starts from the event's DTSTART and yields its occurrences in order.
  icalrecur_iterator* occurrences = icalrecur_iterator_new(rule, icalcomponent_get_dtstart(event));
  std::string found;
  // The loop stops at libical's null time or at the first occurrence after the year asked for,
  // since a yearly rule with no end never runs out; if no occurrence falls in that year, the
  // result is empty.
  for (icaltimetype at = icalrecur_iterator_next(occurrences); !icaltime_is_null_time(at) && at.year <= year;
       at = icalrecur_iterator_next(occurrences))
    if (at.year == year) found = dateOf(at);
  icalrecur_iterator_free(occurrences);
  icalcomponent_free(calendar);
  return found;
}

TEST(CalendarExport, twentyNinthOfFebruaryFallsOnTheLastDayOfFebruary) {
  RecordTable records;
  // AnnualNoYear is used here, so the rule is checked for a record type other than the one in the
  // lines below.
  records.setSlot(0, buildStoreLine("29 Feb 1996", fitTo30("Leap Day Baby"), "0", AnnualNoYear));
  const std::string text = exportCalendar(records, kNow).text;
  // 2023 and 2100 are not leap years (2100 is a century not divisible by 400), so the occurrence
  // must land on 28 February; 2024 keeps the 29th.
  EXPECT_EQ(occurrenceIn(text, 2023), "2023-02-28");
  EXPECT_EQ(occurrenceIn(text, 2024), "2024-02-29");
  EXPECT_EQ(occurrenceIn(text, 2100), "2100-02-28");

  RecordTable ordinary;
  // The reverse check: a record on 28 February must stay on the 28th in a leap year and not move
  // to the 29th.
  ordinary.setSlot(0, buildStoreLine("28 Feb 1996", fitTo30("Day before"), "0", AnnualWithYear));
  EXPECT_EQ(occurrenceIn(exportCalendar(ordinary, kNow).text, 2024), "2024-02-28");
}

TEST(CalendarExport, textsThatNeedEscapingReadBackAsWritten) {
  RecordTable records;
  // The 28 characters fit within fitTo30's 30. Comma, semicolon and backslash must be escaped in
  // an iCalendar TEXT value, and the quotes and colon must pass as they are; the round trip shows
  // each comes back unchanged.
  records.setSlot(0, buildStoreLine("01 Jan 2000", fitTo30("Tom, Ann; \"and\" \\ co: a long"), "1", AnnualWithYear));
  const std::vector<ReadEvent> events = readBack(exportCalendar(records, kNow).text);
  ASSERT_EQ(events.size(), 1U);
  EXPECT_EQ(events[0].summary, "Tom, Ann; \"and\" \\ co: a long");
}

TEST(CalendarExport, namesInAnyScriptAreWrittenAsTheyAre) {
  // Five scripts, each stored through fitTo30 and expected back byte for byte as UTF-8 summaries.
  const std::vector<std::string> names = {"李雷", "Łukasz", "Αλέξανδρος", "محمد", "Дмитрий"};
  RecordTable records;
  for (std::size_t i = 0; i < names.size(); ++i)
    records.setSlot(static_cast<int>(i), buildStoreLine("01 Jan 2000", fitTo30(names[i]), "1", AnnualWithYear));
  const std::vector<ReadEvent> events = readBack(exportCalendar(records, kNow).text);
  ASSERT_EQ(events.size(), names.size());
  for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(events[i].summary, names[i]);
}

// libical writes no date after the year 3000 by itself (it gave DTSTART:00000000T000000,
// which other calendars reject): every year a record can hold comes out as written.
TEST(CalendarExport, everyYearFrom1753To9999IsWrittenAsItsOwnDate) {
  // Each row gives a record's date and the DTSTART and DTEND it must produce; DTEND is the
  // following day, as for any one-day all-day event.
  const struct {
    const char* date;
    const char* start;
    const char* end;
  } rows[] = {
      {"01 Jan 1753", "1753-01-01", "1753-01-02"}, {"31 Dec 2999", "2999-12-31", "3000-01-01"},
      {"31 Dec 3000", "3000-12-31", "3001-01-01"}, {"01 Jan 3001", "3001-01-01", "3001-01-02"},
      {"04 Mar 4321", "4321-03-04", "4321-03-05"}, {"29 Feb 9996", "9996-02-29", "9996-03-01"},
      {"30 Dec 9999", "9999-12-30", "9999-12-31"},
  };
  RecordTable records;
  int slot = 0;
  // The date text is also the summary, and every record has warning 7, which the loop below
  // expects as the alarm.
  for (const auto& row : rows) records.setSlot(slot++, buildStoreLine(row.date, fitTo30(row.date), "7", AnnualWithYear));
  const std::string text = exportCalendar(records, kNow).text;
  // "00000000" is the form the comment above describes, so any date that libical could not write
  // shows up here.
  EXPECT_EQ(text.find("00000000"), std::string::npos) << text;
  const std::vector<ReadEvent> events = readBack(text);
  ASSERT_EQ(events.size(), std::size(rows));
  for (std::size_t i = 0; i < events.size(); ++i) {
    // Names the row in any failure message from the three checks below.
    SCOPED_TRACE(rows[i].date);
    EXPECT_EQ(events[i].start, rows[i].start);
    EXPECT_EQ(events[i].end, rows[i].end);
    EXPECT_EQ(events[i].alarmDaysBefore, 7);
  }
}

// The one day with no day after it in four digits: its event lasts one day by DURATION.
TEST(CalendarExport, theLastDayOfTheYear9999LastsOneDay) {
  // The day after 31 Dec 9999 would need a five-digit year, so this record can only be written
  // with a DURATION.
  RecordTable records;
  records.setSlot(0, buildStoreLine("31 Dec 9999", fitTo30("Last day"), "0", AnnualNoYear));
  const std::string text = exportCalendar(records, kNow).text;
  EXPECT_EQ(text.find("00000000"), std::string::npos) << text;
  // The exact property text with its CR LF is searched for, so this checks the date value form as
  // well as the day.
  EXPECT_NE(text.find("DTSTART;VALUE=DATE:99991231\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("DURATION:P1D\r\n"), std::string::npos) << text;
  // DTEND and DURATION may not appear together in one event, so the absence of DTEND is checked as
  // well.
  EXPECT_EQ(text.find("DTEND"), std::string::npos) << text;
  icalcomponent* calendar = icalparser_parse_string(text.c_str());
  ASSERT_NE(calendar, nullptr);
  EXPECT_EQ(icalcomponent_count_errors(calendar), 0);
  const icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
  // libical's getters take a non-const component, which is why the const is cast away.
  EXPECT_EQ(dateOf(icalcomponent_get_dtstart(const_cast<icalcomponent*>(event))), "9999-12-31");
  // 86400 seconds is exactly the one day that P1D states.
  EXPECT_EQ(icaldurationtype_as_int(icalcomponent_get_duration(const_cast<icalcomponent*>(event))), 86400);
  icalcomponent_free(calendar);
}

// Every byte below the blank, DEL and the undefined Windows-1252 bytes in an event's text.
TEST(CalendarExport, noControlCharacterReachesTheFile) {
  // Bytes 1 to 31 without CR and LF are 29 bytes; the six added below bring this to 35.
  std::string controls;
  for (int byte = 1; byte < 0x20; ++byte)
    if (byte != '\r' && byte != '\n') controls += static_cast<char>(byte);
  controls += "\x7F\x81\x8D\x8F\x90\x9D";
  RecordTable records;
  // The std::string length argument keeps the NUL after "A", which a plain literal would stop at.
  // That NUL and 27 control bytes give 28 bytes to be replaced.
  records.setSlot(0, buildStoreLine("01 Jan 2000", fitTo30(std::string("A\0", 2) + controls.substr(0, 27)), "1", AnnualWithYear));
  // The remaining 8 control bytes plus the ESC of the terminal sequence give 9 bytes to be
  // replaced; "[2J" is ordinary text and must survive.
  records.setSlot(1, buildStoreLine("02 Jan 2000", fitTo30("B" + controls.substr(27) + "\x1B[2J"), "1", AnnualWithYear));
  const std::string text = exportCalendar(records, kNow).text;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    // Only a CR directly followed by LF is allowed, so a lone CR or LF inside a summary still
    // fails.
    if (byte == '\r' && text.compare(at, 2, "\r\n") == 0) continue;
    if (byte == '\n' && at > 0 && text[at - 1] == '\r') continue;
    // Bytes of 0x80 and above are allowed because multi-byte UTF-8 uses them.
    EXPECT_TRUE(byte >= 0x20 && byte != 0x7F) << "byte " << int(byte) << " at " << at;
  }
  const std::vector<ReadEvent> events = readBack(text);
  ASSERT_EQ(events.size(), 2U);
  std::string replacements;
  // Each unwanted byte is expected as one U+FFFD, three bytes in UTF-8: 28 for the first summary.
  for (int i = 0; i < 28; ++i) replacements += "\xEF\xBF\xBD";
  EXPECT_EQ(events[0].summary, "A" + replacements);
  // Nine replacements for the second summary, as counted at its record.
  EXPECT_EQ(events[1].summary, "B" + replacements.substr(0, 3 * 9) + "[2J");
}

TEST(CalendarFile, createsANewFileAndReplacesAnExistingOneOnlyWhenAsked) {
  ScratchDirectory folder;
  const std::string text = exportCalendar(fixtureRecords(), kNow).text;
  const std::filesystem::path path = folder / "family.ics";
  // Keep creates a file that does not exist yet; the empty FilesInUse means no file is protected.
  ASSERT_TRUE(saveCalendarFile(path, text, ExistingFile::Keep, {}).ok());
  EXPECT_EQ(readBytes(path), text);

  // With Keep, an existing file makes the save fail with the system's text for EEXIST, and the old
  // contents stay.
  const FileResult<FileStamp> kept = saveCalendarFile(path, "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n", ExistingFile::Keep, {});
  ASSERT_FALSE(kept.ok());
  EXPECT_EQ(kept.reason(), "File exists");
  EXPECT_EQ(readBytes(path), text);

  // Replace overwrites the same file that Keep refused.
  ASSERT_TRUE(saveCalendarFile(path, "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n", ExistingFile::Replace, {}).ok());
  EXPECT_EQ(readBytes(path), "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n");
  EXPECT_EQ(folder.entryCount(), 1U);  // no temporary file left behind
}

TEST(CalendarFile, aFailedSaveLeavesNothingBehind) {
  ScratchDirectory folder;
  // A file in a folder that does not exist fails with the ENOENT text instead of creating the
  // folder.
  const FileResult<FileStamp> missingFolder = saveCalendarFile(folder / "no-such-folder" / "a.ics", "x\r\n", ExistingFile::Keep, {});
  ASSERT_FALSE(missingFolder.ok());
  EXPECT_EQ(missingFolder.reason(), "No such file or directory");

  const std::filesystem::path readOnly = folder.file("old.ics", "old\r\n");
  ::chmod(readOnly.c_str(), 0444);
  const FileResult<FileStamp> refused = saveCalendarFile(readOnly, "new\r\n", ExistingFile::Replace, {});
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.reason(), "Permission denied");
  EXPECT_EQ(readBytes(readOnly), "old\r\n");
  EXPECT_EQ(folder.entryCount(), 1U);
}

// The data file in use, dayvane.ini and the data file it names are never written over: not by
// their own names, nor through a symbolic or a hard link.
TEST(CalendarFile, refusesTheFilesInUseUnderAnyName) {
  ScratchDirectory folder;
  const std::filesystem::path data = folder.file("events.dat", "05 Jan 1975   Mum and Dad wedding              014    1\r\n");
  const std::filesystem::path settings = folder.file("dayvane.ini", "default.dat\r\n30\r\nFalse\r\n");
  const std::filesystem::path defaultData = folder.file("default.dat", "01 Jan 2000   Other                            000    1\r\n");
  // A relative link target is resolved against the link's folder, so link.ics reaches events.dat.
  std::filesystem::create_symlink("events.dat", folder / "link.ics");
  // A chain two links deep must be followed to the end.
  std::filesystem::create_symlink(folder / "link.ics", folder / "link-to-link.ics");
  // A hard link shares the file itself under another name, so this refusal cannot rest on
  // comparing paths.
  std::filesystem::create_hard_link(data, folder / "hard.ics");
  std::filesystem::create_symlink("dayvane.ini", folder / "settings.ics");
  // The data file in use, the settings file and the data file the settings name, in that order.
  const FilesInUse inUse{data, settings, defaultData};
  const struct {
    std::string name;
    std::string_view reason;
  } rows[] = {
      {"events.dat", reasons::kDataFileInUse},          {"./events.dat", reasons::kDataFileInUse},
      {"link.ics", reasons::kDataFileInUse},            {"link-to-link.ics", reasons::kDataFileInUse},
      {"hard.ics", reasons::kDataFileInUse},            {"dayvane.ini", reasons::kSettingsFileInUse},
      {"settings.ics", reasons::kSettingsFileInUse},    {"default.dat", reasons::kDefaultDataFile},
  };
  const std::string dataBytes = readBytes(data), settingsBytes = readBytes(settings), defaultBytes = readBytes(defaultData);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const FileResult<FileStamp> saved = saveCalendarFile(folder / row.name, "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n",
                                                         ExistingFile::Replace, inUse);
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(saved.reason(), row.reason);
  }
  EXPECT_EQ(readBytes(data), dataBytes);
  EXPECT_EQ(readBytes(settings), settingsBytes);
  EXPECT_EQ(readBytes(defaultData), defaultBytes);
  // The refused save must not replace the link itself either.
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.ics"));
  // The seven are the three files and the four links; a temporary file left by any refused save
  // would add to the count.
  EXPECT_EQ(folder.entryCount(), 7U);  // nothing left beside them
}

// A link to any other file: the link gives way to the new file, and what it pointed to is kept.
TEST(CalendarFile, aSymbolicLinkIsReplacedByTheNewFile_neverWrittenThrough) {
  ScratchDirectory folder;
  const std::filesystem::path other = folder.file("notes.txt", "keep me\r\n");
  // family.ics points to an existing file; dangling.ics points to a name that does not exist.
  std::filesystem::create_symlink("notes.txt", folder / "family.ics");
  std::filesystem::create_symlink("nowhere.txt", folder / "dangling.ics");
  for (const char* name : {"family.ics", "dangling.ics"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(saveCalendarFile(folder / name, "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n", ExistingFile::Replace, {}).ok());
    // After the save, the name holds a regular file with the new text instead of the link.
    EXPECT_FALSE(std::filesystem::is_symlink(folder / name));
    EXPECT_EQ(readBytes(folder / name), "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n");
  }
  EXPECT_EQ(readBytes(other), "keep me\r\n");
  // Writing through the dangling link would have created nowhere.txt.
  EXPECT_FALSE(std::filesystem::exists(folder / "nowhere.txt"));
  // notes.txt and the two new regular files, with nothing else left behind.
  EXPECT_EQ(folder.entryCount(), 3U);

  // Kept when the user has not agreed to replace it.
  std::filesystem::create_symlink("notes.txt", folder / "kept.ics");
  // With Keep, a link counts as an existing file: the save fails and the link and its target stay.
  const FileResult<FileStamp> kept = saveCalendarFile(folder / "kept.ics", "x\r\n", ExistingFile::Keep, {});
  ASSERT_FALSE(kept.ok());
  EXPECT_EQ(kept.reason(), "File exists");
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "kept.ics"));
  EXPECT_EQ(readBytes(other), "keep me\r\n");
}

}  // namespace
