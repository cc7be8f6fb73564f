// view.ini: what a file gives, the defaults where it gives nothing, and what a change writes.
#include "core/view_settings.hpp"

#include <gtest/gtest.h>

#include "tests/core/test_files.hpp"

namespace dayvane {
namespace {

using testing::readBytes;
using testing::ScratchDirectory;

// A hundred lines of "x" after a valid first line make a file longer than the reader takes as
// view.ini. The row that uses it expects the defaults, even though SoonestFirst=True is its first
// line.
std::string hundredLines() {
  std::string lines;
  for (int i = 0; i < 100; ++i) lines += "x\n";
  return lines;
}

TEST(ViewSettings, LoadGivesWhatTheFileSaysAndTheDefaultsElsewhere) {
  ScratchDirectory dir;
  // An empty bytes value means no file is written at all, which checks the defaults: false and an
  // empty folder.
  const struct {
    const char* what;
    std::optional<std::string> bytes;  // nothing: no file
    bool soonestFirst;
    std::string importFolder;
  } rows[] = {
      {"no file", std::nullopt, false, ""},
      {"both values", "SoonestFirst=True\r\nImportFolder=/home/ann/Downloads\r\n", true, "/home/ann/Downloads"},
      {"in any order, LF", "ImportFolder=/srv/Zo\xC3\xAB\nSoonestFirst=False\n", false, "/srv/Zo\xC3\xAB"},
      {"\"true\" is not \"True\"", "SoonestFirst=true\r\n", false, ""},
      {"lines not known are passed over", "Width=800\r\nSoonestFirst=True\r\n", true, ""},
      {"after an empty line nothing is read", "\r\nSoonestFirst=True\r\n", false, ""},
      {"a file of another kind: too long to be ours", "SoonestFirst=True\n" + hundredLines(), false, ""},
  };
  // Each row starts from no file: the file is removed (which does nothing when there is none) and
  // then written again, so no row sees the one before it.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    std::filesystem::remove(dir / kViewSettingsFileName);
    if (row.bytes) dir.file(kViewSettingsFileName, *row.bytes);
    ViewSettings view(dir / kViewSettingsFileName);
    view.load();
    EXPECT_EQ(view.soonestFirst(), row.soonestFirst);
    EXPECT_EQ(view.importFolder(), row.importFolder);
  }
}

TEST(ViewSettings, AChangeWritesItsOwnLineAndKeepsTheOthers) {
  ScratchDirectory dir;
  // after is the file's exact bytes. Every line end comes out as CRLF, a missing key is appended
  // at the end, an existing one is replaced where it stands, and text after an empty line is kept.
  const struct {
    const char* what;
    std::optional<std::string> before;
    std::string after;
  } rows[] = {
      {"a new file", std::nullopt, "SoonestFirst=True\r\n"},
      {"its line replaced", "SoonestFirst=False\r\n", "SoonestFirst=True\r\n"},
      {"other lines kept", "Width=800\nImportFolder=/tmp\n", "Width=800\r\nImportFolder=/tmp\r\nSoonestFirst=True\r\n"},
      {"notes after an empty line kept", "SoonestFirst=\r\n\r\nmy notes\r\n",
       "SoonestFirst=True\r\n\r\nmy notes\r\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    std::filesystem::remove(dir / kViewSettingsFileName);
    if (row.before) dir.file(kViewSettingsFileName, *row.before);
    ViewSettings view(dir / kViewSettingsFileName);
    // The setter writes the file at once, with no load() first, and gives a FileDone. The FileDone
    // is true on success and otherwise carries reason().
    const FileDone written = view.setSoonestFirst(true);
    ASSERT_TRUE(written) << written.reason();
    EXPECT_TRUE(view.soonestFirst());
    EXPECT_EQ(readBytes(dir / kViewSettingsFileName), row.after);
  }
}

// Two writes in a row: the second must keep the line the first wrote. A second ViewSettings on the
// same path then reads both.
TEST(ViewSettings, BothValuesComeBackAtTheNextStart) {
  ScratchDirectory dir;
  ViewSettings view(dir / kViewSettingsFileName);
  ASSERT_TRUE(view.setImportFolder("/home/ann/Address Books"));
  ASSERT_TRUE(view.setSoonestFirst(true));
  ViewSettings later(dir / kViewSettingsFileName);
  later.load();
  EXPECT_TRUE(later.soonestFirst());
  EXPECT_EQ(later.importFolder(), "/home/ann/Address Books");
}

TEST(ViewSettings, AFolderThatIsGoneGivesTheSystemsReasonAndKeepsTheValueForThisRun) {
  ScratchDirectory dir;
  // The "gone" folder is never made, so the write fails with the system's reason, while the value
  // in memory still reads true for the rest of the run.
  ViewSettings view(dir / "gone" / kViewSettingsFileName);
  const FileDone written = view.setSoonestFirst(true);
  ASSERT_FALSE(written);
  EXPECT_EQ(written.reason(), "No such file or directory");
  EXPECT_TRUE(view.soonestFirst());
}

}  // namespace
}  // namespace dayvane
