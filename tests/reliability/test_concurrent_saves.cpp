// Two copies of the program saving one data file at the same time (the login autostart and
// one started from the menu): a save over the file in use compares it with what its copy last
// read or wrote, and that comparison and the write are one step, so of two different changes
// saved at the same moment one is saved and the other is told that the file has changed; never
// are both saved. Neither copy removes the other's temporary file, and the file always holds
// one whole version.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <set>
#include <sstream>

#include "storage/file_bytes.hpp"
#include "core/record_table.hpp"
#include "storage/temporary_file.hpp"
#include "tests/core/child_process.hpp"
#include "tests/core/test_files.hpp"
#include "tests/reliability/bad_files.hpp"

using namespace dayvane;
using namespace dayvane::testing;
namespace fs = std::filesystem;

namespace {

constexpr int kSavesEach = 50;
// Two copies take turns with the lock for a few milliseconds each; on a machine busy enough to
// make one save outlast the program's bound of 2 s, the other would give up, which is not what
// these tests are about.
const LockWait kPatient{std::chrono::seconds(60), {}};
const std::string kNotes = "\r\nnotes typed after a blank line\r\n";

std::vector<std::string> recordsOf(const std::string& event, int count = 200) {
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) lines.push_back(recordOf("05 Jan 1975", event + std::to_string(i), "014", "1"));
  return lines;
}

RecordTable tableOf(const std::vector<std::string>& lines) {
  RecordTable table;
  for (std::size_t i = 0; i < lines.size(); ++i) table.setSlot(static_cast<int>(i), lines[i]);
  return table;
}

// A child that saves `kSavesEach` times with `saveOnce`, and ends with status 0 when every
// save succeeded.
pid_t startCopy(const std::function<bool(int)>& saveOnce, bool unprivileged) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (unprivileged && !becomeUnprivileged()) ::_exit(2);
    int failed = 0;
    for (int i = 0; i < kSavesEach; ++i) failed += saveOnce(i) ? 0 : 1;
    ::_exit(failed == 0 ? 0 : 1);
  }
  return child;
}

bool finishedWell(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }

// Reads the file again and again while both copies save; every read must be one of `whole`.
void watchUntilBothEnd(const fs::path& file, pid_t first, pid_t second, const std::set<std::string>& whole) {
  int firstStatus = -1, secondStatus = -1, reads = 0, wrong = 0;
  while (firstStatus == -1 || secondStatus == -1) {
    const FileResult<std::string> bytes = readFileBytes(file);
    ++reads;
    if (!bytes || !whole.contains(*bytes)) ++wrong;
    int status = 0;
    if (firstStatus == -1 && ::waitpid(first, &status, WNOHANG) == first) firstStatus = status;
    if (secondStatus == -1 && ::waitpid(second, &status, WNOHANG) == second) secondStatus = status;
  }
  std::cout << reads << " reads during " << 2 * kSavesEach << " saves\n";
  EXPECT_EQ(wrong, 0) << "reads that found no whole version";
  EXPECT_TRUE(finishedWell(firstStatus)) << "first copy: every save ends saved";
  EXPECT_TRUE(finishedWell(secondStatus)) << "second copy: every save ends saved";
}

// What a copy's save wrote over: the stamp it expected and the stamp of what it wrote.
struct SavedOver {
  FileStamp expected, written;
};

std::vector<SavedOver> savesLoggedIn(const fs::path& log) {
  std::vector<SavedOver> saves;
  std::istringstream lines(readBytes(log));
  SavedOver save;
  while (lines >> save.expected.size >> save.expected.hash >> save.written.size >> save.written.hash) {
    saves.push_back(save);
  }
  return saves;
}

// Both copies save again and again, each over the file as it last read or wrote it; a save
// told "changed by another program" saves again over what it found, as after the user's Yes.
// Every save writes a version of its own, so the saves that reported success must form one
// chain from the first file to the last: no two of them wrote over the same version, which
// is what a lost change would look like.
TEST(ConcurrentSaves, twoCopiesSavingOneFileAgainAndAgainNeverBothSaveOverOneVersion) {
  ScratchDirectory scratch, logs;
  const std::string initial = crLfLines(recordsOf("First event ")) + kNotes;
  const fs::path file = scratch.file("events.dat", initial);
  const FileStamp initialStamp = stampOf(initial);
  const auto version = [](char copy, int save) {
    return recordsOf(std::string("Copy ") + copy + " save " + std::to_string(save) + " event ");
  };
  std::set<std::string> whole{initial};
  for (int i = 0; i < kSavesEach; ++i) {
    whole.insert(crLfLines(version('A', i)) + kNotes);
    whole.insert(crLfLines(version('B', i)) + kNotes);
  }

  const auto copy = [&](char name) {
    return [&, name, known = std::optional<FileStamp>(initialStamp)](int save) mutable {
      RecordTable table = tableOf(version(name, save));
      for (;;) {
        const FileResult<FileStamp> saved = table.saveDataFile(file, SaveInto::FileInUse, known, kPatient);
        if (!saved && saved.failure().stampFound) {
          known = saved.failure().stampFound;
          std::ofstream(logs / (std::string(1, name) + ".changed"), std::ios::app) << "changed\n";
          continue;
        }
        if (!saved) return false;
        std::ofstream(logs / std::string(1, name), std::ios::app)
            << known->size << ' ' << known->hash << ' ' << saved->size << ' ' << saved->hash << '\n';
        known = *saved;
        return true;
      }
    };
  };
  const pid_t first = startCopy(copy('A'), false);
  const pid_t second = startCopy(copy('B'), false);
  watchUntilBothEnd(file, first, second, whole);
  EXPECT_EQ(scratch.entryCount(), 1u) << "no temporary file left";

  std::vector<SavedOver> saves = savesLoggedIn(logs / "A");
  const std::vector<SavedOver> savesOfB = savesLoggedIn(logs / "B");
  saves.insert(saves.end(), savesOfB.begin(), savesOfB.end());
  ASSERT_EQ(saves.size(), 2u * kSavesEach);
  std::set<std::pair<std::uint64_t, std::uint64_t>> writtenOver, written;
  for (const SavedOver& save : saves) {
    EXPECT_TRUE(writtenOver.insert({save.expected.size, save.expected.hash}).second) << "two saves over one version";
    written.insert({save.written.size, save.written.hash});
  }
  // Each save wrote over the first file or another save's version, and the last version is on disk.
  for (const SavedOver& save : saves) {
    EXPECT_TRUE(save.expected == initialStamp || written.contains({save.expected.size, save.expected.hash}));
  }
  const FileStamp onDisk = stampOf(readBytes(file));
  EXPECT_FALSE(writtenOver.contains({onDisk.size, onDisk.hash}));
  const std::string changed = readBytes(logs / "A.changed") + readBytes(logs / "B.changed");
  std::cout << std::count(changed.begin(), changed.end(), '\n') << " saves were told the file had changed\n";
}

// How one copy's save of its change ended.
enum class Outcome { Saved = 0, Changed = 3, Failed = 1 };

// Both copies read the file, make different changes and save them at one moment: each child
// says it is ready, and the test opens the gate for both at once.
std::pair<Outcome, Outcome> saveTwoChangesAtOnce(const fs::path& file, const RecordTable& changeA,
                                                 const RecordTable& changeB, const FileStamp& read,
                                                 bool unprivileged) {
  const auto save = [&](const RecordTable& change) {
    return [&, table = change]() mutable {
      const FileResult<FileStamp> saved = table.saveDataFile(file, SaveInto::FileInUse, read, kPatient);
      if (saved) return static_cast<int>(Outcome::Saved);
      return static_cast<int>(saved.failure().stampFound ? Outcome::Changed : Outcome::Failed);
    };
  };
  const auto [first, second] = inTwoChildrenAtOnce([unprivileged] { return !unprivileged || becomeUnprivileged(); },
                                                   save(changeA), save(changeB));
  const auto outcome = [](int status) {
    return WIFEXITED(status) ? static_cast<Outcome>(WEXITSTATUS(status)) : Outcome::Failed;
  };
  return {outcome(first), outcome(second)};
}

struct AtOnce {
  const char* title;
  std::string afterEmptyLine;  // what follows the records
  int pairs;
  bool inPlace = false;  // the folder closed to writing: both copies write into the file itself
};

void PrintTo(const AtOnce& row, std::ostream* out) { *out << row.title; }

class TwoChangesAtOnce : public ::testing::TestWithParam<AtOnce> {};

// A thousand records make 57 kB; a long tail after the first empty line makes the comparison's
// read slow, which once let almost every second save through.
TEST_P(TwoChangesAtOnce, oneIsSavedAndTheOtherIsToldTheFileChanged) {
  const AtOnce& row = GetParam();
  ScratchDirectory scratch;
  fs::create_directory(scratch / "events");
  const std::vector<std::string> records = recordsOf("Event ", RecordTable::kSlots);
  const std::string initial = crLfLines(records) + row.afterEmptyLine;
  const fs::path file = scratch / "events" / "events.dat";

  std::vector<std::string> withA = records, withB = records;
  withA[10] = recordOf("31 Dec 1999", "Copy A's party", "003", "1");
  withB.erase(withB.begin() + 500);
  const std::string versionA = crLfLines(withA) + row.afterEmptyLine;
  const std::string versionB = crLfLines(withB) + row.afterEmptyLine;

  int bothSaved = 0, neitherSaved = 0, savedA = 0;
  for (int pair = 0; pair < row.pairs; ++pair) {
    fs::permissions(scratch / "events", fs::perms(0700));
    writeBytes(file, initial);
    RecordTable read;
    const FileResult<FileStamp> stamp = read.loadDataFile(file);
    ASSERT_TRUE(stamp);
    if (row.inPlace) {
      handToUnprivilegedUser(scratch.path());
      fs::permissions(scratch / "events", fs::perms(0500));
    }
    const auto [a, b] = saveTwoChangesAtOnce(file, tableOf(withA), tableOf(withB), *stamp, row.inPlace);
    ASSERT_NE(a, Outcome::Failed);
    ASSERT_NE(b, Outcome::Failed);
    bothSaved += a == Outcome::Saved && b == Outcome::Saved;
    neitherSaved += a == Outcome::Changed && b == Outcome::Changed;
    savedA += a == Outcome::Saved;
    EXPECT_TRUE(readBytes(file) == (a == Outcome::Saved ? versionA : versionB)) << "the saved change is on disk";
  }
  fs::permissions(scratch / "events", fs::perms(0700));
  std::cout << row.pairs << " pairs: the first copy saved " << savedA << " times, the second "
            << row.pairs - savedA - neitherSaved << " times\n";
  EXPECT_EQ(bothSaved, 0) << "pairs where both copies reported their change saved";
  EXPECT_EQ(neitherSaved, 0) << "pairs where neither was saved";
  EXPECT_EQ(fs::directory_iterator(scratch / "events")->path().filename(), "events.dat");
}

INSTANTIATE_TEST_SUITE_P(
    ConcurrentSaves, TwoChangesAtOnce,
    ::testing::Values(AtOnce{"57 kB", kNotes, 20}, AtOnce{"15 MB after the first empty line",
                                                           "\r\n" + std::string(15'000'000, 'x') + "\r\n", 3},
                      AtOnce{"57 kB in place", kNotes, 20, true}),
    [](const ::testing::TestParamInfo<AtOnce>& info) {
      return std::string(info.index == 0 ? "records57kB" : info.index == 1 ? "longTailAfterTheRecords" : "inPlace");
    });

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
  const pid_t first = startCopy([&](int) { return saveNamed(a); }, false);
  const pid_t second = startCopy([&](int) { return saveNamed(b); }, false);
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
  const auto save = [&](const RecordTable& table) {
    return [&, saving = table](int) mutable { return saving.saveDataFile(file, SaveInto::FileInUse, {}, kPatient).ok(); };
  };
  const pid_t first = startCopy(save(tableA), true);
  const pid_t second = startCopy(save(tableB), true);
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
