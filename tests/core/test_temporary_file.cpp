/*
 * Tests TemporaryFile and its helpers: which names beside a target count as its temporaries, how
 * an unnamed or named temporary made beside a target replaces it or takes a new name, and what
 * remains in the folder afterwards. Each test works in a ScratchDirectory and counts its entries
 * to show nothing lingers. A temporary is made with createBeside, written through its descriptor,
 * and only then given the target's name with replace or placeAsNew. A temporary dropped before
 * that leaves the target as it was. removeAbandonedTemporaries is checked against names that only
 * look like ours and against a save still at work.
 */
#include "storage/temporary_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "tests/core/test_files.hpp"

namespace dayvane {
namespace {

namespace fs = std::filesystem;
using testing::readBytes;
using testing::ScratchDirectory;
using Kind = TemporaryFile::Kind;

// Writes straight to the temporary's descriptor and counts only a complete write as success, so a
// short write fails the caller's ASSERT instead of passing with partial data.
bool writeText(const TemporaryFile& file, const std::string& text) {
  return ::write(file.fd(), text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

TEST(TemporaryNames, AreOnlyOursForThisFile) {
  // Each row pairs a name beside this target with whether it counts as one of its temporaries.
  // Going by the rows, a name needs the leading dot, the target's own name, the dayvane- part with
  // exactly six letters or digits, and the .tmp end; five or seven characters, a dash among them,
  // a trailing ~ or another target's name all fail.
  const fs::path target = "/data/events.dat";
  const struct {
    const char* name;
    bool ours;
  } rows[] = {
      {".events.dat.dayvane-a1B2c3.tmp", true},
      {".events.dat.dayvane-XXXXXX.tmp", true},
      {".events.dat.backup", false},
      {".events.dat.2024-1", false},
      {".events.dat.a1B2c3", false},  // what saves once left; it may as well be the user's
      {".events.dat.dayvane-a1B2c.tmp", false},
      {".events.dat.dayvane-a1B2c3d.tmp", false},
      {".events.dat.dayvane-a1B-c3.tmp", false},
      {".events.dat.dayvane-a1B2c3.tmp~", false},
      {"events.dat.dayvane-a1B2c3.tmp", false},
      {".other.dat.dayvane-a1B2c3.tmp", false},
  };
  for (const auto& row : rows) {
    // Names the row in any failure message, since one loop checks every row.
    SCOPED_TRACE(row.name);
    EXPECT_EQ(isTemporaryNameOf(row.name, target), row.ours);
  }
}

// Runs each TEST_P below once per Kind, as instantiated after them.
class EachKind : public ::testing::TestWithParam<Kind> {};

TEST_P(EachKind, ReplacesTheTargetAndLeavesNothingBehind) {
  ScratchDirectory dir;
  const fs::path target = dir.file("events.dat", "old\r\n");
  TemporaryFile temporary = TemporaryFile::createBeside(target, GetParam());
  ASSERT_TRUE(temporary.created()) << temporary.error();
  ASSERT_TRUE(writeText(temporary, "new\r\n"));
  // An unnamed temporary has no path and no folder entry until replace links it, so only the
  // target is there; a named one sits beside it under a name isTemporaryNameOf accepts.
  if (GetParam() == Kind::Unnamed) {
    EXPECT_TRUE(temporary.path().empty());
    EXPECT_EQ(dir.entryCount(), 1u) << "an unnamed file shows in no folder";
  } else {
    EXPECT_TRUE(isTemporaryNameOf(temporary.path().filename().string(), target));
    EXPECT_EQ(dir.entryCount(), 2u);
  }
  // replace returns 0 on success, and an errno value otherwise, as the EEXIST case below shows;
  // afterwards one entry is left whichever kind was used.
  ASSERT_EQ(temporary.replace(target), 0);
  EXPECT_EQ(readBytes(target), "new\r\n");
  EXPECT_EQ(dir.entryCount(), 1u);
}

TEST_P(EachKind, OneThatNeverReplacedItsTargetIsGoneWithIt) {
  ScratchDirectory dir;
  const fs::path target = dir.file("events.dat", "old\r\n");
  {
    // The inner block ends the temporary's life before it replaces anything, so its destructor
    // must discard it, leaving the old contents and a single entry.
    TemporaryFile temporary = TemporaryFile::createBeside(target, GetParam());
    ASSERT_TRUE(temporary.created());
    ASSERT_TRUE(writeText(temporary, "half a save"));
  }
  EXPECT_EQ(readBytes(target), "old\r\n");
  EXPECT_EQ(dir.entryCount(), 1u);
}

// The umask a test sets, put back when it ends.
class Umask {
 public:
  // umask returns the previous mask, which the destructor puts back so later tests see the
  // process's usual mask.
  explicit Umask(mode_t mask) : old_(::umask(mask)) {}
  ~Umask() { ::umask(old_); }

 private:
  mode_t old_;
};

mode_t permissionsOf(const fs::path& file) {
  struct stat info {};
  ::stat(file.c_str(), &info);
  // Keeps the permission, set-id and sticky bits and drops the file-type bits. The stat result is
  // not checked, so a failed stat gives the zeroed struct and 0.
  return info.st_mode & 07777;
}

TEST_P(EachKind, TakesANewNameWithThePermissionsOfANewFile) {
  ScratchDirectory dir;
  // Each mask gives the mode of a new 0666 file under it, e.g. 0666 & ~027 = 0640; kAsNewFile is
  // expected to give the temporary these bits rather than the target's.
  for (const auto& [mask, permissions] : {std::pair<mode_t, mode_t>{022, 0644}, {027, 0640}, {077, 0600}}) {
    SCOPED_TRACE(mask);
    // A distinct target per mask, so each pass adds one file and three remain at the end.
    const fs::path target = dir / ("new-" + std::to_string(mask) + ".dat");
    const Umask umask(mask);
    TemporaryFile temporary = TemporaryFile::createBeside(target, GetParam(), TemporaryFile::kAsNewFile);
    ASSERT_TRUE(temporary.created()) << temporary.error();
    ASSERT_TRUE(writeText(temporary, "new\r\n"));
    ASSERT_EQ(temporary.placeAsNew(target), 0);
    EXPECT_EQ(readBytes(target), "new\r\n");
    EXPECT_EQ(permissionsOf(target), permissions);
  }
  EXPECT_EQ(dir.entryCount(), 3u);
}

TEST_P(EachKind, NeverTakesTheNameOfAFileThatAppearedMeanwhile) {
  ScratchDirectory dir;
  const fs::path target = dir / "events.dat";
  {
    TemporaryFile temporary = TemporaryFile::createBeside(target, GetParam(), TemporaryFile::kAsNewFile);
    ASSERT_TRUE(temporary.created());
    ASSERT_TRUE(writeText(temporary, "new\r\n"));
    // The target appears only after the temporary was made; placeAsNew must then report EEXIST,
    // leave the other file's contents, and the temporary must go when the block ends.
    dir.file("events.dat", "another program's\r\n");
    EXPECT_EQ(temporary.placeAsNew(target), EEXIST);
  }
  EXPECT_EQ(readBytes(target), "another program's\r\n");
  EXPECT_EQ(dir.entryCount(), 1u);
}

// The name generator gives each instance a readable suffix instead of an index.
INSTANTIATE_TEST_SUITE_P(Kinds, EachKind, ::testing::Values(Kind::Unnamed, Kind::Named),
                         [](const auto& info) { return info.param == Kind::Unnamed ? "Unnamed" : "Named"; });

TEST(TemporaryFile, CannotBeMadeInAFolderThatIsGone) {
  ScratchDirectory dir;
  for (const Kind kind : {Kind::Unnamed, Kind::Named}) {
    const TemporaryFile temporary = TemporaryFile::createBeside(dir / "no folder" / "events.dat", kind);
    EXPECT_FALSE(temporary.created());
    EXPECT_EQ(temporary.error(), ENOENT);
  }
}

TEST(RemoveAbandonedTemporaries, RemovesOnlyOursThatNoSaveHolds) {
  ScratchDirectory dir;
  const fs::path target = dir.file("events.dat", "old\r\n");
  const std::vector<std::string> usersFiles = {
      ".events.dat.backup", ".events.dat.2024-1", ".events.dat.a1B2c3", ".other.dat.dayvane-a1B2c3.tmp",
      ".events.dat.dayvane-a1B2c3.tmp.old"};
  for (const std::string& name : usersFiles) dir.file(name, "the user's own");
  dir.file(".events.dat.dayvane-k1ll3d.tmp", "left by a save that was killed");
  // A directory with a temporary's name must survive the cleanup even though its name matches.
  fs::create_directory(dir / ".events.dat.dayvane-folder.tmp");

  // Another copy of the program is saving right now.
  TemporaryFile live = TemporaryFile::createBeside(target, Kind::Named);
  ASSERT_TRUE(live.created());

  removeAbandonedTemporaries(target);
  EXPECT_FALSE(fs::exists(dir / ".events.dat.dayvane-k1ll3d.tmp"));
  EXPECT_TRUE(fs::exists(live.path())) << "a save at work keeps its file";
  EXPECT_TRUE(fs::is_directory(dir / ".events.dat.dayvane-folder.tmp"));
  for (const std::string& name : usersFiles) EXPECT_EQ(readBytes(dir / name), "the user's own") << name;
  // The live save still completes afterwards, which shows its temporary was not removed under it.
  ASSERT_TRUE(writeText(live, "new\r\n"));
  ASSERT_EQ(live.replace(target), 0);
  EXPECT_EQ(readBytes(target), "new\r\n");
}

}  // namespace
}  // namespace dayvane
