#include "core/settings_file.hpp"

#include <gtest/gtest.h>

#include "tests/core/test_files.hpp"

namespace dayvane {
namespace {

namespace fs = std::filesystem;
using testing::fixture;
using testing::readBytes;
using testing::ScratchDirectory;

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

TEST(CreateSettingsFile, WritesTheValuesAsASaveDoesButNeverOverAFile) {
  ScratchDirectory dir;
  ASSERT_TRUE(createSettingsFile(dir / kSettingsFileName, {"events.dat", 30, "False"}));
  EXPECT_EQ(readBytes(dir / kSettingsFileName), "events.dat\r\n30\r\nFalse\r\n");
  EXPECT_EQ(createSettingsFile(dir / kSettingsFileName, {"family.dat", 9999, "True"}).reason(), "File exists");
  EXPECT_EQ(readBytes(dir / kSettingsFileName), "events.dat\r\n30\r\nFalse\r\n");
}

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
  EXPECT_EQ(startup->lines[1], "C:\\Events\\new.dat");
  EXPECT_EQ(startup->lines[0], "");
}

TEST(SettingsWriters, FailAndCreateNothingWhenTheFileIsMissing) {
  ScratchDirectory dir;
  std::array<std::string, 4> lines{"", "family.dat", "30", "False"};
  EXPECT_EQ(saveCurrentSettings(dir / kSettingsFileName, {"family.dat", 30, "False"}).reason(),
            "No such file or directory");
  EXPECT_EQ(saveStartupSettings(dir / kSettingsFileName, lines, "other.dat").reason(), "No such file or directory");
  EXPECT_EQ(dir.entryCount(), 0u);
}

TEST(SettingsWriters, FailOnAReadOnlyFileAndLeaveItUnchanged) {
  ScratchDirectory dir;
  const fs::path file = dir.copyOfFixture("settings_45_true.ini");
  fs::permissions(file, fs::perms(0444));
  std::array<std::string, 4> lines{"", "family.dat", "30", "False"};
  EXPECT_EQ(saveCurrentSettings(file, {"family.dat", 30, "False"}).reason(), "Permission denied");
  EXPECT_EQ(saveStartupSettings(file, lines, "other.dat").reason(), "Permission denied");
  EXPECT_EQ(readBytes(file), readBytes(fixture("settings_45_true.ini")));
}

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

}  // namespace
}  // namespace dayvane
