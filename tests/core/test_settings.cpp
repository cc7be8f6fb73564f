// The settings the program holds and the file they come from: what a hand-written file gives,
// and what the file holds after each change.
#include "core/settings.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "core/settings_file.hpp"
#include "tests/core/child_process.hpp"
#include "tests/core/lock_holder_process.hpp"
#include "tests/core/test_files.hpp"

namespace dayvane {
namespace {

namespace fs = std::filesystem;
using testing::readBytes;
using testing::ScratchDirectory;
using namespace std::chrono_literals;

TEST(Settings, LoadGivesWhatAHandWrittenFileSays) {
  ScratchDirectory dir;
  const struct {
    const char* name;
    std::string bytes;
    std::string dataFile;  // as held: UTF-8
    std::string dataFileName;  // as the file system spells it
    std::int16_t timerLength;
    bool flashScreen;
  } rows[] = {
      {"the program's own form", "C:\\Events\\family.dat\r\n45\r\nTrue\r\n", "C:\\Events\\family.dat",
       "C:\\Events\\family.dat", 45, true},
      {"a fraction, LF line ends", "family.dat\n45.9\nFalse\n", "family.dat", "family.dat", 45, false},
      {"a negative fraction", "family.dat\r\n-3.5\r\nTrue\r\n", "family.dat", "family.dat", -4, true},
      {"the timer off", "family.dat\r\n9999\r\nTrue\r\n", "family.dat", "family.dat", kTimerOff, true},
      {"\"true\" is not \"True\"", "family.dat\r\n30\r\ntrue\r\n", "family.dat", "family.dat", 30, false},
      {"no line 3", "family.dat\r\n60", "family.dat", "family.dat", 60, false},
      {"notes after an empty line", "family.dat\r\n30\r\nTrue\r\n\r\nmy notes\r\n", "family.dat", "family.dat", 30,
       true},
      {"UTF-8 from an editor", "Zo\xC3\xAB.dat\r\n30\r\nTrue\r\n", "Zo\xC3\xAB.dat", "Zo\xC3\xAB.dat", 30, true},
      {"Windows-1252", "Zo\xEB.dat\r\n30\r\nTrue\r\n", "Zo\xC3\xAB.dat", "Zo\xC3\xAB.dat", 30, true},
  };
  // dir.file rewrites the one settings file for each row, so a row never sees the bytes of the row
  // before it.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Settings settings(dir.file(kSettingsFileName, row.bytes));
    const FileDone loaded = settings.load();
    ASSERT_TRUE(loaded) << loaded.reason();
    EXPECT_EQ(settings.dataFile(), row.dataFile);
    // dataFileName is compared separately from dataFile; in these rows both give the same UTF-8
    // spelling.
    EXPECT_EQ(dataFileName(settings), row.dataFileName);
    EXPECT_EQ(settings.timerLength(), row.timerLength);
    EXPECT_EQ(settings.flashScreen(), row.flashScreen);
  }
}

TEST(Settings, ALoadThatFailsKeepsTheValuesInForce) {
  ScratchDirectory dir;
  Settings settings(dir.file(kSettingsFileName, "family.dat\r\n45\r\nTrue\r\n"));
  ASSERT_TRUE(settings.load());
  dir.file(kSettingsFileName, "other.dat\r\nsoon\r\nFalse\r\n");
  EXPECT_EQ(settings.load().reason(), "line 2 is not a number");
  EXPECT_EQ(settings.dataFile(), "family.dat");
  EXPECT_EQ(settings.timerLength(), 45);
  EXPECT_TRUE(settings.flashScreen());
}

// The Settings menu's changes one after another: each is in force at once, and the file holds
// it, in the form the next start reads back the same.
TEST(Settings, EachChangeIsInForceAndInTheFile) {
  // Starts from a plain ASCII file. Each step changes one value; the file must then hold exactly
  // its bytes, with CRLF ends and kTimerOff written as 9999. A UTF-8 data file name goes into this
  // file in its Windows-1252 form.
  ScratchDirectory dir;
  const fs::path file = dir.file(kSettingsFileName, "events.dat\r\n30\r\nFalse\r\n");
  Settings settings(file);
  ASSERT_TRUE(settings.load());
  const struct {
    const char* name;
    std::function<FileDone(Settings&)> change;
    std::string bytes;
  } steps[] = {
      {"timer 120", [](Settings& s) { return s.setTimerLength(120); }, "events.dat\r\n120\r\nFalse\r\n"},
      {"flash screen on", [](Settings& s) { return s.setFlashScreen(true); }, "events.dat\r\n120\r\nTrue\r\n"},
      {"data file", [](Settings& s) { return s.setDataFile("C:\\Events\\family.dat"); },
       "C:\\Events\\family.dat\r\n120\r\nTrue\r\n"},
      {"timer off", [](Settings& s) { return s.setTimerLength(kTimerOff); }, "C:\\Events\\family.dat\r\n9999\r\nTrue\r\n"},
      {"a data file with a letter beyond ASCII", [](Settings& s) { return s.setDataFile("Zo\xC3\xAB.dat"); },
       "Zo\xEB.dat\r\n9999\r\nTrue\r\n"},
      {"flash screen off", [](Settings& s) { return s.setFlashScreen(false); }, "Zo\xEB.dat\r\n9999\r\nFalse\r\n"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    const FileDone written = step.change(settings);
    ASSERT_TRUE(written) << written.reason();
    EXPECT_EQ(readBytes(file), step.bytes);
    // nextStart reads the file the way the next start of the program would, and it must arrive at
    // the values in force in settings.
    Settings nextStart(file);
    ASSERT_TRUE(nextStart.load());
    EXPECT_EQ(nextStart.dataFile(), settings.dataFile());
    EXPECT_EQ(nextStart.timerLength(), settings.timerLength());
    EXPECT_EQ(nextStart.flashScreen(), settings.flashScreen());
  }
}

// The user must hear why; the value chosen is in force until the program ends all the same.
TEST(Settings, AChangeThatCannotBeWrittenSaysWhyAndStaysInForce) {
  // Each Settings here is never loaded, so its values come from the setters alone. The three files
  // cannot be written: one is missing, one read-only, one a directory. Every setter reports the
  // reason for its file, yet all three getters return the new values.
  ScratchDirectory dir;
  const fs::path readOnly = dir.file("read-only.ini", "events.dat\r\n30\r\nFalse\r\n");
  fs::permissions(readOnly, fs::perms(0444));
  // A directory with a settings-like name, so that writing hits "not a regular file".
  const fs::path folder = dir / "folder.ini";
  fs::create_directory(folder);
  const struct {
    fs::path file;
    std::string reason;
  } rows[] = {
      {dir / "missing.ini", "No such file or directory"},
      {readOnly, "Permission denied"},
      {folder, "not a regular file"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.file);
    Settings settings(row.file);
    EXPECT_EQ(settings.setTimerLength(45).reason(), row.reason);
    EXPECT_EQ(settings.setFlashScreen(true).reason(), row.reason);
    EXPECT_EQ(settings.setDataFile("family.dat").reason(), row.reason);
    EXPECT_EQ(settings.timerLength(), 45);
    EXPECT_TRUE(settings.flashScreen());
    EXPECT_EQ(settings.dataFile(), "family.dat");
  }
  // The setters never create a missing settings file.
  EXPECT_FALSE(fs::exists(dir / "missing.ini")) << "nothing is created";
  EXPECT_EQ(readBytes(readOnly), "events.dat\r\n30\r\nFalse\r\n");
}

// Each settings command writes its own line and nothing else: the other lines as they stand,
// in whatever form (UTF-8 from an editor, LF line ends), and all that follows the first empty
// line, byte for byte.
TEST(Settings, WriteTheirOwnLineAndKeepEveryOtherByte) {
  ScratchDirectory dir;
  const std::string utf8Name = "C:\\Users\\Zo\xC3\xAB\\\xE2\x82\xAC events.dat";
  // The UTF-16 rows pass explicit lengths of 20 and 32 so that std::string keeps the zero bytes.
  // Their literals split wherever a digit follows \0, since "\03" or "\00" would be read as one
  // octal escape.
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
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Settings settings(dir.file(kSettingsFileName, row.before));
    const FileDone written = row.command(settings);
    ASSERT_TRUE(written) << written.reason();
    // The file is read back by name and compared with the expected bytes of its row.
    EXPECT_EQ(readBytes(dir / kSettingsFileName), row.after);
  }
}

// A fourth line that does not follow an empty line is not notes, so the command refuses the file
// with "more than three lines" before writing anything.
TEST(Settings, FailOnAFileOfMoreThanThreeLinesAndWriteNothing) {
  ScratchDirectory dir;
  Settings settings(dir.file(kSettingsFileName, "events.dat\r\n30\r\nFalse\r\nfourth\r\n"));
  EXPECT_EQ(settings.setTimerLength(45).reason(), "more than three lines");
  EXPECT_EQ(readBytes(dir / kSettingsFileName), "events.dat\r\n30\r\nFalse\r\nfourth\r\n");
}

// Two copies of the program, each running a settings command on a line of its own at the same
// moment: each rewrites only its line of the file as it stands under the lock, so neither
// change is lost.
TEST(Settings, TwoCommandsAtOnceInTwoProcessesBothLand) {
  // Each of the kPairs rounds resets the file and runs the two commands in two child processes at
  // once. The three counters each record a different way a round can go wrong.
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
    // WEXITSTATUS only means something after a normal exit, so a child that was ended by a signal
    // counts as failed.
    failed += (WIFEXITED(timer) && WEXITSTATUS(timer) == 0 && WIFEXITED(flash) && WEXITSTATUS(flash) == 0) ? 0 : 1;
    const std::string after = readBytes(file);
    // Only the first three lines are checked, for both changes.
    lost += after.starts_with("events.dat\r\n45\r\nTrue\r\n") ? 0 : 1;
    // The whole file must equal both changes plus the untouched notes.
    spoiled += after == "events.dat\r\n45\r\nTrue\r\n" + notes ? 0 : 1;
  }
  EXPECT_EQ(failed, 0) << "pairs where a command failed";
  EXPECT_EQ(lost, 0) << "pairs of " << kPairs << " that lost a change";
  EXPECT_EQ(spoiled, 0) << "pairs of " << kPairs << " that left the file otherwise than both changes make it";
}

// Another process holds a lock on the file. setLockWait bounds the wait to 100 ms and passes no
// pause callable. The reason names the holder, "flock", by its pid. After the lock is released,
// the same Settings object saves.
TEST(Settings, GiveUpOnALockAnotherProgramHoldsAndWriteNothing) {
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
