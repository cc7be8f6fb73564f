// What the user sees at start-up with damaged files: the message with the file and the reason,
// and the end of the program; or the main window and its reminders. (1000 and 1001 lines:
// tests/shell/test_startup.cpp.)
#include <sys/stat.h>

#include <optional>

#include "storage/file_bytes.hpp"
#include "tests/core/child_process.hpp"
#include "tests/reliability/bad_files.hpp"
#include "tests/shell/program_fixture.hpp"

using namespace dayvane;
using namespace dayvane::testing;

namespace {

// Which of the three endings a row expects. NotFound is the failed read of the settings file,
// DataFileNotOpened is the failed read of the data file it names, and MainWindow is a start that
// goes on to show reminders.
enum class Outcome { MainWindow, NotFound, DataFileNotOpened };

// What stands where the program expects its file, beyond the kinds of bad_files.hpp.
enum class Spoiled {
  No,
  Unreadable,  // its owner may write it but not read it
  Oversized,   // one byte over the bound, as a sparse file
};

// With kind and spoiled defaulted to an ordinary unspoiled file, a row can give just the bytes in
// braces, as in {binaryNoise()}.
struct FileInPlace {
  std::string bytes;
  Place kind = Place::File;
  Spoiled spoiled = Spoiled::No;
};
// The empty bytes are unused here: placeFile puts a directory where the program expects its file.
const FileInPlace kDirectory{"", Place::Directory};

struct StartupRow {
  const char* name;
  FileInPlace settings;
  FileInPlace data;
  Outcome outcome;
  const char* reason = "";                  // with NotFound and DataFileNotOpened: the line under the file
  std::vector<std::string> listLines = {};  // with Outcome::MainWindow
};

FileInPlace settingsWithTimer(const std::string& line2) { return {crLfLines({"events.dat", line2, "False"})}; }
const FileInPlace kGoodSettings = settingsWithTimer("30");
const FileInPlace kGoodData{crLfLines({kWedding, kService})};
const std::vector<std::string> kBothReminders = {kWeddingReminder, kServiceReminder};
// Shared by the 32768 and -32769 rows, one step past each end of the 16-bit range.
const char* const kOutOfRange = "line 2 is not between -32768 and 32767";

const std::vector<StartupRow> kRows = {
    {"settingsIsADirectory", kDirectory, kGoodData, Outcome::NotFound, "not a regular file"},
    {"settingsUnreadable", {kGoodSettings.bytes, Place::File, Spoiled::Unreadable}, kGoodData, Outcome::NotFound,
     "Permission denied"},
    {"settingsOversized", {"", Place::File, Spoiled::Oversized}, kGoodData, Outcome::NotFound, "larger than 16 MiB"},
    {"settingsOfFourLines", {crLfLines({"events.dat", "30", "False", "True"})}, kGoodData, Outcome::NotFound,
     "more than three lines"},
    {"settingsWithEmptyLine2", settingsWithTimer(""), kGoodData, Outcome::NotFound, "line 2 is missing"},
    {"timerNotANumber", settingsWithTimer("soon"), kGoodData, Outcome::NotFound, "line 2 is not a number"},
    {"timerOf32768", settingsWithTimer("32768"), kGoodData, Outcome::NotFound, kOutOfRange},
    {"timerOfMinus32769", settingsWithTimer("-32769"), kGoodData, Outcome::NotFound, kOutOfRange},
    {"timerWithExponent", settingsWithTimer("1e3"), kGoodData, Outcome::NotFound, "line 2 is not a number"},
    {"timerAfterATab", settingsWithTimer("\t45"), kGoodData, Outcome::NotFound, "line 2 is not a number"},
    {"timerInBlanks", settingsWithTimer(" 45 "), kGoodData, Outcome::MainWindow, "", kBothReminders},
    {"timerWithFraction", settingsWithTimer("45.9"), kGoodData, Outcome::MainWindow, "", kBothReminders},
    // A byte-order mark says the file is UTF-8; it is no part of the first line.
    {"settingsWithByteOrderMark", {kByteOrderMark + kGoodSettings.bytes}, kGoodData, Outcome::MainWindow, "",
     kBothReminders},
    {"settingsInUtf16", {utf16(kGoodSettings.bytes, ByteOrder::LittleEndian)}, kGoodData, Outcome::MainWindow, "",
     kBothReminders},
    {"dataMissing", {crLfLines({"absent.dat", "30", "False"})}, kGoodData, Outcome::DataFileNotOpened,
     "No such file or directory"},
    {"dataIsADirectory", kGoodSettings, kDirectory, Outcome::DataFileNotOpened, "not a regular file"},
    {"dataIsANamedPipe", kGoodSettings, {"", Place::NamedPipe}, Outcome::DataFileNotOpened, "not a regular file"},
    {"dataIsAnEndlessDevice", kGoodSettings, {"", Place::EndlessDevice}, Outcome::DataFileNotOpened, "not a regular file"},
    {"dataUnreadable", kGoodSettings, {kGoodData.bytes, Place::File, Spoiled::Unreadable}, Outcome::DataFileNotOpened,
     "Permission denied"},
    {"dataOversized", kGoodSettings, {"", Place::File, Spoiled::Oversized}, Outcome::DataFileNotOpened, "larger than 16 MiB"},
    {"dataOfBinaryNoise", kGoodSettings, {binaryNoise()}, Outcome::MainWindow, "", kNoReminders},
    {"dataWithNulBytes", kGoodSettings, {crLfLines({std::string(55, '\0'), kService})}, Outcome::MainWindow, "",
     {kServiceReminder}},
    {"dataWithALineOfAMegabyte", kGoodSettings, {crLfLines({kWedding + std::string(1 << 20, 'x')})},
     Outcome::MainWindow, "", {kWeddingReminder}},
    {"dataWithEmptyFirstLine", kGoodSettings, {crLfLines({"", kWedding})}, Outcome::MainWindow, "", kNoReminders},
    {"dataWithImpossibleDate", kGoodSettings,
     {crLfLines({recordOf("31 Feb 2001", "No such day", "365", "1"), kService})}, Outcome::MainWindow, "",
     {kServiceReminder}},
    {"dataWithByteOrderMark", kGoodSettings, {kByteOrderMark + kGoodData.bytes}, Outcome::MainWindow, "",
     kBothReminders},
    {"dataInUtf16LittleEndian", kGoodSettings, {utf16(kGoodData.bytes, ByteOrder::LittleEndian)},
     Outcome::MainWindow, "", kBothReminders},
    {"dataInUtf16BigEndian", kGoodSettings, {utf16(kGoodData.bytes, ByteOrder::BigEndian)}, Outcome::MainWindow,
     "", kBothReminders},
};

// GoogleTest prints a row by its name instead of its bytes, which may hold a megabyte or NUL
// bytes.
void PrintTo(const StartupRow& row, std::ostream* out) { *out << row.name; }

// The spoiling runs after the file is placed. The chmod and the resize act on a file that must
// already exist.
void placeFile(const std::filesystem::path& path, const FileInPlace& file) {
  place(path, file.bytes, file.kind);
  // Mode 0200 lets the owner write but not read, so a read by the owner fails with "Permission
  // denied".
  if (file.spoiled == Spoiled::Unreadable) ::chmod(path.c_str(), 0200);
  // The bytes are empty, so the resize alone makes the size kFileSizeLimit + 1, one byte past the
  // bound.
  if (file.spoiled == Spoiled::Oversized) std::filesystem::resize_file(path, kFileSizeLimit + 1);
}

bool needsAnOrdinaryUser(const StartupRow& row) {
  return row.settings.spoiled == Spoiled::Unreadable || row.data.spoiled == Spoiled::Unreadable;
}

class BadFilesAtStartup : public ProgramFixture, public ::testing::WithParamInterface<StartupRow> {
 protected:
  // Root reads any file, so a file its owner may not read is tried by a start as an ordinary
  // user, in a child process: what it showed comes back one text to a line.
  void startAsAnOrdinaryUser() {
    // The folder goes to the unprivileged user before the child starts. After the child gives up
    // root, it can still reach both files.
    handToUnprivilegedUser(path(""));
    const ChildOutcome child = inChild([this] {
      // This text has no separator and is not "ended". The parent therefore sees a running program
      // with no messages, and the row's expectations fail.
      if (!becomeUnprivileged()) return std::string("could not give up root");
      start();
      std::string shown;
      // Each text is followed by 0x1f and the state word comes last. For example, one headline and
      // one detail give "headline\x1fdetail\x1fended", which splits into three parts.
      for (const QString& text : messages.shown + messages.details) shown += text.toStdString() + '\x1f';
      return shown + (programEnd.ended() ? "ended" : "running");
    });
    // The child's output is printed if it did not finish, so a crash in the child shows what it
    // wrote.
    ASSERT_TRUE(child.finished()) << child.output;
    QStringList parts = QString::fromStdString(child.output).split(QChar(0x1f));
    ASSERT_GE(parts.size(), 1);
    // takeLast removes the state word, so only the shown texts remain in parts.
    ended_ = parts.takeLast() == "ended";
    // One headline and one detail when the start failed.
    if (parts.size() == 2) {
      messages.shown = {parts[0]};
      messages.details = {parts[1]};
    }
  }
  // A start in the child leaves no program here, so the state word sent back by the child stands
  // in for programEnd.
  bool ended() const { return program ? programEnd.ended() : ended_; }

 private:
  bool ended_ = false;
};

TEST_P(BadFilesAtStartup, showsTheUserItsOutcomeAndWhy) {
  const StartupRow& row = GetParam();
  // Both files are in place before the start. The settings file's first line names the data file,
  // which is events.dat in kGoodSettings.
  placeFile(path("dayvane.ini"), row.settings);
  placeFile(path("events.dat"), row.data);
  if (needsAnOrdinaryUser(row))
    startAsAnOrdinaryUser();
  else
    start();

  switch (row.outcome) {
    case Outcome::NotFound:
      EXPECT_EQ(messages.shown, QStringList{"Dayvane.ini not found"});
      EXPECT_EQ(messages.details, QStringList{QStringLiteral("The settings file ") + fullName("dayvane.ini") +
                                              QStringLiteral(" could not be read.\n") + row.reason});
      break;
    case Outcome::DataFileNotOpened: {
      EXPECT_EQ(messages.shown, QStringList{"File not opened"});
      const std::string named = row.settings.bytes.substr(0, row.settings.bytes.find('\r'));
      EXPECT_EQ(messages.details, QStringList{QStringLiteral("The data file ") + fullName(named) +
                                              QStringLiteral(", named in ") + fullName("dayvane.ini") +
                                              QStringLiteral(", could not be read.\n") + row.reason});
      break;
    }
    case Outcome::MainWindow:
      EXPECT_TRUE(messages.shown.isEmpty());
      EXPECT_FALSE(programEnd.ended());
      ASSERT_NE(programWindow<MainWindow>("frmRemind"), nullptr);
      EXPECT_TRUE(mainWindow().isVisible());
      QStringList expected;
      // Latin-1 turns each byte into one character, so expected lines with bytes above 127 compare
      // byte for byte.
      for (const std::string& line : row.listLines) expected << QString::fromLatin1(line.data(), qsizetype(line.size()));
      EXPECT_EQ(listLines(), expected);
      // A row that opens the main window returns here and skips the end-of-program checks below.
      return;
  }
  // Only the two failure outcomes reach this point, and both must have ended the program.
  EXPECT_TRUE(ended());
  // A child's exit code and windows are gone with the child, so only a start in this process
  // checks them.
  if (!program) return;  // started in a child
  // After a failed start the program exits with code 1 and leaves no top-level window visible.
  EXPECT_EQ(programEnd.exitCodes, std::vector<int>{1});
  for (QWidget* window : QApplication::topLevelWidgets()) EXPECT_FALSE(window->isVisible());
}

// Each instance is named after its row, e.g.
// Rows/BadFilesAtStartup.showsTheUserItsOutcomeAndWhy/dataOversized.
INSTANTIATE_TEST_SUITE_P(Rows, BadFilesAtStartup, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
