// The flash screen toggle and the Default Data File command, on a real settings file.
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <filesystem>

#include "preferences/settings_commands.hpp"
#include "preferences/timer_dialog.hpp"
#include "shell/flash_screen.hpp"
#include "tests/shell/program_fixture.hpp"
#include "tests/shell/record_files.hpp"

using namespace dayvane;
using namespace dayvane::testing;
using namespace std::chrono_literals;

namespace {

const std::string kCar = recordLine("30 Dec 1990", "Car service", "000", '2');
const std::string kLibrary = recordLine("10 Jan 1980", "Library card", "005", '1');
const std::string kParty = recordLine("31 Dec 1999", "Party", "003", '1');

class SettingsCommands : public ProgramFixture {
 protected:
  void startWith(const std::string& timer, const std::string& flash) {
    writeSettings("events.dat", timer, flash);
    writeFile("events.dat", {kCar});
    writeFile("other.dat", {kLibrary});
    start();
    if (!program->createdMainWindow())  // the flash screen is up: go on at once
      control<QPushButton>(program->createdFlashScreen(), "cmdFlashScreen")->click();
    ASSERT_NE(program->createdMainWindow(), nullptr);
    editView();
  }
  // The edit view as Make Changes leaves it: Timer Length and Default Data File are enabled there.
  void editView() {
    mainWindow().stopCountdown();
    mainWindow().setCommandStates(MainWindow::View::Edit);
    mainWindow().showColumnHeadings(true);
  }
  void addUnsaved() {
    program->state.Records.setSlot(program->state.Records.firstEmptySlot(), kParty);
    program->state.ChangeMarker = "Add";
  }
  void chooseDefault(const std::optional<QString>& chosen) {
    fileDialogs.choices = {chosen};
    menuItem("DataFileLocation")->trigger();
  }
  std::vector<std::string> records() const { return recordList(program->state.Records); }
  bool countdownRunning() { return control<QTimer>("Timer1")->isActive(); }
};

// --- Flash screen ----------------------------------------------------------------------------

TEST_F(SettingsCommands, flashScreenToggledTwice_writesEachStateAndEndsWhereItStarted) {
  for (const bool startsOn : {false, true}) {
    SCOPED_TRACE(startsOn ? "starts on" : "starts off");
    startWith("45", startsOn ? "True" : "False");
    const QString first = startsOn ? "&Flash Screen Disabled" : "&Flash Screen Enabled";
    const QString second = startsOn ? "&Flash Screen Enabled" : "&Flash Screen Disabled";
    const std::string flashStates[] = {startsOn ? "False" : "True", startsOn ? "True" : "False"};
    ASSERT_EQ(menuItem("FlashScreenCheck")->text(), second);

    menuItem("FlashScreenCheck")->trigger();
    EXPECT_EQ(menuItem("FlashScreenCheck")->text(), first);
    EXPECT_EQ(program->state.FlashScreen, flashStates[0]);
    EXPECT_EQ(readFile("dayvane.ini"), crlf({"events.dat", "45", flashStates[0]}));

    menuItem("FlashScreenCheck")->trigger();
    EXPECT_EQ(menuItem("FlashScreenCheck")->text(), second);
    EXPECT_EQ(readFile("dayvane.ini"), crlf({"events.dat", "45", flashStates[1]}));
    EXPECT_TRUE(messages.shown.isEmpty());
  }
}

TEST_F(SettingsCommands, flashScreenToggle_leavesTheViewAndTheCountdownAlone) {
  startWith("30", "False");
  mainWindow().Remind();
  menuItem("FlashScreenCheck")->trigger();
  EXPECT_TRUE(countdownRunning());
  EXPECT_TRUE(control<QPushButton>("cmdChange")->isEnabled());
}

// What can happen to the settings file while the program runs, and the reason the user reads.
struct SettingsFileSpoiled {
  const char* title;
  void (*spoil)(const std::filesystem::path& settingsFile);
  const char* reason;
};

class FlashScreenToggleNotWritten : public SettingsCommands,
                                    public ::testing::WithParamInterface<SettingsFileSpoiled> {};

TEST_P(FlashScreenToggleNotWritten, saysWhyAndKeepsTheNewState) {
  startWith("30", "False");
  const std::filesystem::path settings = path("dayvane.ini");
  GetParam().spoil(settings);
  menuItem("FlashScreenCheck")->trigger();
  EXPECT_EQ(messages.shown, QStringList{"Settings not saved"});
  EXPECT_EQ(messages.details, QStringList{QStringLiteral("The settings file ") + fullName("dayvane.ini") +
                                          QStringLiteral(" could not be written.\n") + GetParam().reason});
  EXPECT_EQ(program->state.FlashScreen, "True");
  EXPECT_EQ(menuItem("FlashScreenCheck")->text(), "&Flash Screen Enabled");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, FlashScreenToggleNotWritten,
    ::testing::Values(
        SettingsFileSpoiled{"removed", [](const std::filesystem::path& file) { std::filesystem::remove(file); },
                            "No such file or directory"},
        SettingsFileSpoiled{"madeReadOnly",
                            [](const std::filesystem::path& file) {
                              std::filesystem::permissions(file, std::filesystem::perms::owner_read);
                            },
                            "Permission denied"},
        SettingsFileSpoiled{"replacedByAFolder",
                            [](const std::filesystem::path& file) {
                              std::filesystem::remove(file);
                              std::filesystem::create_directory(file);
                            },
                            "not a regular file"}),
    [](const ::testing::TestParamInfo<SettingsFileSpoiled>& info) { return std::string(info.param.title); });

// --- Default Data File -----------------------------------------------------------------------

TEST_F(SettingsCommands, defaultDataFile_readsTheChosenFileWritesTheStartupLinesAndRefreshes) {
  startWith("30", "False");
  chooseDefault(fullName("other.dat"));

  ASSERT_EQ(fileDialogs.opened.size(), 1u);
  EXPECT_EQ(fileDialogs.opened[0].title, "Open");
  EXPECT_EQ(fileDialogs.opened[0].filter, "dat Files (*.dat)|*.dat");
  EXPECT_EQ(fileDialogs.opened[0].initialName, "events.dat");
  EXPECT_EQ(program->state.DataFilePath, path("other.dat").string());
  EXPECT_EQ(program->state.SettingsLines[1], path("other.dat").string());
  EXPECT_EQ(records(), std::vector<std::string>{kLibrary});
  EXPECT_EQ(readFile("dayvane.ini"), crlf({path("other.dat").string(), "30", "False"}));
  EXPECT_TRUE(control<QPushButton>("cmdChange")->isEnabled()) << "back in the reminder view";
  EXPECT_TRUE(countdownRunning());
  EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(SettingsCommands, aTimerChangeThenADefaultDataFile_writesTheStartupLengthBack) {
  startWith("30", "False");
  menuItem("Timer")->trigger();
  control<QRadioButton>(program->createdTimerDialog(), "optSixty")->click();
  control<QPushButton>(program->createdTimerDialog(), "cmdTimer")->click();
  ASSERT_EQ(readFile("dayvane.ini"), crlf({"events.dat", "60", "False"}));

  editView();
  chooseDefault(fullName("other.dat"));
  EXPECT_EQ(readFile("dayvane.ini"), crlf({path("other.dat").string(), "30", "False"}));
  EXPECT_EQ(program->state.TimerLength, 60) << "the length in force stays for this run";
}

TEST_F(SettingsCommands, defaultDataFileCancelled_leavesTheCountdownStoppedAndSaysNothing) {
  startWith("30", "False");
  mainWindow().Remind();
  clock.advance(1s);
  mainWindow().Timer1Timer();
  mainWindow().setCommandStates(MainWindow::View::Edit);
  const std::string settings = readFile("dayvane.ini");
  chooseDefault(std::nullopt);
  EXPECT_FALSE(countdownRunning());
  EXPECT_EQ(labelText("lblTimer"), "");
  EXPECT_TRUE(messages.shown.isEmpty());
  EXPECT_EQ(program->state.DataFilePath, "events.dat");
  EXPECT_EQ(readFile("dayvane.ini"), settings);
  EXPECT_TRUE(control<QPushButton>("cmdAddEvent")->isEnabled()) << "the view is left as it was";
}

TEST_F(SettingsCommands, defaultDataFileWithAnEmptyName_isNotChanged) {
  startWith("30", "False");
  const std::string settings = readFile("dayvane.ini");
  chooseDefault(QString());
  EXPECT_EQ(messages.shown, QStringList{"Default data file not changed"});
  EXPECT_EQ(program->state.DataFilePath, "events.dat");
  EXPECT_EQ(readFile("dayvane.ini"), settings);
}

TEST_F(SettingsCommands, defaultDataFileThatCannotBeRead_changesNothingAndSaysSo) {
  startWith("30", "False");
  writeFile("long.dat", std::vector<std::string>(1001, kLibrary));
  std::filesystem::create_directory(path("folder.dat"));
  const std::string settings = readFile("dayvane.ini");
  const struct {
    const char* name;
    const char* reason;
  } rows[] = {{"missing.dat", "No such file or directory"},
              {"long.dat", "more than 1000 lines"},
              {"folder.dat", "not a regular file"}};
  for (const auto& [name, reason] : rows) {
    SCOPED_TRACE(name);
    messages.shown.clear();
    messages.details.clear();
    chooseDefault(fullName(name));
    EXPECT_EQ(messages.shown, QStringList{"File not opened.  Default data file not changed"});
    EXPECT_EQ(messages.details, QStringList{QStringLiteral("The data file ") + fullName(name) +
                                            QStringLiteral(" could not be read.\n") + reason});
    EXPECT_EQ(program->state.DataFilePath, "events.dat");
    EXPECT_EQ(program->state.SettingsLines[1], "events.dat");
    EXPECT_EQ(records(), std::vector<std::string>{kCar});
    EXPECT_EQ(readFile("dayvane.ini"), settings);
  }
}

struct UnsavedCase {
  const char* title;
  Answer answer;
  bool switched;
  std::vector<std::string> eventsAfter;  // events.dat once the command is over, before Exit
};

class DefaultDataFileWithChanges : public SettingsCommands, public ::testing::WithParamInterface<UnsavedCase> {};

TEST_P(DefaultDataFileWithChanges, asksToSaveAndNeverWritesOneFilesRecordsIntoAnother) {
  const UnsavedCase& c = GetParam();
  startWith("30", "False");
  addUnsaved();
  messages.answers = {c.answer};
  chooseDefault(fullName("other.dat"));

  EXPECT_EQ(messages.shown, QStringList{"Save Current File?"});
  EXPECT_EQ(readFile("events.dat"), crlf(c.eventsAfter));
  if (c.switched) {
    EXPECT_EQ(program->state.DataFilePath, path("other.dat").string());
    EXPECT_EQ(records(), std::vector<std::string>{kLibrary});
    EXPECT_EQ(program->state.ChangeMarker, "");
  } else {
    EXPECT_EQ(program->state.DataFilePath, "events.dat");
    EXPECT_EQ(records(), (std::vector<std::string>{kCar, kParty}));
    EXPECT_EQ(readFile("dayvane.ini"), crlf({"events.dat", "30", "False"}));
  }
  click("cmdExit");  // saves what is still unsaved into its own file
  EXPECT_TRUE(programEnd.ended());
  EXPECT_EQ(readFile("other.dat"), crlf({kLibrary})) << "the chosen file keeps its own records";
  if (!c.switched) {
    EXPECT_EQ(readFile("events.dat"), crlf({kCar, kParty}));
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, DefaultDataFileWithChanges,
                         ::testing::Values(UnsavedCase{"answeredYes", Answer::Yes, true, {kCar, kParty}},
                                           UnsavedCase{"answeredNo", Answer::No, true, {kCar}},
                                           UnsavedCase{"answeredCancel", Answer::Cancel, false, {kCar}}),
                         [](const ::testing::TestParamInfo<UnsavedCase>& info) { return std::string(info.param.title); });

TEST_F(SettingsCommands, defaultDataFileWithTheSettingsFileRemoved_saysSoButUsesTheFile) {
  startWith("30", "False");
  std::filesystem::remove(path("dayvane.ini"));
  chooseDefault(fullName("other.dat"));
  EXPECT_EQ(messages.shown, QStringList{"Settings not saved"});
  EXPECT_EQ(messages.details, QStringList{QStringLiteral("The settings file ") + fullName("dayvane.ini") +
                                          QStringLiteral(" could not be written.\nNo such file or directory")});
  EXPECT_EQ(program->state.DataFilePath, path("other.dat").string());
  EXPECT_EQ(records(), std::vector<std::string>{kLibrary});
  EXPECT_FALSE(std::filesystem::exists(path("dayvane.ini")));
  EXPECT_TRUE(countdownRunning());
}

}  // namespace
