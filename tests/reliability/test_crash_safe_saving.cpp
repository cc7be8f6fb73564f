// A save killed (SIGKILL) at many points on its way, and saves that fail half-way:
// - through a temporary file (the usual way): the data file holds the old records or the new
//   ones, whole, every time, and the next save clears what the killed ones left;
// - in place (only when nothing can be created in the data file's folder): a failure puts the
//   old contents back byte for byte; a kill cannot be undone, and what it leaves is recorded.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "core/record_table.hpp"
#include "storage/temporary_file.hpp"
#include "tests/core/child_process.hpp"
#include "tests/core/test_files.hpp"
#include "tests/reliability/bad_files.hpp"

using namespace dayvane;
using namespace dayvane::testing;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

namespace {

// 1000 records of about 1 kB each: a 1 MB save takes long enough to be cut at many points.
std::string dataFileOf(const std::string& event, char fill, std::size_t fillLength = 1'000) {
  std::vector<std::string> lines;
  for (int i = 0; i < RecordTable::kSlots; ++i)
    lines.push_back(recordOf("05 Jan 1975", event + std::to_string(i), "014", "1") + std::string(fillLength, fill));
  return crLfLines(lines);
}

std::size_t numberFromEnvironment(const char* name, std::size_t otherwise) {
  const char* value = std::getenv(name);
  return value ? std::strtoul(value, nullptr, 10) : otherwise;
}

enum class Way { ThroughATemporaryFile, InPlace };

// A data file, and the new records to save over it, laid out for one way of saving: in place,
// the data file sits in a folder closed to writing, and the saves run as an ordinary user.
class SaveSetting {
 public:
  SaveSetting(Way way, const std::string& oldBytes, const std::string& newBytes) : way_(way) {
    source_ = scratch_.file("new.dat", newBytes);
    fs::create_directory(scratch_ / "events");
    target_ = scratch_.file("events/events.dat", oldBytes);
    if (way == Way::InPlace) {
      handToUnprivilegedUser(scratch_.path());
      fs::permissions(scratch_ / "events", fs::perms(0500));
    }
  }
  ~SaveSetting() { fs::permissions(scratch_ / "events", fs::perms(0700)); }

  const fs::path& target() const { return target_; }
  std::size_t entriesBesideTarget() const {
    const fs::directory_iterator entries(scratch_ / "events");
    return static_cast<std::size_t>(std::distance(begin(entries), end(entries)));
  }

  // In a child: the steps of a save as the program runs them (load the new records, save
  // them into the data file), after `prepare` (a limit, say). Gives "saved" or the reason.
  std::string save(const std::function<void()>& prepare = [] {}) const {
    if (way_ == Way::InPlace && !becomeUnprivileged()) return "could not give up root";
    if (way_ == Way::InPlace && TemporaryFile::createBeside(target_).created()) return "the folder is open";
    prepare();
    RecordTable table;
    if (const FileResult<FileStamp> read = table.loadDataFile(source_); !read) return "load: " + read.reason();
    const FileResult<FileStamp> saved = table.saveDataFile(target_, SaveInto::FileInUse);
    return saved ? "saved" : saved.reason();
  }

  pid_t startSaving() const {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(save() == "saved" ? 0 : 1);
    return child;
  }

 private:
  Way way_;
  ScratchDirectory scratch_;
  fs::path source_;
  fs::path target_;
};

int waitFor(pid_t child) {
  int status = 0;
  ::waitpid(child, &status, 0);
  return status;
}

// Kills `kills` saves at points spread over the time one whole save takes, and hands each
// file found afterwards to `found`.
Clock::duration killSavesOnTheirWay(const SaveSetting& setting, const std::string& oldBytes, const std::string& newBytes,
                                    int kills, const std::function<void(int, const std::string&)>& found) {
  // One whole save first, to learn how long the kills have to spread over.
  const Clock::time_point started = Clock::now();
  const pid_t whole = setting.startSaving();
  const int status = waitFor(whole);
  const Clock::duration saveTime = Clock::now() - started;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(readBytes(setting.target()), newBytes);

  for (int kill = 0; kill < kills; ++kill) {
    writeBytes(setting.target(), oldBytes);
    const pid_t child = setting.startSaving();
    std::this_thread::sleep_for(saveTime * kill / kills);
    ::kill(child, SIGKILL);
    waitFor(child);
    found(kill, readBytes(setting.target()));
  }
  return saveTime;
}

TEST(CrashSafeSaving, aKilledSaveLeavesTheOldOrTheNewFileWhole) {
  const std::string oldBytes = dataFileOf("Old event ", 'o');
  const std::string newBytes = dataFileOf("New event ", 'n');
  const SaveSetting setting(Way::ThroughATemporaryFile, oldBytes, newBytes);

  constexpr int kKills = 20;
  int oldSeen = 0, newSeen = 0;
  const Clock::duration saveTime =
      killSavesOnTheirWay(setting, oldBytes, newBytes, kKills, [&](int kill, const std::string& bytes) {
        const bool isOld = bytes == oldBytes, isNew = bytes == newBytes;
        EXPECT_TRUE(isOld || isNew) << "kill " << kill << ": " << bytes.size() << " bytes of neither";
        oldSeen += isOld;
        newSeen += isNew;
      });
  std::cout << "killed " << kKills << " saves of " << std::chrono::duration<double>(saveTime).count()
            << " s: " << oldSeen << " left the old file, " << newSeen << " the new one\n";

  // A save after the killed ones leaves nothing but the data file.
  writeBytes(setting.target(), oldBytes);
  EXPECT_EQ(setting.save(), "saved");
  EXPECT_EQ(setting.entriesBesideTarget(), 1u);
}

// In place, a kill lands between the first new byte and the last: the file may hold the
// beginning of the new records and the end of the old ones. Never anything else: no empty
// file, no bytes from nowhere.
TEST(CrashSafeSaving, aKilledSaveInPlaceLeavesOldAndNewBytesOnly) {
  // By hand, larger files and more kills, for the figure in docs/reliability.md:
  // DAYVANE_IN_PLACE_KILLS=200 DAYVANE_IN_PLACE_RECORD_BYTES=8000 test_crash_safe_saving
  const std::size_t recordBytes = numberFromEnvironment("DAYVANE_IN_PLACE_RECORD_BYTES", 1'000);
  const std::string oldBytes = dataFileOf("Old event ", 'o', recordBytes);
  const std::string newBytes = dataFileOf("New event ", 'n', recordBytes * 9 / 10);  // shorter: the save cuts it
  const SaveSetting setting(Way::InPlace, oldBytes, newBytes);

  // Writing a megabyte takes a millisecond or two of a save's 50 or so (the flush after it
  // takes longest, and a kill waits for it): more kills, to land some in the writing.
  const int kills = static_cast<int>(numberFromEnvironment("DAYVANE_IN_PLACE_KILLS", 60));
  int oldSeen = 0, newSeen = 0, mixedSeen = 0;
  const Clock::duration saveTime =
      killSavesOnTheirWay(setting, oldBytes, newBytes, kills, [&](int kill, const std::string& bytes) {
        if (bytes == oldBytes) return void(++oldSeen);
        if (bytes == newBytes) return void(++newSeen);
        ++mixedSeen;
        ASSERT_EQ(bytes.size(), oldBytes.size()) << "kill " << kill << ": only a whole save cuts the file";
        for (std::size_t i = 0; i < bytes.size(); ++i) {
          const bool newByte = i < newBytes.size() && bytes[i] == newBytes[i];
          ASSERT_TRUE(newByte || bytes[i] == oldBytes[i]) << "kill " << kill << ": byte " << i;
        }
      });
  std::cout << "killed " << kills << " saves in place of " << std::chrono::duration<double>(saveTime).count()
            << " s: " << oldSeen << " left the old file, " << newSeen << " the new one, " << mixedSeen
            << " the new beginning and the old end\n";
  EXPECT_EQ(setting.entriesBesideTarget(), 1u);
}

// A file-size limit below the new file's size (ulimit -f), with SIGXFSZ ignored as the
// program ignores it: the save fails with "File too large" and the old file stays whole.
TEST(CrashSafeSaving, aSaveOverTheFileSizeLimitFailsAndLeavesTheOldFile) {
  const struct {
    const char* name;
    Way way;
    std::string oldBytes;
  } rows[] = {
      {"temporary file, small old file", Way::ThroughATemporaryFile, dataFileOf("Old event ", 'o', 0).substr(0, 5'000)},
      {"temporary file, large old file", Way::ThroughATemporaryFile, dataFileOf("Old event ", 'o')},
      {"in place, small old file", Way::InPlace, dataFileOf("Old event ", 'o', 0).substr(0, 5'000)},
      {"in place, large old file", Way::InPlace, dataFileOf("Old event ", 'o')},
  };
  const std::string newBytes = dataFileOf("New event ", 'n');
  constexpr rlim_t kLimit = 64 * 1024;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const SaveSetting setting(row.way, row.oldBytes, newBytes);
    const ChildOutcome child = inChild([&] {
      return setting.save([] {
        ::signal(SIGXFSZ, SIG_IGN);
        const struct rlimit limit {kLimit, kLimit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
      });
    });
    ASSERT_TRUE(child.finished()) << "status " << child.status;
    EXPECT_EQ(child.output, "File too large");
    EXPECT_TRUE(readBytes(setting.target()) == row.oldBytes) << "the old file, byte for byte";
    EXPECT_EQ(setting.entriesBesideTarget(), 1u);
  }
}

}  // namespace
