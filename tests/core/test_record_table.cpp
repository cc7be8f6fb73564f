/*
 * Checks the record table, a fixed run of string slots whose record list runs from slot 0 up to
 * the first empty slot, and how it moves records to and from data files. loadDataFile replaces
 * every slot with the lines before a file's first empty line and returns a stamp of the bytes
 * read; a file of more than 1000 lines is refused and the table is left as it was. saveDataFile
 * writes only the record list, with CRLF line ends, into a file that must already exist. With
 * FileInUse it keeps whatever follows the file's first empty line as it stands on disk at that
 * moment; with AnotherFile it writes the records alone. saveDataFileAs creates a new file. The
 * helpers build tables from vectors and read the record list back.
 */
#include "core/record_table.hpp"

#include <gtest/gtest.h>

#include "tests/core/test_files.hpp"

namespace dayvane {
namespace {

namespace fs = std::filesystem;
using testing::fixture;
using testing::readBytes;
using testing::ScratchDirectory;
using testing::writeBytes;

// Expected records. kSchool's letter beyond ASCII is held as UTF-8: the test that loads a UTF-8
// file compares against it, so the table keeps its text as UTF-8 whatever the file's encoding.
const std::string kWedding = "05 Jan 1975   Mum and Dad wedding              014    1";
const std::string kService = "30 Dec 1990   Car service                      000    2";
const std::string kSchool = "14 Feb 2003   Zoë starts school                007    1";
// The same record in a Windows-1252 file, the form a new table writes while it can.
const std::string kSchoolCp1252 = "14 Feb 2003   Zo\xEB starts school                007    1";

// Reads slots 0 to firstEmptySlot() - 1, so it shows the list the program uses and skips anything
// stored past a gap; a table {"a", "", "c"} gives {"a"}.
std::vector<std::string> recordList(const RecordTable& table) {
  std::vector<std::string> lines;
  for (int i = 0; i < table.firstEmptySlot(); ++i) lines.push_back(table.slot(i));
  return lines;
}

// Builds count CRLF-ended lines with no empty line among them, so a file of these fills exactly
// count slots; numberedLines(2) is "record 0\r\nrecord 1\r\n".
std::string numberedLines(int count) {
  std::string bytes;
  for (int i = 0; i < count; ++i) bytes += "record " + std::to_string(i) + "\r\n";
  return bytes;
}

// Stores each entry in the slot of its index, empty strings included, so an empty entry makes a
// gap that ends the list while later entries stay stored.
RecordTable tableOf(const std::vector<std::string>& lines) {
  RecordTable table;
  for (std::size_t i = 0; i < lines.size(); ++i) table.setSlot(static_cast<int>(i), lines[i]);
  return table;
}

// Writes to index -1 or 1000 are dropped and read back as "", and firstEmptySlot stays 0 after
// them; index 999 is the last slot that holds a value.
TEST(RecordTable, SlotsOutsideTheTableReadEmptyAndAreNeverStored) {
  RecordTable table;
  EXPECT_EQ(table.firstEmptySlot(), 0);
  table.setSlot(-1, "x");
  table.setSlot(1000, "x");
  EXPECT_EQ(table.slot(-1), "");
  EXPECT_EQ(table.slot(1000), "");
  EXPECT_EQ(table.firstEmptySlot(), 0);
  table.setSlot(999, "last");
  EXPECT_EQ(table.slot(999), "last");
}

// With {"a", "b", "", "d"} the list ends at 2 though slot 3 holds "d"; with every slot filled
// there is no empty slot, and the result is kSlots.
TEST(RecordTable, TheRecordListEndsAtTheFirstEmptySlot) {
  RecordTable table = tableOf({"a", "b", "", "d"});
  EXPECT_EQ(table.firstEmptySlot(), 2);
  for (int i = 0; i < RecordTable::kSlots; ++i) table.setSlot(i, "full");
  EXPECT_EQ(table.firstEmptySlot(), RecordTable::kSlots);
}

// CRLF and LF line ends give the same records. Reading stops at the first empty line, so a file
// that starts with one loads successfully as an empty list.
TEST(LoadDataFile, ReadsTheLinesBeforeTheFirstEmptyLine) {
  const struct {
    std::string fixture;
    std::vector<std::string> expected;
  } rows[] = {
      {"records_crlf.dat", {kWedding, kService, kSchool}},
      {"records_lf.dat", {kWedding, kService, kSchool}},
      {"records_empty_line_in_middle.dat", {kWedding, kService}},
      {"records_empty_first_line.dat", {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.fixture);
    RecordTable table;
    ASSERT_TRUE(table.loadDataFile(fixture(row.fixture)));
    EXPECT_EQ(recordList(table), row.expected);
  }
}

// A load clears every slot, not only those in the old list: the five old records and "beyond a
// gap" in slot 6 are all gone after a file of two records.
TEST(LoadDataFile, LeavesOnlyTheFilesLinesInTheTable) {
  RecordTable table = tableOf({"old 0", "old 1", "old 2", "old 3", "old 4"});
  table.setSlot(6, "beyond a gap");
  ASSERT_TRUE(table.loadDataFile(fixture("records_empty_line_in_middle.dat")));
  EXPECT_EQ(recordList(table), (std::vector<std::string>{kWedding, kService}));
  // ASSERT stops at the first stale slot, and << i names its index.
  for (int i = 2; i < RecordTable::kSlots; ++i) ASSERT_EQ(table.slot(i), "") << i;
}

// Exactly 1000 lines fill the table. 1001 lines fail and leave the earlier table as it was.
TEST(LoadDataFile, HoldsAThousandLinesButNotOneMore) {
  ScratchDirectory dir;
  RecordTable table;
  ASSERT_TRUE(table.loadDataFile(dir.file("full.dat", numberedLines(1000))));
  EXPECT_EQ(table.firstEmptySlot(), 1000);
  EXPECT_EQ(table.slot(999), "record 999");

  RecordTable before = tableOf({kWedding, kService});
  EXPECT_EQ(before.loadDataFile(dir.file("over.dat", numberedLines(1001))).reason(), "more than 1000 lines");
  EXPECT_EQ(recordList(before), (std::vector<std::string>{kWedding, kService}));
  // Slot 2 is still empty, so none of the 1001 lines was copied in before the load failed.
  EXPECT_EQ(before.slot(2), "");

  // 1000 lines, then an empty line, then a 1001st line: only the lines before the empty line count
  // toward the limit, so this file loads, and the extra line is never read.
  EXPECT_TRUE(table.loadDataFile(dir.file("ends.dat", numberedLines(1000) + "\r\nrecord 1000\r\n")));
  EXPECT_EQ(table.firstEmptySlot(), 1000);
}

// The copied fixture exists because AnotherFile writes only into an existing file. Slot 3 lies
// past the gap and is not written. The output has CRLF ends although the copied file had LF, and
// the letter beyond ASCII goes out in its Windows-1252 form.
TEST(SaveDataFileIntoAnotherFile, WritesTheRecordListWithCrLf) {
  ScratchDirectory dir;
  const fs::path file = dir.copyOfFixture("records_lf.dat");
  RecordTable table = tableOf({kSchool, kWedding, "", "after the end of the list"});
  ASSERT_TRUE(table.saveDataFile(file, SaveInto::AnotherFile));
  EXPECT_EQ(readBytes(file), kSchoolCp1252 + "\r\n" + kWedding + "\r\n");
}

// Loading the LF fixture and saving it gives, byte for byte, the CRLF fixture: the two fixtures
// hold the same records, and a save reproduces the CRLF one exactly.
TEST(SaveDataFileIntoAnotherFile, ReadingBackGivesTheSameTable) {
  ScratchDirectory dir;
  const fs::path file = dir.copyOfFixture("records_crlf.dat");
  RecordTable table;
  ASSERT_TRUE(table.loadDataFile(fixture("records_lf.dat")));
  ASSERT_TRUE(table.saveDataFile(file, SaveInto::AnotherFile));
  EXPECT_EQ(readBytes(file), readBytes(fixture("records_crlf.dat")));
}

// An empty record list truncates the existing file to zero bytes; the file itself stays.
TEST(SaveDataFileIntoAnotherFile, AnEmptyListEmptiesTheFile) {
  ScratchDirectory dir;
  const fs::path file = dir.copyOfFixture("records_crlf.dat");
  ASSERT_TRUE(RecordTable().saveDataFile(file, SaveInto::AnotherFile));
  EXPECT_TRUE(fs::exists(file));
  EXPECT_EQ(fs::file_size(file), 0u);
}

// A missing target is not created. An entry count of 0 also shows that no other file is left
// behind in the directory.
TEST(SaveDataFileIntoAnotherFile, FailsAndCreatesNothingWhenTheFileIsMissing) {
  ScratchDirectory dir;
  EXPECT_FALSE(tableOf({kWedding}).saveDataFile(dir / "events.dat", SaveInto::AnotherFile));
  EXPECT_FALSE(fs::exists(dir / "events.dat"));
  EXPECT_EQ(dir.entryCount(), 0u);
}

// Mode 0444 makes the file read-only for everyone. The save fails, and the bytes still match the
// fixture.
TEST(SaveDataFileIntoAnotherFile, FailsOnAReadOnlyFileAndLeavesItUnchanged) {
  ScratchDirectory dir;
  const fs::path file = dir.copyOfFixture("records_crlf.dat");
  fs::permissions(file, fs::perms(0444));
  EXPECT_FALSE(tableOf({kWedding}).saveDataFile(file, SaveInto::AnotherFile));
  EXPECT_EQ(readBytes(file), readBytes(fixture("records_crlf.dat")));
}

// ExistingFile::Keep is passed, and the new file is created with only the slots before the gap.
// One entry in the directory shows that nothing else is left there.
TEST(SaveDataFileAs, CreatesANewFileWithTheRecordListAlone) {
  ScratchDirectory dir;
  const FileResult<FileStamp> saved =
      tableOf({kSchool, kWedding, "", "after the end of the list"}).saveDataFileAs(dir / "new.dat", ExistingFile::Keep);
  ASSERT_TRUE(saved) << saved.reason();
  EXPECT_EQ(readBytes(dir / "new.dat"), kSchoolCp1252 + "\r\n" + kWedding + "\r\n");
  EXPECT_EQ(dir.entryCount(), 1u);
}

// The empty line between kService and kSchool limits the load to two records, and these replace
// the three old ones. The stamp covers every byte of the file, including those past the empty
// line.
TEST(LoadDataFile, ReadsTheRecordsAndStampsTheFile) {
  ScratchDirectory dir;
  const std::string bytes = kWedding + "\r\n" + kService + "\r\n\r\n" + kSchool + "\r\n";
  const fs::path file = dir.file("events.dat", bytes);
  RecordTable table = tableOf({"old 0", "old 1", "old 2"});
  const FileResult<FileStamp> read = table.loadDataFile(file);
  ASSERT_TRUE(read) << read.reason();
  EXPECT_EQ(recordList(table), (std::vector<std::string>{kWedding, kService}));
  EXPECT_EQ(*read, stampOf(bytes));
}

// A file whose bytes are UTF-8 loads as it stands, so its record compares equal to kSchool.
TEST(LoadDataFile, TakesAUtf8FileAsItsText) {
  ScratchDirectory dir;
  const std::string utf8School = "14 Feb 2003   Zo\xC3\xAB starts school                007    1";
  RecordTable table;
  ASSERT_TRUE(table.loadDataFile(dir.file("events.dat", kWedding + "\r\n" + utf8School + "\r\n")));
  EXPECT_EQ(recordList(table), (std::vector<std::string>{kWedding, kSchool}));
}

// Each failure gives its own reason: a missing path gives the system's text for that error, a
// directory gives "not a regular file", and 1001 lines give the line count. In every case the two
// earlier records are still in place.
TEST(LoadDataFile, SaysWhyAndLeavesTheTableAsItWas) {
  ScratchDirectory dir;
  const struct {
    fs::path path;
    std::string reason;
  } rows[] = {
      {dir / "missing.dat", "No such file or directory"},
      {dir.path(), "not a regular file"},
      {dir.file("over.dat", numberedLines(1001)), "more than 1000 lines"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.path);
    RecordTable table = tableOf({kWedding, kService});
    const FileResult<FileStamp> read = table.loadDataFile(row.path);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.reason(), row.reason);
    EXPECT_EQ(recordList(table), (std::vector<std::string>{kWedding, kService}));
  }
}

// Events a user typed after a blank line are never read; saving into the file keeps them, so
// they are not deleted for good by the next save. Save As writes the records alone.
TEST(SaveDataFile, KeepsTheLinesAfterTheFirstEmptyLineOfTheFileInUse) {
  // later starts with the empty line itself, so everything from that line on is what FileInUse
  // must keep.
  ScratchDirectory dir;
  const std::string later = "\r\n" + kSchool + "\r\nnote to self\r\n";
  const fs::path file = dir.file("events.dat", kWedding + "\r\n" + kService + "\r\n" + later);
  const fs::path other = dir.file("other.dat", "anything\r\n\r\nelse\r\n");
  RecordTable table;
  ASSERT_TRUE(table.loadDataFile(file));
  table.setSlot(1, "");  // the user deletes the service

  // Slot 1 is now empty, so the list is kWedding alone. FileInUse writes it and then later,
  // unchanged.
  const FileResult<FileStamp> saved = table.saveDataFile(file, SaveInto::FileInUse);
  ASSERT_TRUE(saved) << saved.reason();
  EXPECT_EQ(readBytes(file), kWedding + "\r\n" + later);
  // The returned stamp is that of the bytes now on disk, not of the bytes loaded.
  EXPECT_EQ(*saved, stampOf(readBytes(file)));

  // other.dat has its own text after an empty line, but AnotherFile drops it and writes kWedding
  // alone.
  ASSERT_TRUE(table.saveDataFile(other, SaveInto::AnotherFile));
  EXPECT_EQ(readBytes(other), kWedding + "\r\n");

  table.setSlot(0, "");  // an empty list keeps them too
  ASSERT_TRUE(table.saveDataFile(file, SaveInto::FileInUse));
  // With no records the file becomes later alone, and it begins with the empty line. A later load
  // therefore finds no records, while the notes survive.
  EXPECT_EQ(readBytes(file), later);
}

// What is kept is what stands on disk at the time of the save, not what was there when read.
TEST(SaveDataFile, KeepsTheLinesAsTheyStandWhenSaving) {
  // The file is rewritten between the load and the save. The save keeps "second note", the tail as
  // it now stands, but writes the table's record kWedding, not the kService that is now on disk.
  ScratchDirectory dir;
  const fs::path file = dir.file("events.dat", kWedding + "\r\n\r\nfirst note\r\n");
  RecordTable table;
  ASSERT_TRUE(table.loadDataFile(file));
  writeBytes(file, kService + "\r\n\r\nsecond note\r\n");
  ASSERT_TRUE(table.saveDataFile(file, SaveInto::FileInUse));
  EXPECT_EQ(readBytes(file), kWedding + "\r\n\r\nsecond note\r\n");
}

// Both modes need an existing, writable file. A missing one gives the system's text for that
// error, and a read-only one gives "Permission denied".
TEST(SaveDataFile, SaysWhyItFailed) {
  ScratchDirectory dir;
  const fs::path readOnly = dir.copyOfFixture("records_crlf.dat");
  fs::permissions(readOnly, fs::perms(0444));
  for (const SaveInto into : {SaveInto::FileInUse, SaveInto::AnotherFile}) {
    EXPECT_EQ(tableOf({kWedding}).saveDataFile(dir / "missing.dat", into).reason(), "No such file or directory");
    EXPECT_EQ(tableOf({kWedding}).saveDataFile(readOnly, into).reason(), "Permission denied");
  }
  // After both modes have tried, the read-only file still matches its fixture byte for byte.
  EXPECT_EQ(readBytes(readOnly), readBytes(fixture("records_crlf.dat")));
}

// AnotherFile drops the "\r\nlater\r\n" tail that FileInUse would keep.
TEST(SaveDataFileIntoAnotherFile, WritesTheRecordsAlone) {
  ScratchDirectory dir;
  const fs::path file = dir.file("events.dat", kWedding + "\r\n\r\nlater\r\n");
  ASSERT_TRUE(tableOf({kService}).saveDataFile(file, SaveInto::AnotherFile));
  EXPECT_EQ(readBytes(file), kService + "\r\n");
}

}  // namespace
}  // namespace dayvane
