// Two copies of the program saving one data file at the same time (the login autostart and
// one started from the menu): every save reports success, neither removes the other's
// temporary file, and the file always holds one whole version.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <iostream>

#include "core/file_bytes.hpp"
#include "core/record_table.hpp"
#include "core/temporary_file.hpp"
#include "tests/core/child_process.hpp"
#include "tests/core/test_files.hpp"
#include "tests/reliability/bad_files.hpp"

using namespace dayvane;
using namespace dayvane::testing;
namespace fs = std::filesystem;

namespace {

constexpr int kSavesEach = 50;
const std::string kNotes = "\r\nnotes typed after a blank line\r\n";

std::vector<std::string> recordsOf(const std::string& event) {
  std::vector<std::string> lines;
  for (int i = 0; i < 200; ++i) lines.push_back(recordOf("05 Jan 1975", event + std::to_string(i), "014", "1"));
  return lines;
}

RecordTable tableOf(const std::vector<std::string>& lines) {
  RecordTable table;
  for (std::size_t i = 0; i < lines.size(); ++i) table.setSlot(static_cast<int>(i), lines[i]);
  return table;
}

// A child that saves `kSavesEach` times with `saveOnce`, and ends with status 0 when every
// save succeeded.
pid_t startCopy(const std::function<bool()>& saveOnce, bool unprivileged) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (unprivileged && !becomeUnprivileged()) ::_exit(2);
    int failed = 0;
    for (int i = 0; i < kSavesEach; ++i) failed += saveOnce() ? 0 : 1;
    ::_exit(failed == 0 ? 0 : 1);
  }
  return child;
}

bool finishedWell(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }

// Reads the file again and again while both copies save; every read must be one of `whole`.
void watchUntilBothEnd(const fs::path& file, pid_t first, pid_t second, const std::vector<std::string>& whole) {
  int firstStatus = -1, secondStatus = -1, reads = 0, wrong = 0;
  while (firstStatus == -1 || secondStatus == -1) {
    const FileResult<std::string> bytes = readFileBytes(file);
    ++reads;
    if (!bytes || std::find(whole.begin(), whole.end(), *bytes) == whole.end()) ++wrong;
    int status = 0;
    if (firstStatus == -1 && ::waitpid(first, &status, WNOHANG) == first) firstStatus = status;
    if (secondStatus == -1 && ::waitpid(second, &status, WNOHANG) == second) secondStatus = status;
  }
  std::cout << reads << " reads during " << 2 * kSavesEach << " saves\n";
  EXPECT_EQ(wrong, 0) << "reads that found no whole version";
  EXPECT_TRUE(finishedWell(firstStatus)) << "first copy: every save succeeds";
  EXPECT_TRUE(finishedWell(secondStatus)) << "second copy: every save succeeds";
}

TEST(ConcurrentSaves, twoCopiesSavingOneFileEachSucceedAndLeaveOneWholeVersion) {
  ScratchDirectory scratch;
  const std::vector<std::string> a = recordsOf("Copy A event "), b = recordsOf("Copy B event ");
  const std::string initial = crLfLines(recordsOf("First event ")) + kNotes;
  const fs::path file = scratch.file("events.dat", initial);

  const RecordTable tableA = tableOf(a), tableB = tableOf(b);
  const pid_t first = startCopy([&] { return tableA.saveDataFile(file, SaveInto::FileInUse).ok(); }, false);
  const pid_t second = startCopy([&] { return tableB.saveDataFile(file, SaveInto::FileInUse).ok(); }, false);
  watchUntilBothEnd(file, first, second, {initial, crLfLines(a) + kNotes, crLfLines(b) + kNotes});
  EXPECT_EQ(scratch.entryCount(), 1u) << "no temporary file left";
}

// Where the file system has no unnamed files, each save's temporary file has a name from the
// start, and each save's clean-up runs while the other copy writes its own.
TEST(ConcurrentSaves, aCleanUpNeverTakesTheOtherCopysNamedFile) {
  ScratchDirectory scratch;
  const fs::path file = scratch.file("events.dat", "first\r\n");
  const auto saveNamed = [&](const std::string& contents) {
    TemporaryFile temporary = TemporaryFile::createBeside(file, TemporaryFile::Kind::Named);
    if (!temporary.created()) return false;
    const bool written = ::write(temporary.fd(), contents.data(), contents.size()) ==
                         static_cast<ssize_t>(contents.size());
    removeAbandonedTemporaries(file);
    return written && temporary.replace(file) == 0;
  };
  const std::string a = crLfLines(recordsOf("Copy A event ")), b = crLfLines(recordsOf("Copy B event "));
  const pid_t first = startCopy([&] { return saveNamed(a); }, false);
  const pid_t second = startCopy([&] { return saveNamed(b); }, false);
  watchUntilBothEnd(file, first, second, {"first\r\n", a, b});
  EXPECT_EQ(scratch.entryCount(), 1u);
}

// In place (a folder closed to writing) the two copies take turns, so the file ends as one of
// them wrote it. A read in the middle of an in-place save may see it half-written; that is
// the in-place way's known limit.
TEST(ConcurrentSaves, twoCopiesSavingInPlaceTakeTurns) {
  ScratchDirectory scratch;
  fs::create_directory(scratch / "closed");
  const std::vector<std::string> a = recordsOf("Copy A event "), b = recordsOf("Copy B event ");
  const fs::path file = scratch.file("closed/events.dat", crLfLines(recordsOf("First event ")) + kNotes);
  handToUnprivilegedUser(scratch.path());
  fs::permissions(scratch / "closed", fs::perms(0500));

  const RecordTable tableA = tableOf(a), tableB = tableOf(b);
  const pid_t first = startCopy([&] { return tableA.saveDataFile(file, SaveInto::FileInUse).ok(); }, true);
  const pid_t second = startCopy([&] { return tableB.saveDataFile(file, SaveInto::FileInUse).ok(); }, true);
  int firstStatus = 0, secondStatus = 0;
  ::waitpid(first, &firstStatus, 0);
  ::waitpid(second, &secondStatus, 0);
  fs::permissions(scratch / "closed", fs::perms(0700));
  EXPECT_TRUE(finishedWell(firstStatus));
  EXPECT_TRUE(finishedWell(secondStatus));
  const std::string bytes = readBytes(file);
  EXPECT_TRUE(bytes == crLfLines(a) + kNotes || bytes == crLfLines(b) + kNotes);
  EXPECT_EQ(fs::directory_iterator(scratch / "closed")->path().filename(), "events.dat");
}

}  // namespace
