// What the user sees at start-up with damaged files: the message and the end of the program,
// or the main window and its reminders. (1000 and 1001 lines: tests/shell/test_startup.cpp.)
#include <optional>

#include "tests/reliability/bad_files.hpp"
#include "tests/shell/program_fixture.hpp"

using namespace dayvane;
using namespace dayvane::testing;

namespace {

enum class Outcome { MainWindow, NotFound, NotFoundIn };

struct FileInPlace {
  std::string bytes;
  Place kind = Place::File;
};
const FileInPlace kDirectory{"", Place::Directory};

struct StartupRow {
  const char* name;
  FileInPlace settings;
  FileInPlace data;
  Outcome outcome;
  std::vector<std::string> listLines = {};  // with Outcome::MainWindow
};

FileInPlace settingsWithTimer(const std::string& line2) { return {crLfLines({"events.dat", line2, "False"})}; }
const FileInPlace kGoodSettings = settingsWithTimer("30");
const FileInPlace kGoodData{crLfLines({kWedding, kService})};

const std::vector<StartupRow> kRows = {
    {"settingsIsADirectory", kDirectory, kGoodData, Outcome::NotFound},
    {"settingsOfFourLines", {crLfLines({"events.dat", "30", "False", "True"})}, kGoodData, Outcome::NotFound},
    {"settingsWithEmptyLine2", settingsWithTimer(""), kGoodData, Outcome::NotFound},
    {"timerOf32768", settingsWithTimer("32768"), kGoodData, Outcome::NotFound},
    {"timerOfMinus32769", settingsWithTimer("-32769"), kGoodData, Outcome::NotFound},
    {"timerWithExponent", settingsWithTimer("1e3"), kGoodData, Outcome::NotFound},
    {"timerAfterATab", settingsWithTimer("\t45"), kGoodData, Outcome::NotFound},
    {"timerInBlanks", settingsWithTimer(" 45 "), kGoodData, Outcome::MainWindow, {kWeddingReminder, kServiceReminder}},
    {"timerWithFraction", settingsWithTimer("45.9"), kGoodData, Outcome::MainWindow, {kWeddingReminder, kServiceReminder}},
    {"settingsWithByteOrderMark", {kByteOrderMark + kGoodSettings.bytes}, kGoodData, Outcome::NotFoundIn},
    {"dataIsADirectory", kGoodSettings, kDirectory, Outcome::NotFoundIn},
    {"dataIsANamedPipe", kGoodSettings, {"", Place::NamedPipe}, Outcome::NotFoundIn},
    {"dataIsAnEndlessDevice", kGoodSettings, {"", Place::EndlessDevice}, Outcome::NotFoundIn},
    {"dataOfBinaryNoise", kGoodSettings, {binaryNoise()}, Outcome::MainWindow, kNoReminders},
    {"dataWithNulBytes", kGoodSettings, {crLfLines({std::string(55, '\0'), kService})}, Outcome::MainWindow,
     {kServiceReminder}},
    {"dataWithALineOfAMegabyte", kGoodSettings, {crLfLines({kWedding + std::string(1 << 20, 'x')})},
     Outcome::MainWindow, {kWeddingReminder}},
    {"dataWithEmptyFirstLine", kGoodSettings, {crLfLines({"", kWedding})}, Outcome::MainWindow, kNoReminders},
    {"dataWithImpossibleDate", kGoodSettings, {crLfLines({recordOf("31 Feb 2001", "No such day", "365", "1"), kService})},
     Outcome::MainWindow, {kServiceReminder}},
    {"dataWithByteOrderMark", kGoodSettings, {kByteOrderMark + kGoodData.bytes}, Outcome::MainWindow,
     {kServiceReminder}},
};

void PrintTo(const StartupRow& row, std::ostream* out) { *out << row.name; }

class BadFilesAtStartup : public ProgramFixture, public ::testing::WithParamInterface<StartupRow> {};

TEST_P(BadFilesAtStartup, showsTheUserItsOutcome) {
  const StartupRow& row = GetParam();
  place(path("dayvane.ini"), row.settings.bytes, row.settings.kind);
  place(path("events.dat"), row.data.bytes, row.data.kind);
  start();

  switch (row.outcome) {
    case Outcome::NotFound:
      EXPECT_EQ(messages.shown, QStringList{"Dayvane.ini not found"});
      EXPECT_EQ(messages.details, QStringList{QStringLiteral("The settings file ") + fullName("dayvane.ini") +
                                              QStringLiteral(" could not be read.")});
      break;
    case Outcome::NotFoundIn:
      EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Dayvane.ini not found in ") + dir.path()});
      // The data file as the settings file names it, which a damaged settings file may spoil.
      EXPECT_EQ(messages.details,
                QStringList{QStringLiteral("The data file ") + fullName(program->state.DataFilePath) +
                            QStringLiteral(", named in ") + fullName("dayvane.ini") +
                            QStringLiteral(", could not be read.")});
      break;
    case Outcome::MainWindow:
      EXPECT_TRUE(messages.shown.isEmpty());
      EXPECT_FALSE(programEnd.ended());
      ASSERT_NE(program->createdMainWindow(), nullptr);
      EXPECT_TRUE(mainWindow().isVisible());
      QStringList expected;
      for (const std::string& line : row.listLines) expected << QString::fromLatin1(line.data(), qsizetype(line.size()));
      EXPECT_EQ(listLines(), expected);
      return;
  }
  EXPECT_EQ(programEnd.exitCodes.size(), 1u);
  for (QWidget* window : QApplication::topLevelWidgets()) EXPECT_FALSE(window->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Rows, BadFilesAtStartup, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
