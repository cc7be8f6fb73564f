#include "core/settings_file.hpp"

#include <gtest/gtest.h>

#include "tests/core/test_files.hpp"

namespace dayvane {
namespace {

namespace fs = std::filesystem;
using testing::fixture;
using testing::readBytes;
using testing::ScratchDirectory;

TEST(ReadSettings, ReadsTheThreeLines) {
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
    const std::optional<SettingsRead> read = readSettings(fixture(row.fixture));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->values.dataFilePath, row.dataFilePath);
    EXPECT_EQ(read->values.timerLength, row.timerLength);
    EXPECT_EQ(read->values.flashScreen, row.flashScreen);
  }
}

TEST(ReadSettings, KeepsTheLinesAsReadInSlotsOneToThree) {
  const std::optional<SettingsRead> read = readSettings(fixture("settings_fraction.ini"));
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->lines, (std::array<std::string, 4>{"", "family.dat", "45.9", "False"}));
}

TEST(ReadSettings, FailsOnAFileItCannotUse) {
  const std::string rows[] = {
      "missing.ini",                    "settings_four_lines.ini",
      "settings_empty_first_line.ini",  "settings_one_line.ini",
      "settings_not_a_number.ini",      "settings_out_of_range.ini",
  };
  for (const auto& name : rows) {
    SCOPED_TRACE(name);
    EXPECT_EQ(readSettings(fixture(name)), std::nullopt);
  }
}

TEST(WriteCurrentSettings, WritesTheValuesInForce) {
  ScratchDirectory dir;
  const fs::path file = dir.copyOfFixture("settings_45_true.ini");
  ASSERT_TRUE(writeCurrentSettings(file, {"D:\\Other\\work.dat", kTimerOff, "False"}));
  EXPECT_EQ(readBytes(file), "D:\\Other\\work.dat\r\n9999\r\nFalse\r\n");

  ASSERT_TRUE(writeCurrentSettings(file, {"family.dat", -4, "True"}));
  const std::optional<SettingsRead> read = readSettings(file);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->values.dataFilePath, "family.dat");
  EXPECT_EQ(read->values.timerLength, -4);
  EXPECT_EQ(read->values.flashScreen, "True");
}

TEST(WriteStartupSettings, WritesTheNewDataFileWithTheStartUpLines) {
  ScratchDirectory dir;
  const fs::path file = dir.copyOfFixture("settings_fraction.ini");
  std::optional<SettingsRead> startup = readSettings(file);
  ASSERT_TRUE(startup.has_value());
  // The user changes the countdown and the flash screen first...
  ASSERT_TRUE(writeCurrentSettings(file, {"family.dat", 120, "True"}));
  // ...then the default data file, which brings the start-up lines back.
  ASSERT_TRUE(writeStartupSettings(file, startup->lines, "C:\\Events\\new.dat"));
  EXPECT_EQ(readBytes(file), "C:\\Events\\new.dat\r\n45.9\r\nFalse\r\n");
  EXPECT_EQ(startup->lines[1], "C:\\Events\\new.dat");
  EXPECT_EQ(startup->lines[0], "");
}

TEST(SettingsWriters, FailAndCreateNothingWhenTheFileIsMissing) {
  ScratchDirectory dir;
  std::array<std::string, 4> lines{"", "family.dat", "30", "False"};
  EXPECT_FALSE(writeCurrentSettings(dir / kSettingsFileName, {"family.dat", 30, "False"}));
  EXPECT_FALSE(writeStartupSettings(dir / kSettingsFileName, lines, "other.dat"));
  EXPECT_EQ(dir.entryCount(), 0u);
}

TEST(SettingsWriters, FailOnAReadOnlyFileAndLeaveItUnchanged) {
  ScratchDirectory dir;
  const fs::path file = dir.copyOfFixture("settings_45_true.ini");
  fs::permissions(file, fs::perms(0444));
  std::array<std::string, 4> lines{"", "family.dat", "30", "False"};
  EXPECT_FALSE(writeCurrentSettings(file, {"family.dat", 30, "False"}));
  EXPECT_FALSE(writeStartupSettings(file, lines, "other.dat"));
  EXPECT_EQ(readBytes(file), readBytes(fixture("settings_45_true.ini")));
}

}  // namespace
}  // namespace dayvane
