#include "core/text_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unistd.h>

#include "tests/core/test_files.hpp"

namespace dayvane {
namespace {

namespace fs = std::filesystem;
using testing::ScratchDirectory;
using testing::readBytes;
using Lines = std::vector<std::string>;

TEST(ReadLinesUntilEmpty, StopsAtTheFirstEmptyLineWhateverTheLineEnds) {
  ScratchDirectory dir;
  const struct {
    std::string name;
    std::string bytes;
    Lines expected;
  } rows[] = {
      {"crlf", "one\r\ntwo\r\n", {"one", "two"}},
      {"lf", "one\ntwo\n", {"one", "two"}},
      {"mixed", "one\ntwo\r\nthree", {"one", "two", "three"}},
      {"no end on the last line", "one\r\ntwo", {"one", "two"}},
      {"empty line in the middle", "one\r\n\r\nthree\r\n", {"one"}},
      {"bare LF in the middle", "one\n\nthree\n", {"one"}},
      {"empty first line", "\r\none\r\n", {}},
      {"empty file", "", {}},
      {"blanks are not empty", "   \r\n\tx \r\n", {"   ", "\tx "}},
      {"bytes kept as they are", "caf\xE9\r\n\x80\x81\r\n", {"caf\xE9", "\x80\x81"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(readLinesUntilEmpty(dir.file("in.txt", row.bytes), 10), row.expected);
  }
}

TEST(ReadLinesUntilEmpty, FailsOnMoreLinesThanAllowed) {
  ScratchDirectory dir;
  EXPECT_EQ(readLinesUntilEmpty(dir.file("three.txt", "a\r\nb\r\nc\r\n"), 3), (Lines{"a", "b", "c"}));
  EXPECT_EQ(readLinesUntilEmpty(dir.file("four.txt", "a\r\nb\r\nc\r\nd\r\n"), 3), std::nullopt);
  EXPECT_EQ(readLinesUntilEmpty(dir.file("after.txt", "a\r\nb\r\nc\r\n\r\nd\r\n"), 3),
            (Lines{"a", "b", "c"}));
}

TEST(ReadLinesUntilEmpty, FailsWhenThereIsNoFileToRead) {
  ScratchDirectory dir;
  EXPECT_EQ(readLinesUntilEmpty(dir / "missing.txt", 10), std::nullopt);
  EXPECT_EQ(readLinesUntilEmpty(dir.path(), 10), std::nullopt);
}

TEST(ReplaceFileLines, WritesEachLineWithCrLf) {
  ScratchDirectory dir;
  const fs::path file = dir.file("out.txt", "old contents that are longer\r\n");
  ASSERT_TRUE(replaceFileLines(file, {"one", "caf\xE9", "   "}));
  EXPECT_EQ(readBytes(file), "one\r\ncaf\xE9\r\n   \r\n");
  ASSERT_TRUE(replaceFileLines(file, {}));
  EXPECT_EQ(readBytes(file), "");
  EXPECT_EQ(dir.entryCount(), 1u);
}

TEST(ReplaceFileLines, NeverCreatesAFile) {
  ScratchDirectory dir;
  EXPECT_FALSE(replaceFileLines(dir / "missing.txt", {"x"}));
  EXPECT_FALSE(fs::exists(dir / "missing.txt"));
  fs::create_symlink(dir / "nowhere.txt", dir / "dangling.txt");
  EXPECT_FALSE(replaceFileLines(dir / "dangling.txt", {"x"}));
  EXPECT_FALSE(fs::exists(dir / "nowhere.txt"));
  EXPECT_EQ(dir.entryCount(), 1u);
}

TEST(ReplaceFileLines, RefusesADirectory) {
  ScratchDirectory dir;
  fs::create_directory(dir / "folder");
  EXPECT_FALSE(replaceFileLines(dir / "folder", {"x"}));
  EXPECT_TRUE(fs::is_directory(dir / "folder"));
  EXPECT_EQ(dir.entryCount(), 1u);
}

TEST(ReplaceFileLines, LeavesAReadOnlyFileUnchanged) {
  ScratchDirectory dir;
  const fs::path file = dir.file("locked.txt", "keep me\r\n");
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_FALSE(replaceFileLines(file, {"changed"}));
  EXPECT_EQ(readBytes(file), "keep me\r\n");
  EXPECT_EQ(dir.entryCount(), 1u);
}

TEST(ReplaceFileLines, KeepsThePermissionBits) {
  ScratchDirectory dir;
  for (const fs::perms mode : {fs::perms(0640), fs::perms(0600), fs::perms(0666), fs::perms(0200)}) {
    const fs::path file = dir.file("kept.txt", "old\r\n");
    fs::permissions(file, mode);
    SCOPED_TRACE(static_cast<int>(mode));
    ASSERT_TRUE(replaceFileLines(file, {"new"}));
    EXPECT_EQ(fs::status(file).permissions(), mode);
    fs::permissions(file, fs::perms(0600));
    EXPECT_EQ(readBytes(file), "new\r\n");
  }
}

TEST(ReplaceFileLines, KeepsTheOwnerWhenRunAsRoot) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  ScratchDirectory dir;
  const fs::path file = dir.file("owned.txt", "old\r\n");
  ASSERT_EQ(::chown(file.c_str(), 4321, 4322), 0);
  ASSERT_TRUE(replaceFileLines(file, {"new"}));
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 4321u);
  EXPECT_EQ(info.st_gid, 4322u);
  EXPECT_EQ(readBytes(file), "new\r\n");
}

TEST(ReplaceFileLines, WritesTheTargetOfASymbolicLinkAndKeepsTheLink) {
  ScratchDirectory dir;
  fs::create_directory(dir / "real");
  const fs::path target = dir.file("real/events.dat", "old\r\n");
  fs::permissions(target, fs::perms(0640));
  fs::create_symlink(fs::path("real") / "events.dat", dir / "link.dat");

  ASSERT_TRUE(replaceFileLines(dir / "link.dat", {"new"}));
  EXPECT_TRUE(fs::is_symlink(dir / "link.dat"));
  EXPECT_EQ(readBytes(target), "new\r\n");
  EXPECT_EQ(fs::status(target).permissions(), fs::perms(0640));
  EXPECT_EQ(dir.entryCount(), 2u);
}

TEST(ReplaceFileLines, RemovesTheTemporaryFilesOfAnInterruptedSaveOfTheSameFile) {
  ScratchDirectory dir;
  const fs::path file = dir.file("events.dat", "old\r\n");
  dir.file(".events.dat.a1B2c3", "half of an earlier save");
  dir.file(".events.dat.notours", "");   // seven characters: not a temporary name
  dir.file(".other.dat.a1B2c3", "");     // another file's
  ASSERT_TRUE(replaceFileLines(file, {"new"}));
  EXPECT_FALSE(fs::exists(dir / ".events.dat.a1B2c3"));
  EXPECT_TRUE(fs::exists(dir / ".events.dat.notours"));
  EXPECT_TRUE(fs::exists(dir / ".other.dat.a1B2c3"));
  EXPECT_EQ(readBytes(file), "new\r\n");
}

TEST(ReplaceFileLines, WritesInPlaceWhenNothingCanBeCreatedBesideTheFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "root can create files in any directory";
  ScratchDirectory dir;
  fs::create_directory(dir / "closed");
  const fs::path file = dir.file("closed/events.dat", "old\r\n");
  fs::permissions(dir / "closed", fs::perms(0500));
  const bool written = replaceFileLines(file, {"new"});
  fs::permissions(dir / "closed", fs::perms(0700));
  EXPECT_TRUE(written);
  EXPECT_EQ(readBytes(file), "new\r\n");
  EXPECT_EQ(fs::directory_iterator(dir / "closed")->path().filename(), "events.dat");
}

}  // namespace
}  // namespace dayvane
