// A save killed (SIGKILL) at many points on its way: the data file holds the old records or
// the new ones, whole, every time, and the next save clears what the killed ones left.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "core/record_table.hpp"
#include "tests/core/test_files.hpp"
#include "tests/reliability/bad_files.hpp"

using namespace dayvane;
using namespace dayvane::testing;
using Clock = std::chrono::steady_clock;

namespace {

// 1000 records of 1 kB each: a 1 MB save takes long enough to be cut at many points.
std::string dataFileOf(const std::string& event, char fill) {
  std::vector<std::string> lines;
  for (int i = 0; i < RecordTable::kSlots; ++i)
    lines.push_back(recordOf("05 Jan 1975", event + std::to_string(i), "014", "1") + std::string(1'000, fill));
  return crLfLines(lines);
}

// The child loads the new records and saves them over the data file, as Save does.
pid_t startSaving(const std::filesystem::path& source, const std::filesystem::path& target) {
  const pid_t child = ::fork();
  if (child == 0) {
    RecordTable table;
    const bool saved = table.readDataFile(source) && table.writeDataFile(target);
    ::_exit(saved ? 0 : 1);
  }
  return child;
}

int waitFor(pid_t child) {
  int status = 0;
  ::waitpid(child, &status, 0);
  return status;
}

TEST(CrashSafeSaving, aKilledSaveLeavesTheOldOrTheNewFileWhole) {
  ScratchDirectory scratch;
  const std::string oldBytes = dataFileOf("Old event ", 'o');
  const std::string newBytes = dataFileOf("New event ", 'n');
  const std::filesystem::path source = scratch.file("new.dat", newBytes);
  const std::filesystem::path target = scratch / "events.dat";

  // One whole save first, to learn how long the kills have to spread over.
  writeBytes(target, oldBytes);
  const Clock::time_point started = Clock::now();
  const pid_t whole = startSaving(source, target);
  ASSERT_GT(whole, 0);
  const int status = waitFor(whole);
  const Clock::duration saveTime = Clock::now() - started;
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_EQ(readBytes(target), newBytes);

  constexpr int kKills = 20;
  int oldSeen = 0, newSeen = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    writeBytes(target, oldBytes);
    const pid_t child = startSaving(source, target);
    ASSERT_GT(child, 0);
    std::this_thread::sleep_for(saveTime * kill / kKills);
    ::kill(child, SIGKILL);
    waitFor(child);

    const std::string bytes = readBytes(target);
    const bool isOld = bytes == oldBytes, isNew = bytes == newBytes;
    EXPECT_TRUE(isOld || isNew) << "kill " << kill << ": " << bytes.size() << " bytes of neither";
    oldSeen += isOld;
    newSeen += isNew;
  }
  std::cout << "killed " << kKills << " saves of " << std::chrono::duration<double>(saveTime).count()
            << " s: " << oldSeen << " left the old file, " << newSeen << " the new one\n";

  // A save after the killed ones leaves nothing but the data file and its source.
  RecordTable table;
  ASSERT_TRUE(table.readDataFile(source));
  ASSERT_TRUE(table.writeDataFile(target));
  EXPECT_EQ(scratch.entryCount(), 2u);
}

}  // namespace
