// A lock on the data file held by another program (`flock events.dat sleep 600`, which anyone
// who may read the file can run): a save waits for it a bounded time, then fails, says who
// holds it where the system can tell, and writes nothing; once the lock is free it saves.
#include "storage/save_lock.hpp"

#include <gtest/gtest.h>
#include <sys/sysmacros.h>

#include "storage/lock_holder.hpp"
#include "storage/text_file.hpp"
#include "tests/core/lock_holder_process.hpp"
#include "tests/core/test_files.hpp"

namespace dayvane {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::LockHoldingProcess;
using testing::readBytes;
using testing::ScratchDirectory;

FileResult<FileStamp> save(const fs::path& file, const LockWait& wait) {
  return writeTextLines(file, {"new"}, AfterEmptyLine::Keep, std::nullopt, wait);
}

TEST(SaveLock, ASaveGivesUpOnALockAnotherProgramHoldsNamesItAndSavesOnceItIsFree) {
  ScratchDirectory dir;
  const fs::path file = dir.file("events.dat", "old\r\n\r\nnotes\r\n");
  LockHoldingProcess holder(file);

  const auto started = std::chrono::steady_clock::now();
  const FileResult<FileStamp> refused = save(file, LockWait{300ms, {}});
  const auto waited = std::chrono::steady_clock::now() - started;
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.reason(), "flock (pid " + std::to_string(holder.pid()) + ") is using events.dat");
  EXPECT_GE(waited, 300ms) << "it slept its pauses";
  EXPECT_LT(waited, 10s) << "it never waits for ever";
  EXPECT_EQ(readBytes(file), "old\r\n\r\nnotes\r\n") << "nothing written";
  EXPECT_EQ(dir.entryCount(), 1u);

  holder.release();
  const FileResult<FileStamp> saved = save(file, LockWait{300ms, {}});
  ASSERT_TRUE(saved) << saved.reason();
  EXPECT_EQ(readBytes(file), "new\r\n\r\nnotes\r\n");
}

// The wait is as long as its pauses: the windows pass one that runs their event loop, and
// one that gives up when the program is ending.
TEST(SaveLock, TheWaitIsThePausesBetweenTriesUpToTheBound) {
  ScratchDirectory dir;
  const fs::path file = dir.file("events.dat", "old\r\n");
  int pauses = 0;
  std::chrono::milliseconds paused{0};
  const LockWait counted{LockWait::kBound, [&](std::chrono::milliseconds moment) {
                           ++pauses;
                           paused += moment;
                           return true;
                         }};
  EXPECT_TRUE(save(file, counted));
  EXPECT_EQ(pauses, 0) << "a free lock is taken at once";

  LockHoldingProcess holder(file);
  EXPECT_FALSE(save(file, counted));
  EXPECT_EQ(paused, LockWait::kBound);
  EXPECT_EQ(pauses, LockWait::kBound / LockWait::kStep);

  pauses = 0;
  const LockWait ending{LockWait::kBound, [&](std::chrono::milliseconds) { return ++pauses, false; }};
  const FileResult<FileStamp> refused = save(file, ending);
  ASSERT_FALSE(refused);
  EXPECT_EQ(pauses, 1) << "a pause that gives up ends the wait";
  EXPECT_EQ(refused.reason(), "flock (pid " + std::to_string(holder.pid()) + ") is using events.dat");
  EXPECT_EQ(readBytes(file), "new\r\n");
}

// The process /proc/locks names took the lock and has ended, its descriptor (and the lock)
// living on in a child: the number no longer tells who holds it, so none is named.
TEST(SaveLock, AHolderThatCannotBeToldForSureIsAnotherProgram) {
  ScratchDirectory dir;
  const fs::path file = dir.file("events.dat", "old\r\n");
  int gate[2];
  ASSERT_EQ(::pipe(gate), 0);
  const pid_t locker = ::fork();
  ASSERT_GE(locker, 0);
  if (locker == 0) {
    ::close(gate[1]);
    const int fd = ::open(file.c_str(), O_RDONLY);
    if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ::_exit(2);
    if (::fork() == 0) {
      char byte;
      [[maybe_unused]] const ssize_t ignored = ::read(gate[0], &byte, 1);  // until the test closes it
      ::_exit(0);
    }
    ::_exit(0);
  }
  ::close(gate[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(locker, &status, 0), locker);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_TRUE(LockHoldingProcess::held(file));

  const FileResult<FileStamp> refused = save(file, LockWait{100ms, {}});
  ::close(gate[1]);  // the holder ends
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.reason(), "another program is using events.dat");
  EXPECT_EQ(readBytes(file), "old\r\n");
}

TEST(FlockHoldersIn, TakesTheHoldersOfWholeFileLocksOnThatFileOnly) {
  const dev_t device = makedev(0xfe, 0x01);
  const std::string locks =
      "1: FLOCK  ADVISORY  WRITE 1234 fe:01:5678 0 EOF\n"
      "1: -> FLOCK  ADVISORY  WRITE 999 fe:01:5678 0 EOF\n"  // waiting, not holding
      "2: POSIX  ADVISORY  WRITE 2345 fe:01:5678 0 EOF\n"    // a range lock of fcntl
      "3: FLOCK  ADVISORY  READ 3456 fe:01:5679 0 EOF\n"     // another file
      "4: FLOCK  ADVISORY  READ 4567 fe:02:5678 0 EOF\n"     // another device
      "5: FLOCK  ADVISORY  READ -1 fe:01:5678 0 EOF\n"       // a process we cannot see
      "6: FLOCK  ADVISORY  READ 5678 fe:01:5678 0 EOF\n"
      "7: FLOCK garbled\n"
      "8: FLOCK  ADVISORY  READ 42 fe:01:56x8 0 EOF";
  EXPECT_EQ(flockHoldersIn(locks, device, 5678), (std::vector<pid_t>{1234, 5678}));
  EXPECT_EQ(flockHoldersIn("", device, 5678), std::vector<pid_t>{});
  EXPECT_EQ(flockHoldersIn("1: FLOCK  ADVISORY  WRITE 77 103:1a:12 0 EOF", makedev(0x103, 0x1a), 12),
            std::vector<pid_t>{77});
}

}  // namespace
}  // namespace dayvane
