/*
 * Checks stampOf and fileStillMatches, which compares the file on disk with a stamp taken earlier.
 * Stamps come from RecordTable's load and save and from readTextLines; the tests then change the
 * file in ways its size and modification time would not show, remove it, put a directory in its
 * place, or replace it with a new file holding the same bytes.
 */
#include "storage/file_stamp.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "core/record_table.hpp"
#include "storage/text_file.hpp"
#include "tests/core/test_files.hpp"

namespace dayvane {
namespace {

namespace fs = std::filesystem;
using testing::ScratchDirectory;
using testing::writeBytes;

const std::string kRecords =
    "05 Jan 1975   Mum and Dad wedding              014    1\r\n"
    "30 Dec 1990   Car service                      000    2\r\n";

// Keeps the modification time to the nanosecond so a test can put it back after changing the file.
struct timespec modificationTime(const fs::path& file) {
  struct stat info {};
  ::stat(file.c_str(), &info);
  return info.st_mtim;
}

void setModificationTime(const fs::path& file, const struct timespec& time) {
  // Access time and modification time both get the same value.
  const struct timespec times[2] = {time, time};
  ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

TEST(StampOf, TellsApartAnyTwoContents) {
  EXPECT_EQ(stampOf(kRecords), stampOf(std::string(kRecords)));
  EXPECT_EQ(stampOf(kRecords).size, kRecords.size());
  std::string oneByte = kRecords;
  // Index 20 is the 'd' of "and", so only one byte changes and the size stays at 114 bytes.
  oneByte[20] = 'm';
  EXPECT_NE(stampOf(oneByte), stampOf(kRecords));
  EXPECT_NE(stampOf(kRecords + "x"), stampOf(kRecords));
  EXPECT_NE(stampOf(""), stampOf(std::string(1, '\0')));
}

TEST(FileStillMatches, AChangeBehindTheProgramsBackShowsEvenWithTheSameSizeAndTime) {
  ScratchDirectory dir;
  const fs::path file = dir.file("events.dat", kRecords);
  RecordTable table;
  const FileResult<FileStamp> read = table.loadDataFile(file);
  ASSERT_TRUE(read) << read.reason();
  EXPECT_TRUE(fileStillMatches(file, *read));

  // Another program changes one letter, and the time is the same to the nanosecond.
  const struct timespec before = modificationTime(file);
  std::string changed = kRecords;
  changed[14] = 'D';
  writeBytes(file, changed);
  // With the old time restored, size and time are both as they were, so only the contents can give
  // the change away.
  setModificationTime(file, before);
  ASSERT_EQ(fs::file_size(file), kRecords.size());
  EXPECT_FALSE(fileStillMatches(file, *read));
}

TEST(FileStillMatches, OurOwnSaveIsNoChange) {
  ScratchDirectory dir;
  const fs::path file = dir.file("events.dat", kRecords);
  RecordTable table;
  ASSERT_TRUE(table.loadDataFile(file));
  table.setSlot(2, "14 Feb 2003   Zo\xEB starts school                007    1");
  // The save gives a stamp of the bytes it wrote, and later checks are made against that stamp.
  const FileResult<FileStamp> saved = table.saveDataFile(file, SaveInto::FileInUse);
  ASSERT_TRUE(saved) << saved.reason();
  EXPECT_TRUE(fileStillMatches(file, *saved));

  // And the next change by someone else shows against the stamp of that save.
  writeBytes(file, kRecords);
  EXPECT_FALSE(fileStillMatches(file, *saved));
}

TEST(FileStillMatches, AFileThatIsGoneOrNoFileDoesNot) {
  ScratchDirectory dir;
  const fs::path file = dir.file("events.dat", kRecords);
  const FileResult<TextLines> read = readTextLines(file, 1000, "too many");
  ASSERT_TRUE(read);
  fs::remove(file);
  EXPECT_FALSE(fileStillMatches(file, read->stamp));
  // A directory at the same path does not match either.
  fs::create_directory(file);
  EXPECT_FALSE(fileStillMatches(file, read->stamp));
}

// A program that writes the same bytes back (a new file in the same place) has changed nothing
// a save would lose.
TEST(FileStillMatches, TheSameBytesInANewFileStillMatch) {
  ScratchDirectory dir;
  const fs::path file = dir.file("events.dat", kRecords);
  const FileResult<TextLines> read = readTextLines(file, 1000, "too many");
  ASSERT_TRUE(read);
  // rename puts a different file with identical bytes at the path; the test expects a match, so
  // the stamp is judged by the contents, not by which file is there.
  fs::rename(dir.file("copy.dat", kRecords), file);
  EXPECT_TRUE(fileStillMatches(file, read->stamp));
}

}  // namespace
}  // namespace dayvane
