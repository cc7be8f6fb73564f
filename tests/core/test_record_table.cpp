#include "core/record_table.hpp"

#include <gtest/gtest.h>

#include "tests/core/test_files.hpp"

namespace dayvane {
namespace {

namespace fs = std::filesystem;
using testing::fixture;
using testing::readBytes;
using testing::ScratchDirectory;

const std::string kWedding = "05 Jan 1975   Mum and Dad wedding              014    1";
const std::string kService = "30 Dec 1990   Car service                      000    2";
const std::string kSchool = "14 Feb 2003   Zo\xEB starts school                007    1";

std::vector<std::string> recordList(const RecordTable& table) {
  std::vector<std::string> lines;
  for (int i = 0; i < table.firstEmptySlot(); ++i) lines.push_back(table.slot(i));
  return lines;
}

std::string numberedLines(int count) {
  std::string bytes;
  for (int i = 0; i < count; ++i) bytes += "record " + std::to_string(i) + "\r\n";
  return bytes;
}

RecordTable tableOf(const std::vector<std::string>& lines) {
  RecordTable table;
  for (std::size_t i = 0; i < lines.size(); ++i) table.setSlot(static_cast<int>(i), lines[i]);
  return table;
}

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

TEST(RecordTable, TheRecordListEndsAtTheFirstEmptySlot) {
  RecordTable table = tableOf({"a", "b", "", "d"});
  EXPECT_EQ(table.firstEmptySlot(), 2);
  for (int i = 0; i < RecordTable::kSlots; ++i) table.setSlot(i, "full");
  EXPECT_EQ(table.firstEmptySlot(), RecordTable::kSlots);
}

TEST(ReadDataFile, ReadsTheLinesBeforeTheFirstEmptyLine) {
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
    ASSERT_TRUE(table.readDataFile(fixture(row.fixture)));
    EXPECT_EQ(recordList(table), row.expected);
  }
}

TEST(ReadDataFile, LeavesOnlyTheFilesLinesInTheTable) {
  RecordTable table = tableOf({"old 0", "old 1", "old 2", "old 3", "old 4"});
  table.setSlot(6, "beyond a gap");
  ASSERT_TRUE(table.readDataFile(fixture("records_empty_line_in_middle.dat")));
  EXPECT_EQ(recordList(table), (std::vector<std::string>{kWedding, kService}));
  for (int i = 2; i < RecordTable::kSlots; ++i) ASSERT_EQ(table.slot(i), "") << i;
}

TEST(ReadDataFile, HoldsAThousandLinesButNotOneMore) {
  ScratchDirectory dir;
  RecordTable table;
  ASSERT_TRUE(table.readDataFile(dir.file("full.dat", numberedLines(1000))));
  EXPECT_EQ(table.firstEmptySlot(), 1000);
  EXPECT_EQ(table.slot(999), "record 999");

  RecordTable before = tableOf({kWedding, kService});
  EXPECT_FALSE(before.readDataFile(dir.file("over.dat", numberedLines(1001))));
  EXPECT_EQ(recordList(before), (std::vector<std::string>{kWedding, kService}));
  EXPECT_EQ(before.slot(2), "");

  EXPECT_TRUE(table.readDataFile(dir.file("ends.dat", numberedLines(1000) + "\r\nrecord 1000\r\n")));
  EXPECT_EQ(table.firstEmptySlot(), 1000);
}

TEST(ReadDataFile, FailsWithoutTouchingTheTableWhenThereIsNoFile) {
  ScratchDirectory dir;
  RecordTable table = tableOf({kWedding, kService});
  EXPECT_FALSE(table.readDataFile(dir / "missing.dat"));
  EXPECT_FALSE(table.readDataFile(dir.path()));
  EXPECT_EQ(recordList(table), (std::vector<std::string>{kWedding, kService}));
}

TEST(WriteDataFile, WritesTheRecordListWithCrLf) {
  ScratchDirectory dir;
  const fs::path file = dir.copyOfFixture("records_lf.dat");
  RecordTable table = tableOf({kSchool, kWedding, "", "after the end of the list"});
  ASSERT_TRUE(table.writeDataFile(file));
  EXPECT_EQ(readBytes(file), kSchool + "\r\n" + kWedding + "\r\n");
}

TEST(WriteDataFile, ReadingBackGivesTheSameTable) {
  ScratchDirectory dir;
  const fs::path file = dir.copyOfFixture("records_crlf.dat");
  RecordTable table;
  ASSERT_TRUE(table.readDataFile(fixture("records_lf.dat")));
  ASSERT_TRUE(table.writeDataFile(file));
  EXPECT_EQ(readBytes(file), readBytes(fixture("records_crlf.dat")));
}

TEST(WriteDataFile, AnEmptyListEmptiesTheFile) {
  ScratchDirectory dir;
  const fs::path file = dir.copyOfFixture("records_crlf.dat");
  ASSERT_TRUE(RecordTable().writeDataFile(file));
  EXPECT_TRUE(fs::exists(file));
  EXPECT_EQ(fs::file_size(file), 0u);
}

TEST(WriteDataFile, FailsAndCreatesNothingWhenTheFileIsMissing) {
  ScratchDirectory dir;
  EXPECT_FALSE(tableOf({kWedding}).writeDataFile(dir / "events.dat"));
  EXPECT_FALSE(fs::exists(dir / "events.dat"));
  EXPECT_EQ(dir.entryCount(), 0u);
}

TEST(WriteDataFile, FailsOnAReadOnlyFileAndLeavesItUnchanged) {
  ScratchDirectory dir;
  const fs::path file = dir.copyOfFixture("records_crlf.dat");
  fs::permissions(file, fs::perms(0444));
  EXPECT_FALSE(tableOf({kWedding}).writeDataFile(file));
  EXPECT_EQ(readBytes(file), readBytes(fixture("records_crlf.dat")));
}

}  // namespace
}  // namespace dayvane
