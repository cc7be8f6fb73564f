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

TEST(CreateSettingsFile, WritesTheThreeLinesButNeverOverAFile) {
  ScratchDirectory dir;
  ASSERT_TRUE(createSettingsFile(dir / kSettingsFileName, {"events.dat", 30, "False"}));
  EXPECT_EQ(readBytes(dir / kSettingsFileName), "events.dat\r\n30\r\nFalse\r\n");
  EXPECT_EQ(createSettingsFile(dir / kSettingsFileName, {"family.dat", 9999, "True"}).reason(), "File exists");
  EXPECT_EQ(readBytes(dir / kSettingsFileName), "events.dat\r\n30\r\nFalse\r\n");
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

}  // namespace
}  // namespace dayvane
