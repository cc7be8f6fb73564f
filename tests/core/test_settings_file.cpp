/*
 * Checks the free functions behind Settings that read and write the three-line settings file.
 * loadSettings checks the lines and returns the parsed values along with the raw lines in slots 1
 * to 3 of a four-string array, with slot 0 left empty. saveCurrentSettings overwrites an existing
 * file with the values in force. createSettingsFile writes the same bytes but refuses a file that
 * already exists. saveStartupSettings writes the lines kept from the start-up load back with only
 * the data file replaced, and it also stores that new data file in slot 1 of the caller's array.
 * Writers return a stamp of what they wrote, or a reason, and leave the file unchanged on failure.
 * The last tests drive the same file through Settings.
 */
#include "core/settings_file.hpp"

#include <gtest/gtest.h>

#include "core/settings.hpp"
#include "tests/core/child_process.hpp"
#include "tests/core/lock_holder_process.hpp"
#include "tests/core/test_files.hpp"

namespace dayvane {
namespace {

namespace fs = std::filesystem;
using testing::fixture;
using testing::readBytes;
using testing::ScratchDirectory;
using namespace std::chrono_literals;

// flashScreen is kept as the line's text: here "true" stays "true", where Settings takes only
// "True" as on. A two-line LF file gives an empty string. The timer parses as it does in Settings,
// with 45.9 giving 45 and the negative fraction giving -4.
TEST(LoadSettings, ReadsTheThreeLines) {
  const struct {
    std::string fixture;
    std::string dataFilePath;
    std::int16_t timerLength;
    std::string flashScreen;
  } rows[] = {
      {"settings_45_true.ini", "C:\\Events\\family.dat", 45, "True"},
      {"settings_fraction.ini", "family.dat", 45, "False"},
      {"settings_negative_fraction.ini", "family.dat", -4, "False"},
      {"settings_lower_case_true.ini", "family.dat", 30, "true"},
      {"settings_two_lines_lf.ini", "family.dat", 60, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.fixture);
    const FileResult<SettingsRead> read = loadSettings(fixture(row.fixture));
    ASSERT_TRUE(read) << read.reason();
    EXPECT_EQ(read->values.dataFilePath, row.dataFilePath);
    EXPECT_EQ(read->values.timerLength, row.timerLength);
    EXPECT_EQ(read->values.flashScreen, row.flashScreen);
  }
}

TEST(LoadSettings, KeepsTheLinesAsReadInSlotsOneToThree) {
  const FileResult<SettingsRead> read = loadSettings(fixture("settings_fraction.ini"));
  ASSERT_TRUE(read) << read.reason();
  EXPECT_EQ(read->lines, (std::array<std::string, 4>{"", "family.dat", "45.9", "False"}));
}

// Every line of the fixture is replaced: three CRLF lines, kTimerOff written as 9999. A second
// save with -4 loads back as -4.
TEST(SaveCurrentSettings, WritesTheValuesInForce) {
  ScratchDirectory dir;
  const fs::path file = dir.copyOfFixture("settings_45_true.ini");
  ASSERT_TRUE(saveCurrentSettings(file, {"D:\\Other\\work.dat", kTimerOff, "False"}));
  EXPECT_EQ(readBytes(file), "D:\\Other\\work.dat\r\n9999\r\nFalse\r\n");

  ASSERT_TRUE(saveCurrentSettings(file, {"family.dat", -4, "True"}));
  const FileResult<SettingsRead> read = loadSettings(file);
  ASSERT_TRUE(read) << read.reason();
  EXPECT_EQ(read->values.dataFilePath, "family.dat");
  EXPECT_EQ(read->values.timerLength, -4);
  EXPECT_EQ(read->values.flashScreen, "True");
}

// The second call meets the file the first call made and fails with the system's text for an
// existing file; the first content stays.
TEST(CreateSettingsFile, WritesTheValuesAsASaveDoesButNeverOverAFile) {
  ScratchDirectory dir;
  ASSERT_TRUE(createSettingsFile(dir / kSettingsFileName, {"events.dat", 30, "False"}));
  EXPECT_EQ(readBytes(dir / kSettingsFileName), "events.dat\r\n30\r\nFalse\r\n");
  EXPECT_EQ(createSettingsFile(dir / kSettingsFileName, {"family.dat", 9999, "True"}).reason(), "File exists");
  EXPECT_EQ(readBytes(dir / kSettingsFileName), "events.dat\r\n30\r\nFalse\r\n");
}

// The file and the startup lines are both loaded before any change.
TEST(SaveStartupSettings, WritesTheNewDataFileWithTheStartUpLines) {
  ScratchDirectory dir;
  const fs::path file = dir.copyOfFixture("settings_fraction.ini");
  FileResult<SettingsRead> startup = loadSettings(file);
  ASSERT_TRUE(startup) << startup.reason();
  // The user changes the countdown and the flash screen first...
  ASSERT_TRUE(saveCurrentSettings(file, {"family.dat", 120, "True"}));
  // ...then the default data file, which brings the start-up lines back.
  ASSERT_TRUE(saveStartupSettings(file, startup->lines, "C:\\Events\\new.dat"));
  EXPECT_EQ(readBytes(file), "C:\\Events\\new.dat\r\n45.9\r\nFalse\r\n");
  // The caller's array now holds the new data file in slot 1, and slot 0 is still empty.
  EXPECT_EQ(startup->lines[1], "C:\\Events\\new.dat");
  EXPECT_EQ(startup->lines[0], "");
}

TEST(SettingsWriters, FailAndCreateNothingWhenTheFileIsMissing) {
  ScratchDirectory dir;
  // Same layout loadSettings returns: slot 0 unused, slots 1 to 3 the lines.
  std::array<std::string, 4> lines{"", "family.dat", "30", "False"};
  EXPECT_EQ(saveCurrentSettings(dir / kSettingsFileName, {"family.dat", 30, "False"}).reason(),
            "No such file or directory");
  EXPECT_EQ(saveStartupSettings(dir / kSettingsFileName, lines, "other.dat").reason(), "No such file or directory");
  // Neither writer created the missing file, and nothing else is left in the directory.
  EXPECT_EQ(dir.entryCount(), 0u);
}

TEST(SettingsWriters, FailOnAReadOnlyFileAndLeaveItUnchanged) {
  ScratchDirectory dir;
  const fs::path file = dir.copyOfFixture("settings_45_true.ini");
  fs::permissions(file, fs::perms(0444));
  std::array<std::string, 4> lines{"", "family.dat", "30", "False"};
  EXPECT_EQ(saveCurrentSettings(file, {"family.dat", 30, "False"}).reason(), "Permission denied");
  EXPECT_EQ(saveStartupSettings(file, lines, "other.dat").reason(), "Permission denied");
  // Both writers failed, and the file still matches its fixture.
  EXPECT_EQ(readBytes(file), readBytes(fixture("settings_45_true.ini")));
}

// The cases that fail: "1e3", "." and "-" are not numbers. An empty file and an empty first line
// get different reasons. "- 32 769.5" is read as a number despite its spaces, and it falls below
// -32768, so its reason is the range.
TEST(LoadSettings, SaysWhyTheFileCannotBeUsed) {
  ScratchDirectory dir;
  const struct {
    fs::path path;
    std::string reason;
  } rows[] = {
      {fixture("missing.ini"), "No such file or directory"},
      {dir.path(), "not a regular file"},
      {fixture("settings_four_lines.ini"), "more than three lines"},
      {fixture("settings_empty_first_line.ini"), "line 1 is empty"},
      {dir.file("empty.ini", ""), "the file is empty"},
      {fixture("settings_one_line.ini"), "line 2 is missing"},
      {fixture("settings_not_a_number.ini"), "line 2 is not a number"},
      {dir.file("exponent.ini", "events.dat\r\n1e3\r\n"), "line 2 is not a number"},
      {dir.file("point.ini", "events.dat\r\n.\r\n"), "line 2 is not a number"},
      {dir.file("sign.ini", "events.dat\r\n-\r\n"), "line 2 is not a number"},
      {fixture("settings_out_of_range.ini"), "line 2 is not between -32768 and 32767"},
      {dir.file("below.ini", "events.dat\r\n- 32 769.5\r\n"), "line 2 is not between -32768 and 32767"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.path);
    const FileResult<SettingsRead> loaded = loadSettings(row.path);
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.reason(), row.reason);
  }
}

// The stamp matches the bytes on disk after the save. saveStartupSettings then puts back the
// start-up lines. A missing file gives the system's text for that error, and dir.path(), a
// directory, gives "not a regular file".
TEST(SaveSettings, GiveTheStampOfWhatTheyWroteAndSayWhyTheyFailed) {
  ScratchDirectory dir;
  const fs::path file = dir.copyOfFixture("settings_fraction.ini");
  FileResult<SettingsRead> startup = loadSettings(file);
  ASSERT_TRUE(startup);
  const FileResult<FileStamp> current = saveCurrentSettings(file, {"family.dat", 120, "True"});
  ASSERT_TRUE(current) << current.reason();
  EXPECT_EQ(readBytes(file), "family.dat\r\n120\r\nTrue\r\n");
  EXPECT_EQ(*current, stampOf(readBytes(file)));
  ASSERT_TRUE(saveStartupSettings(file, startup->lines, "C:\\Events\\new.dat"));
  EXPECT_EQ(readBytes(file), "C:\\Events\\new.dat\r\n45.9\r\nFalse\r\n");

  EXPECT_EQ(saveCurrentSettings(dir / "missing.ini", {"x", 30, ""}).reason(), "No such file or directory");
  EXPECT_EQ(saveStartupSettings(dir.path(), startup->lines, "x").reason(), "not a regular file");
}

// Each settings command writes its own line and nothing else: the other lines as they stand,
// in whatever form (UTF-8 from an editor, LF line ends), and all that follows the first empty
// line, byte for byte.
TEST(SettingsCommands, WriteTheirOwnLineAndKeepEveryOtherByte) {
  ScratchDirectory dir;
  const std::string utf8Name = "C:\\Users\\Zo\xC3\xAB\\\xE2\x82\xAC events.dat";
  const struct {
    const char* name;
    std::string before;
    std::function<FileDone(Settings&)> command;
    std::string after;
  } rows[] = {
      {"flash screen after a UTF-8 line 1", utf8Name + "\r\n30\r\nFalse\r\n",
       [](Settings& settings) { return settings.setFlashScreen(true); }, utf8Name + "\r\n30\r\nTrue\r\n"},
      {"countdown after a UTF-8 line 1", utf8Name + "\r\n30\r\nFalse\r\n",
       [](Settings& settings) { return settings.setTimerLength(kTimerOff); }, utf8Name + "\r\n9999\r\nFalse\r\n"},
      {"data file, with notes after an empty line", "events.dat\r\n30\r\nFalse\r\n\r\nnotes\r\ncaf\xE9\nend",
       [](Settings& settings) { return settings.setDataFile("family.dat"); },
       "family.dat\r\n30\r\nFalse\r\n\r\nnotes\r\ncaf\xE9\nend"},
      {"LF line ends", "events.dat\n30\nFalse\n\nnotes\n",
       [](Settings& settings) { return settings.setTimerLength(45); }, "events.dat\n45\nFalse\n\nnotes\n"},
      {"a byte-order mark", "\xEF\xBB\xBFZo\xC3\xAB.dat\r\n30\r\nFalse\r\n",
       [](Settings& settings) { return settings.setFlashScreen(true); }, "\xEF\xBB\xBFZo\xC3\xAB.dat\r\n30\r\nTrue\r\n"},
      {"no line 3, notes after", "events.dat\r\n30\r\n\r\nnotes\r\n",
       [](Settings& settings) { return settings.setFlashScreen(true); }, "events.dat\r\n30\r\nTrue\r\n\r\nnotes\r\n"},
      {"no line 3, no last line end", "events.dat\r\n30",
       [](Settings& settings) { return settings.setFlashScreen(false); }, "events.dat\r\n30\r\nFalse\r\n"},
      // A UTF-16 file stays UTF-16.
      {"UTF-16", std::string("\xFF\xFEZ\0o\0\xEB\0\r\0\n\0" "3\0" "0\0\r\0\n\0", 20),
       [](Settings& settings) { return settings.setFlashScreen(true); },
       std::string("\xFF\xFEZ\0o\0\xEB\0\r\0\n\0" "3\0" "0\0\r\0\n\0T\0r\0u\0e\0\r\0\n\0", 32)},
      // A Windows-1252 file given a name it cannot hold becomes UTF-8 with a mark, line 1 too.
      {"a Cyrillic data file name in a Windows-1252 file", "Zo\xEB.dat\r\n30\r\nFalse\r\n",
       [](Settings& settings) { return settings.setDataFile("Документы/события.dat"); },
       "\xEF\xBB\xBF" "Документы/события.dat\r\n30\r\nFalse\r\n"},
  };
  // Each row rewrites the one settings file from scratch before running its command.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Settings settings(dir.file(kSettingsFileName, row.before));
    const FileDone written = row.command(settings);
    ASSERT_TRUE(written) << written.reason();
    EXPECT_EQ(readBytes(dir / kSettingsFileName), row.after);
  }
}

// The four-line file is refused with "more than three lines" and is still byte for byte as it was.
TEST(SettingsCommands, FailOnAFileOfMoreThanThreeLinesAndWriteNothing) {
  ScratchDirectory dir;
  Settings settings(dir.file(kSettingsFileName, "events.dat\r\n30\r\nFalse\r\nfourth\r\n"));
  EXPECT_EQ(settings.setTimerLength(45).reason(), "more than three lines");
  EXPECT_EQ(readBytes(dir / kSettingsFileName), "events.dat\r\n30\r\nFalse\r\nfourth\r\n");
}

// Two copies of the program, each running a settings command on a line of its own at the same
// moment: each rewrites only its line of the file as it stands under the lock, so neither
// change is lost.
TEST(SettingsCommands, TwoCommandsAtOnceInTwoProcessesBothLand) {
  // kPairs rounds each reset the file and run setTimerLength and setFlashScreen in two children at
  // once. failed, lost and spoiled count rounds with a bad exit, a missing change, or any other
  // difference in the file.
  constexpr int kPairs = 100;
  ScratchDirectory dir;
  const fs::path file = dir / kSettingsFileName;
  const std::string notes = "\r\nnotes\r\n";
  int lost = 0, spoiled = 0, failed = 0;
  for (int pair = 0; pair < kPairs; ++pair) {
    testing::writeBytes(file, "events.dat\r\n30\r\nFalse\r\n" + notes);
    const auto [timer, flash] = testing::inTwoChildrenAtOnce(
        [] { return true; }, [&] { return Settings(file).setTimerLength(45) ? 0 : 1; },
        [&] { return Settings(file).setFlashScreen(true) ? 0 : 1; });
    // A child counts as done only if it exited normally with status 0.
    failed += (WIFEXITED(timer) && WEXITSTATUS(timer) == 0 && WIFEXITED(flash) && WEXITSTATUS(flash) == 0) ? 0 : 1;
    const std::string after = readBytes(file);
    // Only the first three lines are checked, for both changes; the next line also checks the
    // notes.
    lost += after.starts_with("events.dat\r\n45\r\nTrue\r\n") ? 0 : 1;
    spoiled += after == "events.dat\r\n45\r\nTrue\r\n" + notes ? 0 : 1;
  }
  EXPECT_EQ(failed, 0) << "pairs where a command failed";
  EXPECT_EQ(lost, 0) << "pairs of " << kPairs << " that lost a change";
  EXPECT_EQ(spoiled, 0) << "pairs of " << kPairs << " that left the file otherwise than both changes make it";
}

// With the lock held elsewhere and a 100 ms bound, the command fails with a reason naming flock
// and its pid, and the file is unchanged. After release, the same object saves True.
TEST(SettingsCommands, GiveUpOnALockAnotherProgramHoldsAndWriteNothing) {
  ScratchDirectory dir;
  const fs::path file = dir.file(kSettingsFileName, "events.dat\r\n30\r\nFalse\r\n");
  testing::LockHoldingProcess holder(file);
  Settings settings(file);
  settings.setLockWait({100ms, {}});
  EXPECT_EQ(settings.setFlashScreen(true).reason(),
            "flock (pid " + std::to_string(holder.pid()) + ") is using " + kSettingsFileName);
  EXPECT_EQ(readBytes(file), "events.dat\r\n30\r\nFalse\r\n");
  holder.release();
  EXPECT_TRUE(settings.setFlashScreen(true));
  EXPECT_EQ(readBytes(file), "events.dat\r\n30\r\nTrue\r\n");
}

}  // namespace
}  // namespace dayvane
