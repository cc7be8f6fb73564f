// The files a new user starts with: made where the configuration folder is to be, never over a
// file that is there, and on failure the reason and the file or folder that could not be made.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <map>
#include <set>

#include "front/first_start.hpp"
#include "core/settings_file.hpp"
#include "tests/core/child_process.hpp"
#include "tests/core/test_files.hpp"

using namespace dayvane;
using namespace dayvane::testing;

namespace {

namespace fs = std::filesystem;

// The bytes of a new settings file, with CRLF line ends: the data file name, 30 and False. The
// test below reads them back as dataFilePath, timerLength and flashScreen.
const std::string kFirstSettings = "events.dat\r\n30\r\nFalse\r\n";

// Keeps the permission bits, including setuid, setgid and sticky, and drops the file type. The
// stat result is not checked, so a path that is missing reads as 0 from the zeroed struct.
mode_t permissionsOf(const fs::path& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info.st_mode & 07777;
}

// A set makes the comparison ignore listing order. Only direct entries are listed, so any stray
// file made beside the two files shows up.
std::set<std::string> namesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// Neither .config nor .config/dayvane exists beforehand, so both folder levels must be made.
TEST(FirstStart, makesTheFoldersAndTheTwoFilesAsTheProgramWritesThem) {
  ScratchDirectory home;
  const fs::path config = home / ".config" / "dayvane";
  // The umask is changed only around the call and restored at once. The expected modes 0750 and
  // 0640 reflect mask 027, and later tests keep the old mask.
  const mode_t oldMask = ::umask(027);
  const std::optional<FirstStartFailure> failed = createFirstStartFiles(config);
  ::umask(oldMask);
  // gtest builds the message only when the check fails, so failed is dereferenced only when it
  // holds a failure.
  ASSERT_FALSE(failed) << failed->reason << ' ' << failed->path;

  EXPECT_EQ(readBytes(config / "dayvane.ini"), kFirstSettings);
  EXPECT_EQ(readBytes(config / "events.dat"), "");
  EXPECT_EQ(namesIn(config), (std::set<std::string>{"dayvane.ini", "events.dat"}));
  EXPECT_EQ(permissionsOf(home / ".config"), 0750u);
  EXPECT_EQ(permissionsOf(config), 0750u);
  EXPECT_EQ(permissionsOf(config / "dayvane.ini"), 0640u);
  EXPECT_EQ(permissionsOf(config / "events.dat"), 0640u);

  // What a start then reads.
  const FileResult<SettingsRead> settings = loadSettings(config / "dayvane.ini");
  // The made file must load without error through the same loadSettings a start uses.
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->values.dataFilePath, "events.dat");
  EXPECT_EQ(settings->values.timerLength, 30);
  EXPECT_EQ(settings->values.flashScreen, "False");
}

// Each row starts from a new scratch folder seeded with "before". "After" must list every file in
// the folder then, with its bytes: only a missing file is made, and a file already present keeps
// its content.
TEST(FirstStart, keepsEveryFileThatIsThereAlready) {
  const struct {
    const char* name;
    std::map<std::string, std::string> before;
    std::map<std::string, std::string> after;
  } rows[] = {
      {"a lone events.dat is the list to start with",
       {{"events.dat", "05 Jan 1975   Mum and Dad wedding              014    1\r\n"}},
       {{"events.dat", "05 Jan 1975   Mum and Dad wedding              014    1\r\n"}, {"dayvane.ini", kFirstSettings}}},
      {"a dayvane.ini that appeared meanwhile",
       {{"dayvane.ini", "family.dat\r\n9999\r\nTrue\r\n"}},
       {{"dayvane.ini", "family.dat\r\n9999\r\nTrue\r\n"}, {"events.dat", ""}}},
      {"both", {{"dayvane.ini", "x\r\n"}, {"events.dat", "y\r\n"}}, {{"dayvane.ini", "x\r\n"}, {"events.dat", "y\r\n"}}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ScratchDirectory config;
    // Seeds the folder before the call, as if the file had been placed there earlier.
    for (const auto& [name, bytes] : row.before) config.file(name, bytes);
    const std::optional<FirstStartFailure> failed = createFirstStartFiles(config.path());
    ASSERT_FALSE(failed) << failed->reason;
    std::map<std::string, std::string> after;
    // Reads every name present, not only the two expected, so an extra file would make the maps
    // differ.
    for (const std::string& name : namesIn(config.path())) after[name] = readBytes(config / name);
    EXPECT_EQ(after, row.after);
  }
}

// Run as an ordinary user, since root may make anything anywhere.
TEST(FirstStart, saysWhatCouldNotBeMadeAndWhyAndLeavesNoFileBehind) {
  // One tree serves every row: a folder the user may not write, an existing unwritable config
  // folder, and a plain file where a folder would have to go.
  ScratchDirectory home;
  fs::create_directories(home / "closed");
  fs::create_directories(home / "open" / "dayvane");
  writeBytes(home / "file", "not a folder");
  // The tree is handed over before the modes are narrowed, so the unprivileged child meets 0500 as
  // its owner.
  handToUnprivilegedUser(home.path());
  // With 0500 the owner may list and enter the folder but may not create anything in it.
  fs::permissions(home / "closed", fs::perms(0500));
  fs::permissions(home / "open" / "dayvane", fs::perms(0500));
  // The failure names the first thing that could not be made. Two levels below the closed folder,
  // that is closed/config, not the deeper dayvane. In an existing unwritable config folder, it is
  // events.dat.
  const struct {
    const char* name;
    fs::path config;
    FirstStartFailure failure;
  } rows[] = {
      {"the folder above is not writable", home / "closed" / "dayvane",
       {"Permission denied", home / "closed" / "dayvane"}},
      {"two folders to make below one that is not writable", home / "closed" / "config" / "dayvane",
       {"Permission denied", home / "closed" / "config"}},
      {"a file where a folder must go", home / "file" / "dayvane", {"Not a directory", home / "file"}},
      {"the folder is there but not writable", home / "open" / "dayvane",
       {"Permission denied", home / "open" / "dayvane" / "events.dat"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Runs in a child process, so giving up root does not change the test process. The child
    // reports "reason|path", or "made" if nothing failed.
    const ChildOutcome child = inChild([&] {
      if (!becomeUnprivileged()) return std::string("could not give up root");
      const std::optional<FirstStartFailure> failed = createFirstStartFiles(row.config);
      return failed ? failed->reason + '|' + failed->path.string() : std::string("made");
    });
    // A child that crashed or hung fails here, before its output is compared.
    ASSERT_TRUE(child.finished());
    EXPECT_EQ(child.output, row.failure.reason + '|' + row.failure.path.string());
  }
  // The owner's write and search rights are restored first, so the emptiness checks and the
  // scratch cleanup can enter. Empty folders show that a failed start left no partial file.
  fs::permissions(home / "closed", fs::perms(0700));
  fs::permissions(home / "open" / "dayvane", fs::perms(0700));
  EXPECT_TRUE(fs::is_empty(home / "closed"));
  EXPECT_TRUE(fs::is_empty(home / "open" / "dayvane"));
}

}  // namespace
