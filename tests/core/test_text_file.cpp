/*
 * Tests readTextLines, writeTextLines and createTextFile against real files in a ScratchDirectory:
 * how lines are split and decoded, where reading stops, what a save does with the text after the
 * first empty line, and how it keeps the file's owner, permissions, links, ACL and attributes. A
 * save usually goes through a TemporaryFile that replaces the data file, which a changed inode
 * shows. When nothing can be made beside the file, or the new file cannot be given what the old
 * one had, the save writes in place and the inode stays. Tests needing an ordinary user run the
 * work in a child via inChild and compare the child's output string; tests needing root skip
 * otherwise. Results come back as FileResult with a reason on failure and a FileStamp of the bytes
 * on success.
 */
#include "storage/text_file.hpp"

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdio>
#include <optional>

#include <variant>

#include "storage/file_bytes.hpp"
#include "storage/temporary_file.hpp"
#include "tests/core/child_process.hpp"
#include "tests/core/test_files.hpp"

namespace dayvane {
namespace {

namespace fs = std::filesystem;
using testing::ScratchDirectory;
using testing::readBytes;
using testing::ChildOutcome;
using testing::becomeUnprivileged;
using testing::becomeUser;
using testing::handToUnprivilegedUser;
using testing::inChild;
using Lines = std::vector<std::string>;

// The stat result is not checked, so a missing file gives inode 0. Tests compare inodes to tell a
// file written in place from one replaced by a new file.
ino_t inodeOf(const fs::path& file) {
  struct stat info {};
  ::stat(file.c_str(), &info);
  return info.st_ino;
}

// Returns the whole stat record, zeroed if stat fails, for mode and owner checks.
struct stat statusOf(const fs::path& file) {
  struct stat info {};
  ::stat(file.c_str(), &info);
  return info;
}

// The lines read, or the reason the read failed.
std::variant<Lines, std::string> linesOf(const fs::path& file, std::size_t maxLines) {
  // Folds a FileResult into one comparable value: the lines on success, else the failure's reason,
  // which is the given text when the line limit is passed.
  const FileResult<TextLines> read = readTextLines(file, maxLines, "too many lines");
  if (!read) return read.reason();
  return read->lines;
}

TEST(ReadTextLines, StopsAtTheFirstEmptyLineWhateverTheLineEnds) {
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
      {"Windows-1252 read as its characters", "caf\xE9\r\n\x80\x81\r\n", {"café", "€\u0081"}},
  };
  // Reading ends at the first empty line whether lines end in CR LF or LF alone; a last line with
  // no end still counts and lines of blanks are kept, e.g. "one\r\n\r\nthree\r\n" gives just "one"
  // and an empty first line gives no lines.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The same file name is rewritten for each row, and the limit of 10 is never reached by these
    // rows.
    EXPECT_EQ(linesOf(dir.file("in.txt", row.bytes), 10), (std::variant<Lines, std::string>(row.expected)));
  }
}

TEST(ReadTextLines, FailsOnMoreLinesThanAllowed) {
  using Read = std::variant<Lines, std::string>;
  ScratchDirectory dir;
  // The limit counts lines read, not lines in the file: three lines pass a limit of 3, four fail
  // with the given reason, and a fourth line after an empty line is never read so it does not
  // count.
  EXPECT_EQ(linesOf(dir.file("three.txt", "a\r\nb\r\nc\r\n"), 3), Read(Lines{"a", "b", "c"}));
  EXPECT_EQ(linesOf(dir.file("four.txt", "a\r\nb\r\nc\r\nd\r\n"), 3), Read("too many lines"));
  EXPECT_EQ(linesOf(dir.file("after.txt", "a\r\nb\r\nc\r\n\r\nd\r\n"), 3), Read(Lines{"a", "b", "c"}));
}

TEST(WriteTextLines, WritesEachLineWithCrLf) {
  ScratchDirectory dir;
  // The old contents are longer than the new, so the expected bytes also show the file is cut to
  // the new length. The non-ASCII line comes out as one byte, not as UTF-8, and an empty list
  // leaves an empty file.
  const fs::path file = dir.file("out.txt", "old contents that are longer\r\n");
  ASSERT_TRUE(writeTextLines(file, {"one", "café", "   "}));
  EXPECT_EQ(readBytes(file), "one\r\ncaf\xE9\r\n   \r\n");
  ASSERT_TRUE(writeTextLines(file, {}));
  EXPECT_EQ(readBytes(file), "");
  EXPECT_EQ(dir.entryCount(), 1u);
}

TEST(WriteTextLines, NeverCreatesAFile) {
  ScratchDirectory dir;
  // writeTextLines only writes a file that exists: a missing path or a link to a missing file
  // fails without creating either, and the one entry left is the dangling link.
  EXPECT_FALSE(writeTextLines(dir / "missing.txt", {"x"}));
  EXPECT_FALSE(fs::exists(dir / "missing.txt"));
  fs::create_symlink(dir / "nowhere.txt", dir / "dangling.txt");
  EXPECT_FALSE(writeTextLines(dir / "dangling.txt", {"x"}));
  EXPECT_FALSE(fs::exists(dir / "nowhere.txt"));
  EXPECT_EQ(dir.entryCount(), 1u);
}

TEST(WriteTextLines, RefusesADirectory) {
  ScratchDirectory dir;
  fs::create_directory(dir / "folder");
  // A directory is refused, stays a directory, and no temporary is left beside it.
  EXPECT_FALSE(writeTextLines(dir / "folder", {"x"}));
  EXPECT_TRUE(fs::is_directory(dir / "folder"));
  EXPECT_EQ(dir.entryCount(), 1u);
}

TEST(WriteTextLines, LeavesAReadOnlyFileUnchanged) {
  ScratchDirectory dir;
  const fs::path file = dir.file("locked.txt", "keep me\r\n");
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_FALSE(writeTextLines(file, {"changed"}));
  EXPECT_EQ(readBytes(file), "keep me\r\n");
  EXPECT_EQ(dir.entryCount(), 1u);
}

TEST(WriteTextLines, KeepsThePermissionBits) {
  ScratchDirectory dir;
  // 0200 is a file its owner may write but not read, so the bits are compared first and only then
  // set to 0600 for readBytes.
  for (const fs::perms mode : {fs::perms(0640), fs::perms(0600), fs::perms(0666), fs::perms(0200)}) {
    const fs::path file = dir.file("kept.txt", "old\r\n");
    fs::permissions(file, mode);
    SCOPED_TRACE(static_cast<int>(mode));
    ASSERT_TRUE(writeTextLines(file, {"new"}));
    EXPECT_EQ(fs::status(file).permissions(), mode);
    // Makes the file readable again so its contents can be checked, the write-only 0200 case
    // included.
    fs::permissions(file, fs::perms(0600));
    EXPECT_EQ(readBytes(file), "new\r\n");
  }
}

TEST(WriteTextLines, KeepsTheOwnerWhenRunAsRoot) {
  // Giving the file to another user needs root; the save must leave the same uid and gid on
  // whatever file ends up under the name.
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  ScratchDirectory dir;
  const fs::path file = dir.file("owned.txt", "old\r\n");
  ASSERT_EQ(::chown(file.c_str(), 4321, 4322), 0);
  ASSERT_TRUE(writeTextLines(file, {"new"}));
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 4321u);
  EXPECT_EQ(info.st_gid, 4322u);
  EXPECT_EQ(readBytes(file), "new\r\n");
}

TEST(WriteTextLines, WritesTheTargetOfASymbolicLinkAndKeepsTheLink) {
  ScratchDirectory dir;
  fs::create_directory(dir / "real");
  const fs::path target = dir.file("real/events.dat", "old\r\n");
  fs::permissions(target, fs::perms(0640));
  // The link is relative and resolves against its own folder. After the save the link must still
  // be a link and the real file keep 0640, so the save goes through the link to its target; two
  // entries remain, the folder and the link.
  fs::create_symlink(fs::path("real") / "events.dat", dir / "link.dat");

  ASSERT_TRUE(writeTextLines(dir / "link.dat", {"new"}));
  EXPECT_TRUE(fs::is_symlink(dir / "link.dat"));
  EXPECT_EQ(readBytes(target), "new\r\n");
  EXPECT_EQ(fs::status(target).permissions(), fs::perms(0640));
  EXPECT_EQ(dir.entryCount(), 2u);
}

TEST(WriteTextLines, RemovesOnlyTheTemporaryFilesOfAnInterruptedSaveOfTheSameFile) {
  ScratchDirectory dir;
  const fs::path file = dir.file("events.dat", "old\r\n");
  // A leftover temporary of this same file matches the name pattern and is removed by the save;
  // the kept names only resemble it.
  dir.file(".events.dat.dayvane-a1B2c3.tmp", "half of an earlier save");
  // The user's own files, whatever their names look like.
  const std::vector<std::string> kept = {".events.dat.backup", ".events.dat.2024-1", ".events.dat.a1B2c3",
                                         ".other.dat.dayvane-a1B2c3.tmp"};
  for (const std::string& name : kept) dir.file(name, "keep me");
  ASSERT_TRUE(writeTextLines(file, {"new"}));
  EXPECT_FALSE(fs::exists(dir / ".events.dat.dayvane-a1B2c3.tmp"));
  for (const std::string& name : kept) EXPECT_EQ(readBytes(dir / name), "keep me") << name;
  EXPECT_EQ(readBytes(file), "new\r\n");
}

// The folder is closed to writing, the file is not: the save goes in place, into the same file.
// As root no permission stops us, so the save runs as an ordinary user.
TEST(WriteTextLines, WritesInPlaceWhenNothingCanBeCreatedBesideTheFile) {
  ScratchDirectory dir;
  fs::create_directory(dir / "closed");
  // The empty line keeps the last line out of the list, so AfterEmptyLine::Keep must carry it
  // over.
  const fs::path file = dir.file("closed/events.dat", "old\r\n\r\nkept after the list\r\n");
  const ino_t inode = inodeOf(file);
  // The tree goes to the unprivileged user first; the folder is then made 0500, readable and
  // searchable but not writable, so no temporary can be made in it.
  handToUnprivilegedUser(dir.path());
  fs::permissions(dir / "closed", fs::perms(0500));

  const ChildOutcome child = inChild([&] {
    if (!becomeUnprivileged()) return std::string("could not give up root");
    // Checks the setup itself: if a temporary could still be made beside the file, the in-place
    // path would not be tested.
    if (TemporaryFile::createBeside(file).created()) return std::string("the folder is open after all");
    const FileResult<FileStamp> written = writeTextLines(file, {"new", "lines"}, AfterEmptyLine::Keep);
    return written ? std::string("saved") : written.reason();
  });
  // Reopens the folder before any assertion, so a failing check cannot stop the scratch directory
  // from being cleaned up.
  fs::permissions(dir / "closed", fs::perms(0700));
  ASSERT_TRUE(child.finished());
  EXPECT_EQ(child.output, "saved");
  EXPECT_EQ(readBytes(file), "new\r\nlines\r\n\r\nkept after the list\r\n");
  EXPECT_EQ(inodeOf(file), inode) << "the same file, written in place";
  // Looks at the folder's first entry and expects the data file there.
  EXPECT_EQ(fs::directory_iterator(dir / "closed")->path().filename(), "events.dat");
}

// The usual way, as an ordinary user would save: the temporary file (unnamed where the file
// system allows) takes the data file's place, and nothing is left beside it.
TEST(WriteTextLines, SavesThroughATemporaryFileAsAnOrdinaryUser) {
  ScratchDirectory dir;
  const fs::path file = dir.file("events.dat", "old\r\n");
  const ino_t inode = inodeOf(file);
  handToUnprivilegedUser(dir.path());
  const ChildOutcome child = inChild([&] {
    if (!becomeUnprivileged()) return std::string("could not give up root");
    const FileResult<FileStamp> written = writeTextLines(file, {"new"});
    return written ? std::string("saved") : written.reason();
  });
  ASSERT_TRUE(child.finished());
  EXPECT_EQ(child.output, "saved");
  EXPECT_EQ(readBytes(file), "new\r\n");
  // A different inode shows a new file took the name, and the single entry shows the temporary
  // left nothing behind.
  EXPECT_NE(inodeOf(file), inode) << "a new file took the old one's place";
  EXPECT_EQ(dir.entryCount(), 1u);
}

TEST(ReadTextLines, SaysWhyAFileCannotBeRead) {
  ScratchDirectory dir;
  fs::create_directory(dir / "folder");
  ::mkfifo((dir / "pipe").c_str(), 0600);
  fs::create_symlink("/dev/zero", dir / "endless");
  fs::create_symlink(dir / "nowhere", dir / "dangling");
  const fs::path over = dir.file("over.dat", "");
  // resize_file makes a sparse file one byte over kFileSizeLimit without writing its data.
  fs::resize_file(over, kFileSizeLimit + 1);
  const struct {
    fs::path path;
    std::string reason;
  } rows[] = {
      {dir / "missing.dat", "No such file or directory"},
      {dir / "dangling", "No such file or directory"},
      {dir / "missing folder" / "events.dat", "No such file or directory"},
      {dir / "folder", "not a regular file"},
      {dir / "pipe", "not a regular file"},
      {dir / "endless", "not a regular file"},
      {over, "larger than 16 MiB"},
      {dir.file("four.txt", "a\r\nb\r\nc\r\nd\r\n"), "more than three lines"},
  };
  // Each row must fail with the reason shown: the errno text where the path does not resolve, not
  // a regular file for a folder, a pipe or a link to a device, the size text one byte over the
  // limit, and the caller's own text past the limit of 3 lines. The link to /dev/zero reports size
  // 0, so only the file-type check stops an endless read.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.path);
    const FileResult<TextLines> read = readTextLines(row.path, 3, "more than three lines");
    ASSERT_FALSE(read);
    EXPECT_EQ(read.reason(), row.reason);
  }
}

TEST(ReadTextLines, ReadsAFileOfExactly16MiB) {
  ScratchDirectory dir;
  std::string bytes = "one\r\ntwo\r\n";
  // The first two lines take 10 bytes; padding with x to kFileSizeLimit - 2 and adding CR LF makes
  // the file exactly the limit, so the third line is kFileSizeLimit - 2 - 10 bytes and the limit
  // is inclusive.
  bytes.resize(kFileSizeLimit - 2, 'x');
  bytes += "\r\n";
  const FileResult<TextLines> read = readTextLines(dir.file("full.dat", bytes), 3, "too many");
  ASSERT_TRUE(read) << read.reason();
  ASSERT_EQ(read->lines.size(), 3u);
  EXPECT_EQ(read->lines[2].size(), kFileSizeLimit - 2 - 10);
  // The stamp equals stampOf of every byte read from the file.
  EXPECT_EQ(read->stamp, stampOf(bytes));
}

TEST(ReadTextLines, SaysPermissionDeniedForAFileItMayNotRead) {
  ScratchDirectory dir;
  const fs::path file = dir.file("events.dat", "one\r\n");
  handToUnprivilegedUser(dir.path());
  // Write permission only: the unprivileged owner may not read, so the read fails with the errno
  // text.
  fs::permissions(file, fs::perms::owner_write);
  const ChildOutcome child = inChild([&] {
    if (!becomeUnprivileged()) return std::string("could not give up root");
    const FileResult<TextLines> read = readTextLines(file, 3, "too many");
    return read ? std::string("read") : read.reason();
  });
  ASSERT_TRUE(child.finished());
  EXPECT_EQ(child.output, "Permission denied");
}

TEST(ReadTextLines, ConvertsUtf8AndTakesAnythingElseAsWindows1252) {
  ScratchDirectory dir;
  const struct {
    const char* name;
    std::string bytes;
    Lines lines;
  } rows[] = {
      {"UTF-8", "\xE2\x82\xAC renewal\r\nZo\xC3\xAB\r\n", {"€ renewal", "Zoë"}},
      {"byte-order mark", "\xEF\xBB\xBF" "plain\r\nZo\xC3\xAB\r\n", {"plain", "Zoë"}},
      {"byte-order mark, then ASCII", "\xEF\xBB\xBF" "plain\r\n", {"plain"}},
      {"byte-order mark, then an empty line", "\xEF\xBB\xBF\r\nnever read\r\n", {}},
      // Kept as they stand, so that a save writes them back unchanged.
      {"byte-order mark before bytes that are no UTF-8", "\xEF\xBB\xBF" "caf\xE9 \xE2\x82\xAC\r\n", {"caf\xE9 €"}},
      {"Windows-1252", "Zo\xEB\r\n\x80 renewal\r\n", {"Zoë", "€ renewal"}},
      {"UTF-16, little-endian", std::string("\xFF\xFEZ\0o\0\xEB\0\r\0\n\0\xAC\x20\r\0\n\0", 18), {"Zoë", "€"}},
      {"UTF-16, big-endian", std::string("\xFE\xFF\0Z\0o\0\xEB\0\r\0\n\x20\xAC\0\r\0\n", 18), {"Zoë", "€"}},
      {"UTF-16 beyond Windows-1252", std::string("\xFF\xFE\x3C\xD8\x82\xDF\xE5\x65\0\xD8x\0", 12), {"🎂日\uFFFDx"}},
      {"UTF-16 of an odd length", std::string("\xFF\xFEo\0k\0!", 7), {"ok\uFFFD"}},
      {"mostly UTF-8 with one Windows-1252 byte", "Zo\xC3\xAB\r\ncaf\xE9\r\n", {"ZoÃ«", "café"}},
      // Only the lines read decide: what lies after the first empty line is never read.
      {"UTF-8 lines, Windows-1252 after the list", "Zo\xC3\xAB\r\n\r\ncaf\xE9\r\n", {"Zoë"}},
  };
  // Going by the rows: a leading byte-order mark is skipped, text that is valid UTF-8 is decoded
  // as such, anything else is read byte by byte as Windows-1252, and a UTF-16 mark in either byte
  // order selects UTF-16, where an odd trailing byte becomes U+FFFD. One byte that is not UTF-8
  // makes the whole read single-byte, so the valid UTF-8 sequence in that row comes out as two
  // characters.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const FileResult<TextLines> read = readTextLines(dir.file("in.txt", row.bytes), 10, "too many");
    ASSERT_TRUE(read) << read.reason();
    EXPECT_EQ(read->lines, row.lines);
    // The decision rests only on the lines read, as the last row shows, while the stamp covers
    // every byte of the file, the unread part included.
    EXPECT_EQ(read->stamp, stampOf(row.bytes));
  }
}

TEST(WriteTextLines, SaysWhyAFileCannotBeWritten) {
  ScratchDirectory dir;
  fs::create_directory(dir / "folder");
  fs::create_symlink(dir / "nowhere", dir / "dangling");
  const fs::path readOnly = dir.file("read-only.dat", "keep\r\n");
  fs::permissions(readOnly, fs::perms(0444));
  const fs::path ordinary = dir.file("events.dat", "keep\r\n");
  const struct {
    const char* name;
    fs::path path;
    Lines lines;
    std::string reason;
  } rows[] = {
      {"missing", dir / "missing.dat", {"x"}, "No such file or directory"},
      {"dangling link", dir / "dangling", {"x"}, "No such file or directory"},
      {"folder", dir / "folder", {"x"}, "not a regular file"},
      {"read-only", readOnly, {"x"}, "Permission denied"},
      {"more than can be read back", ordinary, Lines(2, std::string(kFileSizeLimit / 2, 'x')), "larger than 16 MiB"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const FileResult<FileStamp> written = writeTextLines(row.path, row.lines);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.reason(), row.reason);
  }
  EXPECT_EQ(readBytes(readOnly), "keep\r\n");
  EXPECT_EQ(readBytes(ordinary), "keep\r\n");
  EXPECT_FALSE(fs::exists(dir / "nowhere"));
  // Four entries remain: the folder, the dangling link and the two files; no temporary and no link
  // target was made.
  EXPECT_EQ(dir.entryCount(), 4u);
}

TEST(WriteTextLines, GivesTheStampOfWhatItWrote) {
  ScratchDirectory dir;
  const fs::path file = dir.file("events.dat", "old\r\n\r\nafter\r\n");
  // The stamp is compared with the whole file's bytes, so with Keep it also covers the tail after
  // the empty line.
  for (const AfterEmptyLine after : {AfterEmptyLine::Drop, AfterEmptyLine::Keep}) {
    const FileResult<FileStamp> written = writeTextLines(file, {"one", "two"}, after);
    ASSERT_TRUE(written) << written.reason();
    EXPECT_EQ(*written, stampOf(readBytes(file)));
  }
}

// Lines a user typed after a blank line are never read, and a save into the file keeps them.
TEST(WriteTextLines, KeepsWhatFollowsTheFirstEmptyLineWhenAsked) {
  ScratchDirectory dir;
  const struct {
    const char* name;
    std::string before;
    Lines lines;
    std::string after;
  } rows[] = {
      {"crlf", "old\r\n\r\nlater 1\r\nlater 2\r\n", {"new"}, "new\r\n\r\nlater 1\r\nlater 2\r\n"},
      {"lf, kept as it is", "old\n\nlater\n", {"new", "more"}, "new\r\nmore\r\n\nlater\n"},
      {"bare cr", "old\r\rlater", {"new"}, "new\r\n\rlater"},
      {"several empty lines", "old\r\n\r\n\r\nlater\r\n", {"new"}, "new\r\n\r\n\r\nlater\r\n"},
      {"an empty list keeps it too", "old\r\n\r\nlater\r\n", {}, "\r\nlater\r\n"},
      {"empty first line", "\r\nlater\r\n", {"new"}, "new\r\n\r\nlater\r\n"},
      {"no empty line", "old\r\nolder\r\n", {"new"}, "new\r\n"},
      {"an empty line at the very end", "old\r\n\r\n", {"new"}, "new\r\n\r\n"},
      // Written in the form asked for (here none: Windows-1252), the part after the list too; a
      // save asks for the file's own form (test_text_forms).
      {"byte-order mark", "\xEF\xBB\xBF" "old\r\n\r\nlat\xC3\xA9r\r\n", {"new"}, "new\r\n\r\nlat\xE9r\r\n"},
      {"empty file", "", {"new"}, "new\r\n"},
      {"UTF-16", std::string("\xFF\xFEo\0l\0d\0\r\0\n\0\r\0\n\0\xAC\x20 \0l\0a\0t\0\xE8\0r\0\r\0\n\0", 34), {"new"},
       "new\r\n\r\n\x80 lat\xE8r\r\n"},
  };
  // The text after the first empty line is copied with its own line ends, so LF or a bare CR stays
  // as it was, and the empty line itself starts the tail, which is why an empty list writes
  // "\r\nlater\r\n". With no encoding asked for, the tail is re-encoded like the list: the mark
  // goes and text from a UTF-8 or UTF-16 file is written as single bytes. With no empty line there
  // is no tail.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const fs::path file = dir.file("events.dat", row.before);
    ASSERT_TRUE(writeTextLines(file, row.lines, AfterEmptyLine::Keep));
    EXPECT_EQ(readBytes(file), row.after);
    // The list reads back as written, and the lines after it stay unread.
    const FileResult<TextLines> read = readTextLines(file, 10, "too many");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->lines, row.lines);
  }
}

TEST(WriteTextLines, DropsWhatFollowsTheFirstEmptyLineOtherwise) {
  ScratchDirectory dir;
  const fs::path file = dir.file("events.dat", "old\r\n\r\nlater\r\n");
  // Drop writes only the new list, so the tail after the empty line is gone.
  ASSERT_TRUE(writeTextLines(file, {"new"}, AfterEmptyLine::Drop));
  EXPECT_EQ(readBytes(file), "new\r\n");
}

// A save over the file in use gives the stamp it expects the file to hold: one that no longer
// matches writes nothing and says what the file holds now, so that a save the user allows
// after being asked writes over exactly that.
TEST(WriteTextLines, WritesOverOnlyTheContentsItExpects) {
  ScratchDirectory dir;
  const fs::path file = dir.file("events.dat", "read\r\n\r\nafter\r\n");
  const FileStamp read = stampOf(readBytes(file));
  const std::string changed = "changed by another program\r\n";
  // The stamp of what was read stands for the caller's view; the file is then changed behind it.
  testing::writeBytes(file, changed);

  // The given stamp no longer matches the file, so nothing is written, the reason names the change
  // and failure().stampFound holds the stamp of the current bytes.
  const FileResult<FileStamp> refused = writeTextLines(file, {"mine"}, AfterEmptyLine::Keep, read);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.reason(), "changed by another program");
  EXPECT_EQ(refused.failure().stampFound, stampOf(changed));
  EXPECT_EQ(readBytes(file), changed) << "nothing written";
  EXPECT_EQ(dir.entryCount(), 1u);

  // Passing the found stamp lets the confirmed save through; the changed file had no empty line,
  // so only the new list is written.
  const FileResult<FileStamp> written = writeTextLines(file, {"mine"}, AfterEmptyLine::Keep, stampOf(changed));
  ASSERT_TRUE(written) << written.reason();
  EXPECT_EQ(readBytes(file), "mine\r\n");
  // Each successful write returns the stamp of what it wrote, which is what the next save must
  // present.
  const FileResult<FileStamp> again = writeTextLines(file, {"again"}, AfterEmptyLine::Keep, *written);
  ASSERT_TRUE(again) << again.reason();
  EXPECT_EQ(readBytes(file), "again\r\n");
}

// Two users of one group, numbers no account needs: the file's owner and another member.
constexpr uid_t kOwner = 4242, kOtherMember = 4243;
constexpr gid_t kSharedGroup = 4300, kOwnersGroup = 4242, kOtherMembersGroup = 4243;

// Owner, group, mode bits and inode of a file, taken together to compare a file before and after a
// save.
struct OwnedFile {
  uid_t user;
  gid_t group;
  mode_t mode;
  ino_t inode;
};

OwnedFile ownedFileOf(const fs::path& file) {
  const struct stat info = statusOf(file);
  return {info.st_uid, info.st_gid, info.st_mode & 07777, info.st_ino};
}

// Saves as the other member of the shared group, and says how it went.
std::string saveAsTheOtherMember(const fs::path& file, const std::function<bool()>& becomeThem = [] {
  return becomeUser(kOtherMember, kOtherMembersGroup, {kSharedGroup});
}) {
  // The default becomes the other member with the shared group as a supplementary group; callers
  // may pass another way to become them. A child that did not finish gives a fixed text instead of
  // its output.
  const ChildOutcome child = inChild([&] {
    if (!becomeThem()) return std::string("could not become the other member");
    const FileResult<FileStamp> written = writeTextLines(file, {"new"}, AfterEmptyLine::Keep);
    return written ? std::string("saved") : written.reason();
  });
  return child.finished() ? child.output : "the child did not finish";
}

// A shared folder (0775) of a shared group: a save by a member who does not own the file cannot
// give a new file the owner's name, so it writes the file itself, which stays the owner's, and
// the owner can save it again.
TEST(WriteTextLines, ASaveByAnotherMemberOfTheGroupKeepsTheOwner) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to make a file and a folder of other users";
  ScratchDirectory dir;
  // The scratch folder is opened to 0755 so the other users can reach the shared folder inside it.
  fs::permissions(dir.path(), fs::perms(0755));
  fs::create_directory(dir / "shared");
  const fs::path file = dir.file("shared/events.dat", "old\r\n\r\nafter\r\n");
  ASSERT_EQ(::chown((dir / "shared").c_str(), kOwner, kSharedGroup), 0);
  ASSERT_EQ(::chown(file.c_str(), kOwner, kSharedGroup), 0);
  fs::permissions(dir / "shared", fs::perms(0775));
  fs::permissions(file, fs::perms(0664));
  const ino_t inode = inodeOf(file);

  // The other member may write the file through the group's 0664 bits but cannot give a new file
  // to kOwner, so the save goes in place: same inode, owner, group and mode, and the tail kept.
  EXPECT_EQ(saveAsTheOtherMember(file), "saved");
  EXPECT_EQ(readBytes(file), "new\r\n\r\nafter\r\n");
  const OwnedFile after = ownedFileOf(file);
  EXPECT_EQ(after.user, kOwner);
  EXPECT_EQ(after.group, kSharedGroup);
  EXPECT_EQ(after.mode, 0664u);
  EXPECT_EQ(after.inode, inode) << "written in place";
  EXPECT_EQ(fs::directory_iterator(dir / "shared")->path().filename(), "events.dat");

  // The owner's own save afterwards must still work and keep the tail.
  const ChildOutcome owner = inChild([&] {
    if (!becomeUser(kOwner, kOwnersGroup, {kSharedGroup})) return std::string("could not become the owner");
    const FileResult<FileStamp> written = writeTextLines(file, {"owner's"}, AfterEmptyLine::Keep);
    return written ? std::string("saved") : written.reason();
  });
  EXPECT_EQ(owner.output, "saved") << "the owner's own next save";
  EXPECT_EQ(readBytes(file), "owner's\r\n\r\nafter\r\n");
}

// A folder everyone may write, with the sticky bit (1777, as /tmp): only a file's owner may
// replace it, but anyone may write a file that is open to them.
TEST(WriteTextLines, ASaveInAStickyFolderOfAnotherUsersFileWritesInPlace) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to make a file of another user in a sticky folder";
  ScratchDirectory dir;
  fs::permissions(dir.path(), fs::perms(0755));
  fs::create_directory(dir / "sticky");
  // 01777: anyone may write the folder, but the sticky bit lets only a file's owner, or a process
  // that may override it, rename over the file.
  fs::permissions(dir / "sticky", fs::perms(01777));
  const fs::path file = dir.file("sticky/events.dat", "old\r\n");
  ASSERT_EQ(::chown(file.c_str(), kOwner, kOwnersGroup), 0);
  fs::permissions(file, fs::perms(0666));
  const ino_t inode = inodeOf(file);

  const struct {
    const char* name;
    std::function<bool()> becomeThem;
  } savers[] = {
      {"another user", [] { return becomeUser(kOtherMember, kOtherMembersGroup); }},
      // One who may give files away (CAP_CHOWN) but not override the sticky bit (CAP_FOWNER):
      // the new file takes the owner's name, and then the folder refuses the rename.
      {"another user who may give files away", [] {
         // PR_SET_KEEPCAPS keeps the permitted capabilities across the change of user; capset then
         // leaves CAP_CHOWN as the only effective and permitted capability.
         if (::prctl(PR_SET_KEEPCAPS, 1) != 0 || !becomeUser(kOtherMember, kOtherMembersGroup)) return false;
         __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
         __user_cap_data_struct data[2]{};
         data[0].effective = data[0].permitted = 1u << CAP_CHOWN;
         return ::syscall(SYS_capset, &header, data) == 0;
       }},
  };
  for (const auto& saver : savers) {
    SCOPED_TRACE(saver.name);
    // Puts the old contents back before each saver, since the one before wrote the new line.
    testing::writeBytes(file, "old\r\n");
    EXPECT_EQ(saveAsTheOtherMember(file, saver.becomeThem), "saved");
    EXPECT_EQ(readBytes(file), "new\r\n");
    const OwnedFile after = ownedFileOf(file);
    EXPECT_EQ(after.user, kOwner);
    EXPECT_EQ(after.group, kOwnersGroup);
    EXPECT_EQ(after.inode, inode);
    EXPECT_EQ(fs::directory_iterator(dir / "sticky")->path().filename(), "events.dat");
  }
}

// What a command prints, or nothing when it fails.
std::optional<std::string> outputOf(const std::string& command) {
  // Errors from the command are discarded; a failed popen or a non-zero exit status both give
  // nullopt, so a missing tool and a failing one are treated alike.
  FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
  if (!pipe) return std::nullopt;
  std::string output;
  char buffer[512];
  while (const std::size_t count = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, count);
  return ::pclose(pipe) == 0 ? std::optional(output) : std::nullopt;
}

// Single quotes keep spaces in the scratch path together when the shell splits the command.
std::string quoted(const fs::path& file) { return "'" + file.string() + "'"; }

// The owner's save of a file that gives carol (a user number) the right to write it, and that
// carries an attribute of its own: the new file keeps both, and so its mode (the ACL's mask).
TEST(WriteTextLines, KeepsTheAccessListAndTheExtendedAttributes) {
  ScratchDirectory dir;
  const fs::path file = dir.file("events.dat", "old\r\n\r\nnotes\r\n");
  fs::permissions(file, fs::perms(0640));
  // A failed setup step skips the test, since not every file system takes ACLs or user attributes.
  if (!outputOf("setfacl -m u:4321:rw " + quoted(file)))
    GTEST_SKIP() << "setfacl failed: no ACLs on " << dir.path() << "'s file system (or no setfacl, package acl)";
  if (!outputOf("setfattr -n user.origin -v 'typed by hand' " + quoted(file)))
    GTEST_SKIP() << "setfattr failed: no user.* attributes here (or no setfattr, package attr)";
  // The tree goes to the unprivileged user only after the ACL and attribute are set; the ACL is
  // then read back to compare after the save.
  handToUnprivilegedUser(dir.path());
  const std::optional<std::string> acl = outputOf("getfacl -n " + quoted(file));
  ASSERT_TRUE(acl);
  ASSERT_NE(acl->find("user:4321:rw-"), std::string::npos) << *acl;
  const OwnedFile before = ownedFileOf(file);

  const ChildOutcome child = inChild([&] {
    if (!becomeUnprivileged()) return std::string("could not give up root");
    const FileResult<FileStamp> written = writeTextLines(file, {"new"}, AfterEmptyLine::Keep);
    return written ? std::string("saved") : written.reason();
  });
  ASSERT_TRUE(child.finished());
  EXPECT_EQ(child.output, "saved");
  EXPECT_EQ(readBytes(file), "new\r\n\r\nnotes\r\n");
  EXPECT_EQ(outputOf("getfacl -n " + quoted(file)), acl) << "the same ACL";
  EXPECT_EQ(outputOf("getfattr --only-values -n user.origin " + quoted(file)), "typed by hand");
  const OwnedFile after = ownedFileOf(file);
  EXPECT_EQ(after.mode, before.mode) << "-rw-rw---- with the ACL: the group has no more rights than before";
  EXPECT_EQ(after.user, before.user);
  // A new inode with the same ACL and attribute shows the replacement was given them, not that the
  // save went in place.
  EXPECT_NE(after.inode, before.inode) << "replaced by a new file, which was given them";
  EXPECT_EQ(dir.entryCount(), 1u);
}

// An attribute the owner may not give a new file (a file capability, which only a process
// holding CAP_SETFCAP may set; the nearest to a security label a user may not give, on a
// system without SELinux): the save goes in place, the file stays the same file, and its other
// attributes stay with it. (Any write removes a capability, as the kernel's rule: it only
// makes the copy fail here.)
TEST(WriteTextLines, WritesInPlaceWhenTheNewFileCannotBeGivenAnAttribute) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a file a capability";
  ScratchDirectory dir;
  const fs::path file = dir.file("events.dat", "old\r\n");
  handToUnprivilegedUser(dir.path());  // before the capability: a change of owner removes it
  if (::setxattr(file.c_str(), "user.origin", "typed by hand", 13, 0) != 0)
    GTEST_SKIP() << "no user.* attributes on " << dir.path() << "'s file system";
  // A revision 2 capability record with one permitted bit; XATTR_CAPS_SZ_2 is its size.
  vfs_cap_data capability{};
  capability.magic_etc = VFS_CAP_REVISION_2;
  capability.data[0].permitted = 1u << CAP_NET_RAW;
  if (::setxattr(file.c_str(), "security.capability", &capability, XATTR_CAPS_SZ_2, 0) != 0)
    GTEST_SKIP() << "no file capabilities on " << dir.path() << "'s file system";
  const ino_t inode = inodeOf(file);

  const ChildOutcome child = inChild([&] {
    if (!becomeUnprivileged()) return std::string("could not give up root");
    const FileResult<FileStamp> written = writeTextLines(file, {"new"});
    return written ? std::string("saved") : written.reason();
  });
  ASSERT_TRUE(child.finished());
  EXPECT_EQ(child.output, "saved");
  EXPECT_EQ(readBytes(file), "new\r\n");
  // The same inode shows the save fell back to writing in place, and the user attribute stays with
  // the file.
  EXPECT_EQ(inodeOf(file), inode) << "written in place";
  EXPECT_EQ(outputOf("getfattr --only-values -n user.origin " + quoted(file)), "typed by hand");
  EXPECT_EQ(dir.entryCount(), 1u);
}

// A new file, as Save As makes one: the lines with CR LF, the permissions any new file gets.
TEST(CreateTextFile, MakesANewFileWithTheLinesAndThePermissionsTheUmaskGives) {
  ScratchDirectory dir;
  // The umask is set just for the call and restored before any assertion, so a failing check
  // cannot leave it changed; 0666 & ~027 gives the 0640 expected. The empty string in the middle
  // is written as an empty line even though a read would stop there.
  const mode_t old = ::umask(027);
  const FileResult<FileStamp> created = createTextFile(dir / "family.dat", {"one", "", "three"}, ExistingFile::Keep);
  ::umask(old);
  ASSERT_TRUE(created) << created.reason();
  EXPECT_EQ(readBytes(dir / "family.dat"), "one\r\n\r\nthree\r\n");
  EXPECT_EQ(*created, stampOf("one\r\n\r\nthree\r\n"));
  EXPECT_EQ(statusOf(dir / "family.dat").st_mode & 07777, 0640u);
  EXPECT_EQ(dir.entryCount(), 1u);
}

TEST(CreateTextFile, KeepsAFileThatIsThereOrReplacesItWhenAsked) {
  const struct {
    ExistingFile existing;
    std::string bytes;   // what the file holds afterwards
    std::string reason;  // empty: written
  } rows[] = {
      {ExistingFile::Keep, "old\r\n", "File exists"},
      {ExistingFile::Replace, "new\r\n", ""},
  };
  // Keep fails with the errno text of an existing file and leaves it alone; Replace writes over
  // it, and either way the file keeps its 0600 rather than the umask's bits.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.existing == ExistingFile::Keep ? "keep" : "replace");
    // A fresh scratch directory per row, so each starts from the same old file.
    ScratchDirectory dir;
    const fs::path file = dir.file("events.dat", "old\r\n");
    fs::permissions(file, fs::perms(0600));
    const FileResult<FileStamp> written = createTextFile(file, {"new"}, row.existing);
    EXPECT_EQ(written ? std::string() : written.reason(), row.reason);
    EXPECT_EQ(readBytes(file), row.bytes);
    EXPECT_EQ(statusOf(file).st_mode & 07777, 0600u) << "a file written over keeps its permissions";
    EXPECT_EQ(dir.entryCount(), 1u);
  }
}

// As an ordinary user, since root may write anywhere: nothing is left behind, not even an
// empty file.
TEST(CreateTextFile, AFailureLeavesNoFileBehind) {
  ScratchDirectory dir;
  fs::create_directory(dir / "closed");
  handToUnprivilegedUser(dir.path());
  fs::permissions(dir / "closed", fs::perms(0500));
  const struct {
    const char* name;
    fs::path path;
    Lines lines;
    std::string reason;
  } rows[] = {
      {"folder not writable", dir / "closed" / "events.dat", {"x"}, "Permission denied"},
      {"folder missing", dir / "missing" / "events.dat", {"x"}, "No such file or directory"},
      {"more than can be read back", dir / "large.dat", Lines(2, std::string(kFileSizeLimit / 2, 'x')),
       "larger than 16 MiB"},
  };
  // Each row must fail and leave no file: a folder the user may not write (0500), a missing
  // folder, and lines too large to read back.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const ChildOutcome child = inChild([&] {
      if (!becomeUnprivileged()) return std::string("could not give up root");
      const FileResult<FileStamp> created = createTextFile(row.path, row.lines, ExistingFile::Keep);
      return created ? std::string("created") : created.reason();
    });
    ASSERT_TRUE(child.finished());
    EXPECT_EQ(child.output, row.reason);
  }
  // Reopens the closed folder so its emptiness can be checked and cleanup can remove it.
  fs::permissions(dir / "closed", fs::perms(0700));
  EXPECT_TRUE(fs::is_empty(dir / "closed"));
  EXPECT_EQ(dir.entryCount(), 1u) << "only the closed folder";
}

}  // namespace
}  // namespace dayvane
