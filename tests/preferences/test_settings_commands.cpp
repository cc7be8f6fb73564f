// The flash screen toggle and the Default Data File command, on a real settings file.
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <filesystem>

#include "preferences/settings_commands.hpp"
#include "preferences/timer_dialog.hpp"
#include "windows/flash_screen.hpp"
#include "tests/shell/program_fixture.hpp"
#include "tests/shell/record_files.hpp"

using namespace dayvane;
using namespace dayvane::testing;
using namespace std::chrono_literals;

namespace {

// Each record stands for one file, so the records of the document show which file it holds: kCar
// is in events.dat, kLibrary is in other.dat, and kParty is either added without saving or written
// into hand.dat.
const std::string kCar = recordLine("30 Dec 1990", "Car service", "000", '2');
const std::string kLibrary = recordLine("10 Jan 1980", "Library card", "005", '1');
const std::string kParty = recordLine("31 Dec 1999", "Party", "003", '1');

// Runs on real files in the test folder. Every test starts from dayvane.ini naming events.dat,
// with both data files on disk, and begins in the edit view.
class SettingsCommands : public ProgramFixture {
 protected:
  // `timer` and `flash` become the second and third lines of dayvane.ini. The first line is always
  // events.dat, which holds kCar, while other.dat holds kLibrary and waits to be opened or chosen.
  void startWith(const std::string& timer, const std::string& flash) {
    writeSettings("events.dat", timer, flash);
    writeFile("events.dat", {kCar});
    writeFile("other.dat", {kLibrary});
    start();
    if (!programWindow<MainWindow>("frmRemind"))  // the flash screen is up: go on at once
      control<QPushButton>(programWindow<FlashScreen>("frmGo"), "cmdFlashScreen")->click();
    // This also checks that the flash screen's button, when it showed, really led on to the main
    // window.
    ASSERT_NE(programWindow<MainWindow>("frmRemind"), nullptr);
    editView();
  }
  // The edit view as Make Changes leaves it: Timer Length and Default Data File are enabled there.
  void editView() {
    click("cmdChange");
  }
  // Adds kParty to the document in memory only, so the document is modified while events.dat still
  // holds kCar alone.
  void addUnsaved() {
    program->document().add(Event::fromLine(kParty));
  }
  // Queues one answer for the next file dialog. std::nullopt acts as Cancel, and an empty QString
  // as an empty name, which the tests below treat differently.
  void chooseDefault(const std::optional<QString>& chosen) {
    fileDialogs.choices = {chosen};
    menuItem("DataFileLocation")->trigger();
  }
  // The lines of the records in the open document, in their order, for comparing with the k
  // constants.
  std::vector<std::string> records() const { return eventLines(program->document()); }
  bool countdownRunning() { return control<QTimer>("Timer1")->isActive(); }
};

// --- Flash screen ----------------------------------------------------------------------------

TEST_F(SettingsCommands, flashScreenToggledTwice_writesEachStateAndEndsWhereItStarted) {
  // Each turn calls startWith again, which rewrites dayvane.ini and starts a new program, so the
  // two turns do not share state.
  for (const bool startsOn : {false, true}) {
    SCOPED_TRACE(startsOn ? "starts on" : "starts off");
    startWith("45", startsOn ? "True" : "False");
    const QString first = startsOn ? "&Flash Screen Disabled" : "&Flash Screen Enabled";
    const QString second = startsOn ? "&Flash Screen Enabled" : "&Flash Screen Disabled";
    const std::string flashStates[] = {startsOn ? "False" : "True", startsOn ? "True" : "False"};
    // The menu text names the state now in force. Starting off, it reads "Disabled"; after one
    // trigger it reads "Enabled", and flashScreen() is true.
    ASSERT_EQ(menuItem("FlashScreenCheck")->text(), second);

    menuItem("FlashScreenCheck")->trigger();
    EXPECT_EQ(menuItem("FlashScreenCheck")->text(), first);
    EXPECT_EQ(program->settings().flashScreen(), !startsOn);
    // Only the third line changes; the data file and the 45 are written back as they were.
    EXPECT_EQ(readFile("dayvane.ini"), crlf({"events.dat", "45", flashStates[0]}));

    menuItem("FlashScreenCheck")->trigger();
    EXPECT_EQ(menuItem("FlashScreenCheck")->text(), second);
    EXPECT_EQ(readFile("dayvane.ini"), crlf({"events.dat", "45", flashStates[1]}));
    EXPECT_TRUE(messages.shown.isEmpty());
  }
}

// Called from the reminder view with its countdown running, the toggle must not stop the countdown
// or change which buttons are enabled.
TEST_F(SettingsCommands, flashScreenToggle_leavesTheViewAndTheCountdownAlone) {
  startWith("30", "False");
  mainWindow().showReminders();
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

// Starts with the flash screen off, so a successful toggle would turn it on. The test checks that
// it is on in memory even though nothing could be written.
TEST_P(FlashScreenToggleNotWritten, saysWhyAndKeepsTheNewState) {
  startWith("30", "False");
  const std::filesystem::path settings = path("dayvane.ini");
  GetParam().spoil(settings);
  menuItem("FlashScreenCheck")->trigger();
  EXPECT_EQ(messages.shown, QStringList{"Settings not saved"});
  // The details give the full path of the settings file, then the system's reason on a line of its
  // own.
  EXPECT_EQ(messages.details, QStringList{QStringLiteral("The settings file ") + fullName("dayvane.ini") +
                                          QStringLiteral(" could not be written.\n") + GetParam().reason});
  EXPECT_TRUE(program->settings().flashScreen());
  EXPECT_EQ(menuItem("FlashScreenCheck")->text(), "&Flash Screen Enabled");
}

// The last argument names each instantiated test after `title`, so a failure reads as, for
// example, madeReadOnly.
INSTANTIATE_TEST_SUITE_P(
    Ways, FlashScreenToggleNotWritten,
    ::testing::Values(
        SettingsFileSpoiled{"removed", [](const std::filesystem::path& file) { std::filesystem::remove(file); },
                            "No such file or directory"},
        SettingsFileSpoiled{"madeReadOnly",
                            [](const std::filesystem::path& file) {
                              // Leaves only the owner's read permission, so opening the file for
                              // writing is refused.
                              std::filesystem::permissions(file, std::filesystem::perms::owner_read);
                            },
                            "Permission denied"},
        SettingsFileSpoiled{"replacedByAFolder",
                            [](const std::filesystem::path& file) {
                              std::filesystem::remove(file);
                              // A folder under the settings file's name makes the write fail for a
                              // reason other than a missing file or a permission.
                              std::filesystem::create_directory(file);
                            },
                            "not a regular file"}),
    [](const ::testing::TestParamInfo<SettingsFileSpoiled>& info) { return std::string(info.param.title); });

// --- Each command its own line ----------------------------------------------------------------

// A settings file edited by hand while the program runs: every command writes its own line and
// the others as they stand in the file then, so neither the hand edit nor a file opened for
// this run alone slips into a line the command does not own.
class SettingsCommandOwnLine;
// `command` drives the program through the fixture. `fileAfter` is the expected dayvane.ini, where
// "@OTHER@" stands for other.dat's full path, which is known only once the test folder exists.
struct OwnLineCase {
  const char* title;
  void (*command)(SettingsCommandOwnLine& test);
  std::vector<std::string> fileAfter;
};

// The helpers are public because the lambdas in the case table call them from outside the class.
class SettingsCommandOwnLine : public SettingsCommands, public ::testing::WithParamInterface<OwnLineCase> {
 public:
  void trigger(const char* item) { menuItem(item)->trigger(); }
  // Opens the Timer dialog, picks one option button and confirms with cmdTimer, as a user would.
  void chooseTimerLength(const char* option) {
    trigger("Timer");
    control<QRadioButton>(programWindow<TimerDialog>("frmTimer"), option)->click();
    control<QPushButton>(programWindow<TimerDialog>("frmTimer"), "cmdTimer")->click();
  }
  void chooseDefaultFile(const std::string& name) { chooseDefault(fullName(name)); }
  // Opening a file is followed by cmdChange, so whatever the case does next runs from the edit
  // view, as after startWith.
  void openFile(const std::string& name) {
    fileDialogs.choices = {fullName(name)};
    trigger("OpenFile");
    editView();
  }
};

// The program read "events.dat", "30", "False" at start, but the file now says "hand.dat", "90",
// "Maybe". In the timerLength case only the 90 becomes 60, giving hand.dat, 60, Maybe.
TEST_P(SettingsCommandOwnLine, keepsTheOtherLinesAsTheyStandInTheFile) {
  startWith("30", "False");
  writeFile("hand.dat", {kParty});
  // "Maybe" is not a flash value the program writes, so it shows whether a command other than the
  // flash toggle rewrote the third line from memory.
  writeSettings("hand.dat", "90", "Maybe");  // edited by hand while the program runs
  GetParam().command(*this);
  std::vector<std::string> expected = GetParam().fileAfter;
  if (expected[0] == "@OTHER@") expected[0] = path("other.dat").string();  // as the dialog names it, in full
  EXPECT_EQ(readFile("dayvane.ini"), crlf(expected));
  EXPECT_TRUE(messages.shown.isEmpty());
}

// Notes typed after an empty line are never read, and no command drops them.
TEST_P(SettingsCommandOwnLine, keepsWhatFollowsTheFirstEmptyLineByteForByte) {
  // The notes open with CRLF to make the empty line. They also hold non-ASCII bytes, a bare LF and
  // no line end at the close, all of which must come back unchanged.
  startWith("30", "False");
  writeFile("hand.dat", {kParty});
  const std::string notes = "\r\nnotes typed after an empty line\r\ncaf\xE9 and Zo\xC3\xAB\nno end";
  // Written in binary mode so that every byte reaches the file as given.
  std::ofstream(path("dayvane.ini"), std::ios::binary) << crlf({"hand.dat", "90", "Maybe"}) + notes;
  GetParam().command(*this);
  std::vector<std::string> expected = GetParam().fileAfter;
  if (expected[0] == "@OTHER@") expected[0] = path("other.dat").string();
  EXPECT_EQ(readFile("dayvane.ini"), crlf(expected) + notes);
  EXPECT_TRUE(messages.shown.isEmpty());
}

// In openThenFlashScreenToggle, opening other.dat for this run must not put its name into the
// first line, which therefore stays hand.dat.
INSTANTIATE_TEST_SUITE_P(
    Commands, SettingsCommandOwnLine,
    ::testing::Values(
        OwnLineCase{"flashScreenToggle", [](SettingsCommandOwnLine& test) { test.trigger("FlashScreenCheck"); },
                    {"hand.dat", "90", "True"}},
        OwnLineCase{"timerLength", [](SettingsCommandOwnLine& test) { test.chooseTimerLength("optSixty"); },
                    {"hand.dat", "60", "Maybe"}},
        OwnLineCase{"openThenFlashScreenToggle",
                    [](SettingsCommandOwnLine& test) {
                      test.openFile("other.dat");
                      test.trigger("FlashScreenCheck");
                    },
                    {"hand.dat", "90", "True"}},
        OwnLineCase{"defaultDataFile", [](SettingsCommandOwnLine& test) { test.chooseDefaultFile("other.dat"); },
                    {"@OTHER@", "90", "Maybe"}}),
    [](const ::testing::TestParamInfo<OwnLineCase>& info) { return std::string(info.param.title); });

// The document now uses other.dat, but the first line of the settings file still names events.dat,
// because only the Default Data File command writes that line.
TEST_F(SettingsCommands, openThenFlashScreenToggle_leavesTheDefaultDataFileAsItWas) {
  startWith("45", "False");
  fileDialogs.choices = {fullName("other.dat")};
  menuItem("OpenFile")->trigger();
  menuItem("FlashScreenCheck")->trigger();
  EXPECT_EQ(program->document().fileName(), path("other.dat").string());
  EXPECT_EQ(readFile("dayvane.ini"), crlf({"events.dat", "45", "True"}));
}

// A fourth line makes the file one the program refuses to rewrite. The file is left byte for byte
// as it was, and the new state still applies in memory.
TEST_F(SettingsCommands, aSettingsFileSpoiledByHand_isNotSavedAndSaysWhy) {
  startWith("30", "False");
  writeFile("dayvane.ini", {"events.dat", "30", "False", "a fourth line"});
  menuItem("FlashScreenCheck")->trigger();
  EXPECT_EQ(messages.shown, QStringList{"Settings not saved"});
  EXPECT_EQ(messages.details, QStringList{QStringLiteral("The settings file ") + fullName("dayvane.ini") +
                                          QStringLiteral(" could not be written.\nmore than three lines")});
  EXPECT_EQ(readFile("dayvane.ini"), crlf({"events.dat", "30", "False", "a fourth line"}));
  EXPECT_TRUE(program->settings().flashScreen()) << "in force for this run all the same";
}

// --- Default Data File -----------------------------------------------------------------------

TEST_F(SettingsCommands, defaultDataFile_readsTheChosenFileWritesTheStartupLinesAndRefreshes) {
  startWith("30", "False");
  chooseDefault(fullName("other.dat"));

  ASSERT_EQ(fileDialogs.opened.size(), 1u);
  EXPECT_EQ(fileDialogs.opened[0].title, "Open");
  EXPECT_EQ(fileDialogs.opened[0].filter, "dat Files (*.dat)|*.dat");
  // The dialog opens on the current data file's name as the settings file gives it, which is the
  // bare events.dat.
  EXPECT_EQ(fileDialogs.opened[0].initialName, "events.dat");
  EXPECT_EQ(program->document().fileName(), path("other.dat").string());
  EXPECT_EQ(program->settings().dataFile(), path("other.dat").string());
  EXPECT_EQ(records(), std::vector<std::string>{kLibrary});
  EXPECT_EQ(readFile("dayvane.ini"), crlf({path("other.dat").string(), "30", "False"}));
  EXPECT_TRUE(control<QPushButton>("cmdChange")->isEnabled()) << "back in the reminder view";
  EXPECT_TRUE(countdownRunning());
  EXPECT_TRUE(messages.shown.isEmpty());
}

// A name in accented letters is written in Windows-1252, as the settings file is, and the next
// start opens that same file.
TEST_F(SettingsCommands, defaultDataFileInAccentedLetters_isTheFileTheNextStartOpens) {
  startWith("30", "False");
  const std::string name = "\xC3\x89v\xC3\xA9nements.dat";  // Événements.dat, as the file system spells it
  writeFile(name, {kParty});
  chooseDefault(fullName(name));
  EXPECT_TRUE(messages.shown.isEmpty()) << messages.details.join('|').toStdString();
  // The expected first line is the folder's path followed by the name with its accented letters as
  // single bytes, unlike the bytes the file system uses in `name`.
  EXPECT_EQ(readFile("dayvane.ini"), crlf({path("").string() + "\xC9v\xE9nements.dat", "30", "False"}));

  // A fresh start reads that line back. It finds the same file only if the single bytes map back
  // to the file system's spelling.
  start();
  EXPECT_TRUE(messages.shown.isEmpty()) << messages.details.join('|').toStdString();
  EXPECT_EQ(program->document().location(), path(name));
  EXPECT_EQ(records(), std::vector<std::string>{kParty});
}

// The Default Data File command writes only the first line, so the 60 just saved by the Timer
// dialog survives where a stale copy of the settings in memory would have put back 30.
TEST_F(SettingsCommands, aTimerChangeThenADefaultDataFile_keepsTheNewLength) {
  startWith("30", "False");
  menuItem("Timer")->trigger();
  control<QRadioButton>(programWindow<TimerDialog>("frmTimer"), "optSixty")->click();
  control<QPushButton>(programWindow<TimerDialog>("frmTimer"), "cmdTimer")->click();
  ASSERT_EQ(readFile("dayvane.ini"), crlf({"events.dat", "60", "False"}));

  // Returns to the edit view, where Default Data File is enabled, before the next command.
  editView();
  chooseDefault(fullName("other.dat"));
  EXPECT_EQ(readFile("dayvane.ini"), crlf({path("other.dat").string(), "60", "False"}));
  EXPECT_EQ(program->settings().timerLength(), 60);
}

TEST_F(SettingsCommands, defaultDataFileCancelled_leavesTheCountdownStoppedAndSaysNothing) {
  startWith("30", "False");
  mainWindow().showReminders();
  // The countdown is advanced and ticked once, so it has really run before cmdChange leaves the
  // reminder view.
  clock.advance(1s);
  mainWindow().countdownTick();
  click("cmdChange");
  const std::string settings = readFile("dayvane.ini");
  chooseDefault(std::nullopt);
  // Cancelling leaves the countdown stopped and its label empty, as the edit view left them, and
  // no file is touched.
  EXPECT_FALSE(countdownRunning());
  EXPECT_EQ(labelText("lblTimer"), "");
  EXPECT_TRUE(messages.shown.isEmpty());
  EXPECT_EQ(program->document().fileName(), "events.dat");
  EXPECT_EQ(readFile("dayvane.ini"), settings);
  EXPECT_TRUE(control<QPushButton>("cmdAddEvent")->isEnabled()) << "the view is left as it was";
}

// An empty name, unlike Cancel, is answered with a message, and it leaves the document and the
// settings file as they were.
TEST_F(SettingsCommands, defaultDataFileWithAnEmptyName_isNotChanged) {
  startWith("30", "False");
  const std::string settings = readFile("dayvane.ini");
  chooseDefault(QString());
  EXPECT_EQ(messages.shown, QStringList{"Default data file not changed"});
  EXPECT_EQ(program->document().fileName(), "events.dat");
  EXPECT_EQ(readFile("dayvane.ini"), settings);
}

TEST_F(SettingsCommands, defaultDataFileThatCannotBeRead_changesNothingAndSaysSo) {
  startWith("30", "False");
  // 1001 lines is one more than the limit that the expected reason names.
  writeFile("long.dat", std::vector<std::string>(1001, kLibrary));
  std::filesystem::create_directory(path("folder.dat"));
  const std::string settings = readFile("dayvane.ini");
  const struct {
    const char* name;
    const char* reason;
  } rows[] = {{"missing.dat", "No such file or directory"},
              {"long.dat", "more than 1000 lines"},
              {"folder.dat", "not a regular file"}};
  // Messages are cleared on each turn so that each row is checked only against what its own
  // attempt showed. The document must still be events.dat with kCar after every failure.
  for (const auto& [name, reason] : rows) {
    SCOPED_TRACE(name);
    messages.shown.clear();
    messages.details.clear();
    chooseDefault(fullName(name));
    EXPECT_EQ(messages.shown, QStringList{"File not opened.  Default data file not changed"});
    EXPECT_EQ(messages.details, QStringList{QStringLiteral("The data file ") + fullName(name) +
                                            QStringLiteral(" could not be read.\n") + reason});
    EXPECT_EQ(program->document().fileName(), "events.dat");
    EXPECT_EQ(program->settings().dataFile(), "events.dat");
    EXPECT_EQ(records(), std::vector<std::string>{kCar});
    EXPECT_EQ(readFile("dayvane.ini"), settings);
  }
}

// `answer` replies to "Save Current File?", and `switched` says whether the document should move
// to other.dat.
struct UnsavedCase {
  const char* title;
  Answer answer;
  bool switched;
  std::vector<std::string> eventsAfter;  // events.dat once the command is over, before Exit
};

class DefaultDataFileWithChanges : public SettingsCommands, public ::testing::WithParamInterface<UnsavedCase> {};

// Yes saves kParty into events.dat, then switches. No drops kParty, then switches. Cancel keeps
// events.dat open with kParty still unsaved. In no case may kParty reach other.dat, which the
// check after Exit confirms.
TEST_P(DefaultDataFileWithChanges, asksToSaveAndNeverWritesOneFilesRecordsIntoAnother) {
  const UnsavedCase& c = GetParam();
  startWith("30", "False");
  addUnsaved();
  messages.answers = {c.answer};
  chooseDefault(fullName("other.dat"));

  EXPECT_EQ(messages.shown, QStringList{"Save Current File?"});
  EXPECT_EQ(readFile("events.dat"), crlf(c.eventsAfter));
  if (c.switched) {
    EXPECT_EQ(program->document().fileName(), path("other.dat").string());
    EXPECT_EQ(records(), std::vector<std::string>{kLibrary});
    EXPECT_FALSE(program->document().isModified());
  } else {
    EXPECT_EQ(program->document().fileName(), "events.dat");
    EXPECT_EQ(records(), (std::vector<std::string>{kCar, kParty}));
    EXPECT_EQ(readFile("dayvane.ini"), crlf({"events.dat", "30", "False"}));
  }
  click("cmdExit");  // saves what is still unsaved into its own file
  EXPECT_TRUE(programEnd.ended());
  EXPECT_EQ(readFile("other.dat"), crlf({kLibrary})) << "the chosen file keeps its own records";
  // Only after Cancel is kParty still unsaved, so it is Exit that writes it into events.dat.
  if (!c.switched) {
    EXPECT_EQ(readFile("events.dat"), crlf({kCar, kParty}));
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, DefaultDataFileWithChanges,
                         ::testing::Values(UnsavedCase{"answeredYes", Answer::Yes, true, {kCar, kParty}},
                                           UnsavedCase{"answeredNo", Answer::No, true, {kCar}},
                                           UnsavedCase{"answeredCancel", Answer::Cancel, false, {kCar}}),
                         [](const ::testing::TestParamInfo<UnsavedCase>& info) { return std::string(info.param.title); });

// With dayvane.ini removed, the choice still takes effect for this run and the reminder view comes
// back. The missing file is reported and is not created again.
TEST_F(SettingsCommands, defaultDataFileWithTheSettingsFileRemoved_saysSoButUsesTheFile) {
  startWith("30", "False");
  std::filesystem::remove(path("dayvane.ini"));
  chooseDefault(fullName("other.dat"));
  EXPECT_EQ(messages.shown, QStringList{"Settings not saved"});
  EXPECT_EQ(messages.details, QStringList{QStringLiteral("The settings file ") + fullName("dayvane.ini") +
                                          QStringLiteral(" could not be written.\nNo such file or directory")});
  EXPECT_EQ(program->document().fileName(), path("other.dat").string());
  EXPECT_EQ(records(), std::vector<std::string>{kLibrary});
  EXPECT_FALSE(std::filesystem::exists(path("dayvane.ini")));
  EXPECT_TRUE(countdownRunning());
}

}  // namespace
