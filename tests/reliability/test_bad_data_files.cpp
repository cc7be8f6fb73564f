// Damaged and unusual data files, row by row: whether the read succeeds (and if not, the reason
// the user is given), the records the user gets, the reminder list of 30 Dec 2000, the edit
// view's line for the first record, and that saving what was read keeps every record.
#include <gtest/gtest.h>

#include <optional>

#include "core/record_line.hpp"
#include "storage/file_bytes.hpp"
#include "core/record_table.hpp"
#include "core/text_patterns.hpp"
#include "reminders/reminder_list.hpp"
#include "tests/core/test_files.hpp"
#include "tests/reliability/bad_files.hpp"

using namespace dayvane;
using namespace dayvane::testing;

namespace {

const Date kToday = std::chrono::year{2000} / 12 / 30;
const std::string kSentinel = recordOf("01 Jan 2000", "Already in the table", "000", "3");

struct DataFileRow {
  const char* name;
  std::string bytes;
  bool reads;  // false: the table keeps what it had, and at start-up the program ends
  int records = 0;
  std::vector<std::string> reminders = {};
  std::optional<std::string> firstEditLine = std::nullopt;
  Place place = Place::File;
  std::string reason = "";  // why the read failed
};

std::string typeDueToday(const std::string& type) { return recordOf("30 Dec 1990", "Car service", "000", type); }
std::string weddingWarned(const std::string& days) { return recordOf("05 Jan 1975", "Mum and Dad wedding", days, "1"); }
std::string undated(const std::string& date) { return recordOf(date, "Undated", "365", "1"); }

// The fifth digit of the year takes the place of the first blank: the date columns read 1000.
const std::string kYear10000 = "05 Jan 10000  " + paddedTo30("Far future") + "   014    1";
const std::string kNulRecord = recordOf("05 Jan 1975", std::string("Mum\0and Dad", 11), "014", "1");

// As a UTF-8 editor saves them: thirty characters of event text, more bytes than that.
const std::string kEuroUtf8 = "05 Jan 1975   \xE2\x82\xAC renewal" + std::string(21 + 3, ' ') + "014    1";
const std::string kEuroReminder = "  6 Days until Jan 05: " + paddedTo30("€ renewal") + "   26 Years";
const std::string kZoeUtf8 = "30 Dec 1990   Zo\xC3\xAB" + std::string(27 + 3, ' ') + "000    2";
const std::string kZoeReminder = "***   Today is Dec 30: " + paddedTo30("Zoë") + std::string(14, ' ') + "***";

// Thirty characters of event text that Windows-1252 cannot all hold: a birthday cake (beyond
// U+FFFF) and a Japanese "day".
const std::string kCakeUtf8 = "05 Jan 1975   Cake \xF0\x9F\x8E\x82 \xE6\x97\xA5" + std::string(22 + 3, ' ') + "014    1";
// In the edit view the two wide characters take two cells each.
const std::string kCakeRecord = "05 Jan 1975   Cake \xF0\x9F\x8E\x82 \xE6\x97\xA5" + std::string(20 + 3, ' ') + "014    1";

// A file of exactly `size` bytes: the records, the last of them carrying the filling blanks.
std::string fileOfSize(std::vector<std::string> records, std::size_t size) {
  std::string bytes = crLfLines(records);
  bytes.insert(bytes.size() - 2, size - bytes.size(), ' ');
  return bytes;
}
// 1000 records of 16 kB each: the largest file the program reads.
std::string thousandRecordsOfSize(std::size_t size) {
  std::vector<std::string> records(1000, kWedding + std::string(size / 1000 - kWedding.size() - 2, ' '));
  return fileOfSize(records, size);
}

const std::vector<DataFileRow> kRows = {
    // Binary: nine "records", none with a date, so nothing is reminded; nothing crashes.
    {"binaryNoise", binaryNoise(), true, 9, kNoReminders,
     std::string("\0\1\2\3\4\5\6\7\10\11", 10) + " " + std::string(3 + 30 + 3, ' ') + "000    0"},
    // NUL bytes are ordinary characters: kept in the event text and shown.
    {"nulBytes", crLfLines({kNulRecord, std::string(55, '\0')}), true, 2,
     {"  6 Days until Jan 05: " + paddedTo30(std::string("Mum\0and Dad", 11)) + "   26 Years"}, kNulRecord},
    // A megabyte on one line: the 55 columns count, the rest is carried along unread.
    {"lineOfAMegabyte", crLfLines({kWedding + std::string(1 << 20, 'x')}), true, 1, {kWeddingReminder}, kWedding},
    {"exactly1000Lines", crLfLines(std::vector<std::string>(1000, kWedding)), true, 1000,
     std::vector<std::string>(1000, kWeddingReminder), kWedding},
    {"1001Lines", crLfLines(std::vector<std::string>(1001, kWedding)), false, 0, {}, std::nullopt, Place::File,
     "more than 1000 lines"},
    // Far above any real file (1000 records take 57 kB): refused at once, never read into memory.
    {"exactly16MiB", thousandRecordsOfSize(kFileSizeLimit), true, 1000, std::vector<std::string>(1000, kWeddingReminder),
     kWedding},
    {"16MiBAndOneByte", fileOfSize({kWedding}, kFileSizeLimit + 1), false, 0, {}, std::nullopt, Place::File,
     "larger than 16 MiB"},
    // An empty line ends the list, even the first one.
    {"emptyFirstLine", crLfLines({"", kWedding}), true, 0, kNoReminders},
    {"emptyLineInTheMiddle", crLfLines({kWedding, "", kService}), true, 1, {kWeddingReminder}, kWedding},
    // A date that is no date: never reminded, shown and saved as it stands.
    {"31Feb2001", crLfLines({undated("31 Feb 2001")}), true, 1, kNoReminders, undated("31 Feb 2001")},
    {"xxJan2001", crLfLines({undated("xx Jan 2001")}), true, 1, kNoReminders, undated("xx Jan 2001")},
    {"year0", crLfLines({undated("05 Jan 0000")}), true, 1, kNoReminders, undated("05 Jan 0000")},
    {"year10000", crLfLines({kYear10000}), true, 1,
     {"  6 Days until Jan 05: " + paddedTo30("Far future") + "  1001 Years"},
     "05 Jan 1000   " + paddedTo30("Far future") + "   014    1"},
    // Only types 1 and 2 are reminded; a letter counts as 0.
    {"type0", crLfLines({typeDueToday("0")}), true, 1, kNoReminders, typeDueToday("0")},
    {"type4", crLfLines({typeDueToday("4")}), true, 1, kNoReminders, typeDueToday("4")},
    {"typeX", crLfLines({typeDueToday("x")}), true, 1, kNoReminders, typeDueToday("0")},
    // Days that are no number warn 0 days ahead; negative days never warn; 999 always does.
    {"daysAbc", crLfLines({weddingWarned("abc")}), true, 1, kNoReminders, weddingWarned("000")},
    {"daysMinus5", crLfLines({weddingWarned(" -5")}), true, 1, kNoReminders, weddingWarned("-05")},
    {"days999", crLfLines({weddingWarned("999")}), true, 1, {kWeddingReminder}, weddingWarned("999")},
    // A file saved by a UTF-8 editor is read as its characters, so its columns line up and
    // its events are reminded as written; so is one that starts with a byte-order mark.
    {"utf8EuroRenewal", crLfLines({kEuroUtf8}), true, 1, {kEuroReminder},
     "05 Jan 1975   " + paddedTo30("€ renewal") + "   014    1"},
    {"utf8Zoe", crLfLines({kWedding, kZoeUtf8}), true, 2, {kWeddingReminder, kZoeReminder}, kWedding},
    {"utf8ByteOrderMark", kByteOrderMark + crLfLines({kWedding, kService}), true, 2,
     {kWeddingReminder, kServiceReminder}, kWedding},
    // A file saved as UTF-16 (a Windows editor's "Unicode") is read as a UTF-8 one, every
    // character kept.
    {"utf16LittleEndian", utf16(crLfLines({kEuroUtf8, kZoeUtf8}), ByteOrder::LittleEndian), true, 2,
     {kEuroReminder, kZoeReminder}, "05 Jan 1975   " + paddedTo30("€ renewal") + "   014    1"},
    {"utf16BigEndian", utf16(crLfLines({kCakeUtf8, kWedding}), ByteOrder::BigEndian), true, 2,
     {"  6 Days until Jan 05: Cake \xF0\x9F\x8E\x82 \xE6\x97\xA5" + std::string(20 + 3, ' ') + "26 Years",
      kWeddingReminder},
     kCakeRecord},
    // Without the mark it is no UTF-16 file: NUL bytes and all, it is read as it always was
    // (CR, then NUL LF, then NUL: three lines of which none is a record of a date).
    {"utf16WithoutByteOrderMark", utf16(crLfLines({kWedding}), ByteOrder::LittleEndian).substr(2), true, 3,
     kNoReminders},
    // Any other file is Windows-1252, as it always was.
    {"windows1252", crLfLines({recordOf("05 Jan 1975", "\x80 renewal, Zo\xEB", "014", "1")}), true, 1,
     {"  6 Days until Jan 05: " + paddedTo30("€ renewal, Zoë") + "   26 Years"}},
    // Line ends of other systems and tools: a bare CR (old Mac) and CR CR LF end one line each.
    {"bareCr", kWedding + "\r" + kService + "\r", true, 2, {kWeddingReminder, kServiceReminder}, kWedding},
    {"crCrLf", kWedding + "\r\r\n" + kService + "\r\r\n", true, 2, {kWeddingReminder, kServiceReminder}, kWedding},
    {"lf", kWedding + "\n" + kService + "\n", true, 2, {kWeddingReminder, kServiceReminder}, kWedding},
    // Only a regular file is read: anything else fails at once instead of hanging or
    // filling the memory.
    {"directory", "", false, 0, {}, std::nullopt, Place::Directory, "not a regular file"},
    {"namedPipe", "", false, 0, {}, std::nullopt, Place::NamedPipe, "not a regular file"},
    {"endlessDevice", "", false, 0, {}, std::nullopt, Place::EndlessDevice, "not a regular file"},
};

void PrintTo(const DataFileRow& row, std::ostream* out) { *out << row.name; }

class BadDataFile : public ::testing::TestWithParam<DataFileRow> {};

TEST_P(BadDataFile, givesTheUserItsOutcomeAndNoCrash) {
  const DataFileRow& row = GetParam();
  ScratchDirectory scratch;
  const std::filesystem::path file = scratch / "events.dat";
  place(file, row.bytes, row.place);

  RecordTable table;
  table.setSlot(0, kSentinel);
  const FileResult<FileStamp> read = table.loadDataFile(file);
  ASSERT_EQ(read.ok(), row.reads) << (read ? "" : read.reason());
  if (!row.reads) {
    EXPECT_EQ(read.reason(), row.reason);
    EXPECT_EQ(table.firstEmptySlot(), 1);
    EXPECT_EQ(table.slot(0), kSentinel) << "a failed read leaves the table as it was";
    return;
  }
  EXPECT_EQ(table.firstEmptySlot(), row.records);
  EXPECT_EQ(reminderLines(table, kToday), row.reminders);
  if (row.firstEditLine) {
    const RecordFields first = parseRecordLine(table.slot(0));
    EXPECT_EQ(buildListLine(first.dateText, first.eventText, signedDecimal(first.warningDays), first.warningType),
              *row.firstEditLine);
  }
  // Every record is shown in the edit view without harm, whatever it holds.
  for (int slot = 0; slot < table.firstEmptySlot(); ++slot) {
    const RecordFields fields = parseRecordLine(table.slot(slot));
    EXPECT_GE(buildListLine(fields.dateText, fields.eventText, signedDecimal(fields.warningDays),
                            fields.warningType).size(), 11u + 3 + 3 + 3 + 3 + 2);
  }
  // Saved into its own file and read again, every record is still there as it was.
  ASSERT_TRUE(table.saveDataFile(file, SaveInto::FileInUse));
  RecordTable again;
  ASSERT_TRUE(again.loadDataFile(file));
  for (int slot = 0; slot < RecordTable::kSlots; ++slot) ASSERT_EQ(again.slot(slot), table.slot(slot)) << slot;
}

INSTANTIATE_TEST_SUITE_P(Rows, BadDataFile, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
