// Save, Save As, Open and Exit on real files in the working directory, with scripted dialogs.
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "core/text_patterns.hpp"
#include "document/data_file_commands.hpp"
#include "tests/shell/program_fixture.hpp"
#include "tests/shell/record_files.hpp"

using namespace dayvane;
using namespace dayvane::testing;
using namespace std::chrono_literals;

namespace {

// The starting table is kCar and kWedding; kParty is the record that change("Add") appends, and
// kLibrary is what the other files hold.
const std::string kCar = recordLine("30 Dec 1990", "Car service", "000", '2');
const std::string kWedding = recordLine("05 Jan 1975", "Mum and Dad wedding", "014", '1');
const std::string kLibrary = recordLine("10 Jan 1980", "Library card", "005", '1');
const std::string kParty = recordLine("31 Dec 1999", "Party", "003", '1');
// Description and pattern pairs separated by "|"; both the Save As and the Open dialog are checked
// against this exact text.
const QString kFilter = QStringLiteral("Data Files (*.dat)|*.dat|Text Files (*.txt)|*.txt|All Files (*.*)|*.*");

class DataFileCommands : public ProgramFixture {
 protected:
  // The settings name events.dat, so that file is the one in use after start; the records are
  // written with CR LF lines before the program starts.
  void startWith(const std::vector<std::string>& records = {kCar, kWedding}) {
    writeSettings("events.dat", "30", "False");
    writeFile("events.dat", records);
    start();
    ASSERT_NE(programWindow<MainWindow>("frmRemind"), nullptr);
  }
  // The edit view as Make Changes leaves it.
  void editView() {
    // Make Changes switches to the edit view, where the tests change the document directly.
    click("cmdChange");
  }
  // An event added (or the first one deleted) in the edit view and not saved yet.
  void change(const std::string& marker) {
    // Any marker other than "Add" deletes slot 0, which is kCar; so "Yes" means a deletion, and
    // changedRecords gives the table each marker leaves.
    editView();
    if (marker == "Add")
      program->document().add(Event::fromLine(kParty));
    else
      program->document().remove(0);
  }
  std::vector<std::string> changedRecords(const std::string& marker) const {
    // Add gives kCar, kWedding, kParty; a deletion leaves only kWedding.
    return marker == "Add" ? std::vector<std::string>{kCar, kWedding, kParty} : std::vector<std::string>{kWedding};
  }
  std::vector<std::string> records() const { return eventLines(program->document()); }
  // The detail text of a failed write: the file's full name and the system's reason on a second
  // line.
  QString notWritten(const std::string& name, const QString& reason) const {
    return QStringLiteral("The data file ") + fullName(name) + QStringLiteral(" could not be written.\n") + reason;
  }
  // Read permission only, for owner, group and others, so a write into the file fails with
  // "Permission denied".
  void makeReadOnly(const std::string& name) const {
    std::filesystem::permissions(path(name), std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                                 std::filesystem::perms::others_read);
  }
  bool countdownRunning() { return control<QTimer>("Timer1")->isActive(); }
  // The reminder view is recognised by its command states: Make Changes enabled and Add Event
  // disabled.
  bool inReminderView() {
    return control<QPushButton>("cmdChange")->isEnabled() && !control<QPushButton>("cmdAddEvent")->isEnabled();
  }
};

// --- Save ------------------------------------------------------------------------------------

TEST_F(DataFileCommands, save_fromTheButtonOrTheMenu_writesTheTableAndClearsTheMarker) {
  // Each pass calls startWith again, so both the button and the menu start from the same file and
  // table.
  for (const bool fromMenu : {false, true}) {
    SCOPED_TRACE(fromMenu ? "menu" : "button");
    startWith();
    change("Add");
    fromMenu ? menuItem("SaveDataFile")->trigger() : click("cmdSaveFile");
    EXPECT_EQ(readFile("events.dat"), crlf({kCar, kWedding, kParty}));
    EXPECT_EQ(labelText("lblTodayIs"), "Data File Saved");
    EXPECT_FALSE(program->document().isModified());
    // A successful save only changes the label and shows no message box.
    EXPECT_TRUE(messages.shown.isEmpty());
  }
}

// Whether there are unsaved changes is announced each time it turns, and only then.
TEST_F(DataFileCommands, unsavedChanges_areAnnouncedEachTimeTheyTurn) {
  startWith();
  click("cmdChange");
  // The spy starts after the edit view is entered, so only the document's own changes are counted.
  QSignalSpy turned(&program->document(), &Document::modifiedChanged);
  const auto turns = [&] {
    std::vector<bool> seen;
    for (const QList<QVariant>& call : turned) seen.push_back(call.at(0).toBool());
    turned.clear();
    return seen;
  };
  struct Step { const char* name; std::function<void()> act; std::vector<bool> announced; };
  // Expected values in order: the first change announces true, a second change while already
  // modified announces nothing, a save announces false, a deletion at index 5 in a two-event table
  // still announces true, and Open with "No" loads another table and announces false.
  const std::vector<Step> steps = {
      {"add", [&] { program->document().add(Event::fromLine(kParty)); }, {true}},
      {"a second change", [&] { program->document().remove(0); }, {}},
      {"save", [&] { click("cmdSaveFile"); }, {false}},
      {"delete below the last event", [&] { program->document().remove(5); }, {true}},
      {"open", [&] {
         fileDialogs.choices.push_back(fullName("events.dat"));
         messages.answers.push_back(Answer::No);  // Save Current File? No
         menuItem("OpenFile")->trigger();
       }, {false}},
  };
  for (const Step& step : steps) {
    step.act();
    // turns() gives the values announced since the previous step and empties the spy, so each step
    // is checked on its own.
    EXPECT_EQ(turns(), step.announced) << step.name;
  }
  EXPECT_FALSE(control<QPushButton>("cmdSaveFile")->isEnabled()) << "the reminder view after Open";
}

// A Windows-1252 file given a name it cannot hold is saved as UTF-8 with a mark: its older
// records keep their text, and the header says so after that save only.
TEST_F(DataFileCommands, aNameWindows1252CannotHold_savesTheFileAsUtf8Once) {
  // The record holds one Windows-1252 byte, which the UTF-8 save must write as "ë".
  const std::string school = recordLine("14 Feb 2003", "Zo\xEB starts school", "007", '1');
  startWith({kCar, school});
  editView();
  // fitTo30 pads the Cyrillic name to the 30-character field, and the warning 7 is written as
  // "007".
  const Event dmitry = Event::fromFields("01 Mar 1990", fitTo30("Дмитрий"), 7, AnnualWithYear);
  program->document().add(dmitry);
  click("cmdSaveFile");
  // The UTF-8 mark EF BB BF comes first. Padding counts characters, not bytes: "Zoë starts school"
  // is 17 characters followed by 13 blanks, even though "ë" takes two bytes.
  EXPECT_EQ(readFile("events.dat"), "\xEF\xBB\xBF" + crlf({kCar, "14 Feb 2003   Zoë starts school" + std::string(13, ' ') + "   007    1",
                                                          "01 Mar 1990   Дмитрий                          007    1"}));
  EXPECT_EQ(labelText("lblTodayIs"), "Data File Saved as UTF-8");
  // A second change and save: the label has the plain text again, while the file keeps its UTF-8
  // mark.
  program->document().remove(0);
  click("cmdSaveFile");
  EXPECT_EQ(labelText("lblTodayIs"), "Data File Saved");
  EXPECT_EQ(readFile("events.dat").substr(0, 3), "\xEF\xBB\xBF");
}

TEST_F(DataFileCommands, aFailedSave_saysFileNotSavedAndKeepsTheChanges) {
  for (const bool fromMenu : {false, true}) {
    SCOPED_TRACE(fromMenu ? "menu" : "button");
    // The message record is cleared by hand because the fixture is shared by both passes of the
    // loop.
    messages.shown.clear();
    messages.details.clear();
    startWith();
    makeReadOnly("events.dat");
    // "Yes" deletes kCar, so a successful save would have left only kWedding.
    change("Yes");
    fromMenu ? menuItem("SaveDataFile")->trigger() : click("cmdSaveFile");
    EXPECT_EQ(messages.shown, QStringList{"File not saved"});
    EXPECT_EQ(messages.details, QStringList{notWritten("events.dat", "Permission denied")});
    EXPECT_EQ(readFile("events.dat"), crlf({kCar, kWedding}));
    EXPECT_NE(labelText("lblTodayIs"), "Data File Saved");
    EXPECT_TRUE(program->document().isModified());
    // Removing the read-only file lets the next pass start from a new, writable events.dat.
    std::filesystem::remove(path("events.dat"));
  }
}

// --- Save As ---------------------------------------------------------------------------------

struct SaveAsCase {
  // Names the test instance through the name generator at the end of INSTANTIATE_TEST_SUITE_P.
  const char* title;
  const char* chosen;  // a file in the working directory; nullptr: cancelled; "": an empty name
  // Replies to the message boxes, taken in the order they are asked.
  std::deque<Answer> answers;
  // Every message box title shown, in order.
  QStringList shown;
  bool saved;  // the records are in the chosen file, which is now the file in use
  const char* notWritten = nullptr;  // the file a failed write names under "File not saved"
  const char* reason = nullptr;      // and why it was not written
};

// The success message of Save As, with its two blanks after the full stop.
const QString kSavedAs = QStringLiteral("Data file saved.  Default data file location NOT updated");

class SaveAs : public DataFileCommands, public ::testing::WithParamInterface<SaveAsCase> {};

TEST_P(SaveAs, writesAWritableOrNewFileAndOnlyThenTakesItsName) {
  const SaveAsCase& c = GetParam();
  // copy.dat is an existing writable file and locked.dat an existing read-only one, both holding
  // kLibrary.
  writeFile("copy.dat", {kLibrary});
  writeFile("locked.dat", {kLibrary});
  makeReadOnly("locked.dat");
  startWith();
  change("Add");
  // std::nullopt stands for a cancelled dialog; an empty QString for a dialog confirmed with no
  // name.
  if (!c.chosen)
    fileDialogs.choices = {std::nullopt};
  else
    fileDialogs.choices = {*c.chosen ? fullName(c.chosen) : QString()};
  messages.answers = c.answers;

  menuItem("SaveFileAs")->trigger();

  // Exactly one Save dialog is opened, whatever the outcome.
  ASSERT_EQ(fileDialogs.saved.size(), 1u);
  EXPECT_EQ(fileDialogs.saved[0].title, "Save As");
  EXPECT_EQ(fileDialogs.saved[0].filter, kFilter);
  // The dialog starts with the name of the file in use.
  EXPECT_EQ(fileDialogs.saved[0].initialName, "events.dat");
  EXPECT_EQ(messages.shown, c.shown);
  EXPECT_EQ(messages.details, c.notWritten ? QStringList{notWritten(c.notWritten, c.reason)} : QStringList{})
      << "a cancel or a refusal is no failure";
  const std::vector<std::string> changed{kCar, kWedding, kParty};
  if (c.saved) {
    EXPECT_EQ(readFile(c.chosen), crlf(changed));
    // After a successful Save As, the document names the chosen file by its full path instead of
    // the relative "events.dat".
    EXPECT_EQ(program->document().fileName(), path(c.chosen).string());
    EXPECT_FALSE(program->document().isModified());
    EXPECT_EQ(labelText("lblTodayIs"), "Data File Saved");
  } else {
    // A refused or failed Save As leaves the file in use, the marker and every file as they were.
    EXPECT_EQ(program->document().fileName(), "events.dat") << "the file in use stays as it was";
    EXPECT_TRUE(program->document().isModified());
    EXPECT_EQ(readFile("events.dat"), crlf({kCar, kWedding}));
    EXPECT_EQ(readFile("copy.dat"), crlf({kLibrary}));
    EXPECT_EQ(readFile("locked.dat"), crlf({kLibrary}));
    // Nothing is created in the working directory after a failure: no missing folder, no new file.
    EXPECT_FALSE(std::filesystem::exists(path("missing"))) << "a failed Save As creates nothing";
  }
}

// A cancel shows "File not saved" with no detail; an empty name shows "Data file not saved";
// choosing the file in use asks first; only the missing-folder and read-only cases carry a detail
// with the system's reason.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveAs,
    ::testing::Values(
        SaveAsCase{"cancelled", nullptr, {}, {"File not saved"}, false},
        SaveAsCase{"emptyName", "", {}, {"Data file not saved"}, false},
        SaveAsCase{"currentFileOverwriteRefused", "events.dat", {Answer::No},
                   {"Overwrite current data file?", "File not saved"}, false},
        SaveAsCase{"currentFileOverwritten", "events.dat", {Answer::Yes},
                   {"Overwrite current data file?", kSavedAs}, true},
        SaveAsCase{"newFile", "new.dat", {}, {kSavedAs}, true},
        SaveAsCase{"newFileInAMissingFolder", "missing/new.dat", {}, {"File not saved"}, false, "missing/new.dat",
                   "No such file or directory"},
        SaveAsCase{"readOnlyFile", "locked.dat", {}, {"File not saved"}, false, "locked.dat", "Permission denied"},
        SaveAsCase{"otherExistingFile", "copy.dat", {}, {kSavedAs}, true}),
    [](const ::testing::TestParamInfo<SaveAsCase>& info) { return std::string(info.param.title); });

TEST_F(DataFileCommands, afterAFailedSaveAs_saveStillWritesTheFileInUse) {
  startWith();
  change("Add");
  // The failed Save As must leave events.dat as the file in use.
  fileDialogs.choices = {fullName("missing/new.dat")};
  menuItem("SaveFileAs")->trigger();
  // Save shows no message of its own on success, so the single "File not saved" and its detail
  // come from the failed Save As.
  click("cmdSaveFile");
  EXPECT_EQ(readFile("events.dat"), crlf({kCar, kWedding, kParty}));
  EXPECT_FALSE(std::filesystem::exists(path("missing")));
  EXPECT_EQ(messages.shown, QStringList{"File not saved"});
  EXPECT_EQ(messages.details, QStringList{notWritten("missing/new.dat", "No such file or directory")});
}

// Lines after the first empty line are never read; no save into the file in use deletes them,
// even when Save As names that file. Into another file go the records alone.
TEST_F(DataFileCommands, saveAs_keepsWhatFollowsTheFirstEmptyLineOnlyInTheFileInUse) {
  // An empty line followed by text that the program never reads as records.
  const std::string later = "\r\n" + kLibrary + "\r\nnote to self\r\n";
  for (const char* chosen : {"events.dat", "copy.dat"}) {
    SCOPED_TRACE(chosen);
    writeSettings("events.dat", "30", "False");
    { std::ofstream(path("events.dat"), std::ios::binary) << crlf({kCar, kWedding}) << later; }
    { std::ofstream(path("copy.dat"), std::ios::binary) << crlf({kLibrary}) << later; }
    start();
    change("Add");
    // Choosing the file in use triggers the overwrite question; choosing copy.dat does not.
    const bool inUse = std::string(chosen) == "events.dat";
    fileDialogs.choices = {fullName(chosen)};
    if (inUse) messages.answers = {Answer::Yes};  // "Overwrite current data file?"
    menuItem("SaveFileAs")->trigger();
    EXPECT_EQ(messages.shown.last(), kSavedAs);
    const std::string saved = crlf({kCar, kWedding, kParty});
    // In the file in use the saved records are followed by the old tail; when copy.dat is chosen,
    // events.dat is not touched at all.
    EXPECT_EQ(readFile("events.dat"), inUse ? saved + later : crlf({kCar, kWedding}) + later);
    // Into another file only the records go, so copy.dat loses its own tail.
    EXPECT_EQ(readFile("copy.dat"), inUse ? crlf({kLibrary}) + later : saved);
  }
}

TEST_F(DataFileCommands, afterSaveAs_laterSavesGoToTheNewFile) {
  writeFile("copy.dat", {kLibrary});
  startWith();
  change("Add");
  fileDialogs.choices = {fullName("copy.dat")};
  menuItem("SaveFileAs")->trigger();
  // A record added after Save As must be written to copy.dat, the new file in use.
  program->document().add(Event::fromLine(kLibrary));
  click("cmdSaveFile");
  EXPECT_EQ(readFile("copy.dat"), crlf({kCar, kWedding, kParty, kLibrary}));
  EXPECT_EQ(readFile("events.dat"), crlf({kCar, kWedding}));
}

// --- Open ------------------------------------------------------------------------------------

TEST_F(DataFileCommands, openWithoutChanges_asksNothingAndShowsTheOtherFilesReminders) {
  // other.dat lists kLibrary first and kCar second.
  writeFile("other.dat", {kLibrary, kCar});
  startWith({kWedding});
  fileDialogs.choices = {fullName("other.dat")};
  menuItem("OpenFile")->trigger();

  ASSERT_EQ(fileDialogs.opened.size(), 1u);
  EXPECT_EQ(fileDialogs.opened[0].title, "Open");
  EXPECT_EQ(fileDialogs.opened[0].filter, kFilter);
  // Unlike Save As, the Open dialog starts with no name.
  EXPECT_EQ(fileDialogs.opened[0].initialName, "");
  EXPECT_TRUE(messages.shown.isEmpty());
  EXPECT_EQ(records(), (std::vector<std::string>{kLibrary, kCar}));
  EXPECT_EQ(program->document().fileName(), path("other.dat").string());
  // The full refresh label, as opposed to the "Today is:" form shown when Open stops early.
  EXPECT_EQ(labelText("lblTodayIs"), "Today is 30 Dec 2000");
  // The list is not in file order: Car service, second in other.dat, is shown first.
  EXPECT_TRUE(listLines()[0].contains("Car service"));
  EXPECT_TRUE(inReminderView());
  EXPECT_TRUE(countdownRunning());
}

TEST_F(DataFileCommands, openWithAnEmptyName_stopsWithTheCountdownStoppedAndNoRefresh) {
  startWith();
  // One second on the fixture clock and one tick, so the countdown label shows " 30" before Open.
  clock.advance(1s);
  mainWindow().countdownTick();
  ASSERT_EQ(labelText("lblTimer"), " 30");
  // A dialog confirmed with an empty name.
  fileDialogs.choices = {QString()};
  menuItem("OpenFile")->trigger();
  // The countdown stops and its label is cleared, but no refresh follows: the label keeps the
  // "Today is:" form and the file in use does not change.
  EXPECT_FALSE(countdownRunning());
  EXPECT_EQ(labelText("lblTimer"), "");
  EXPECT_EQ(labelText("lblTodayIs"), "Today is:  30 Dec 2000");
  EXPECT_EQ(program->document().fileName(), "events.dat");
  EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(DataFileCommands, openCancelled_refreshesTheReminderViewWithTheTableUnchanged) {
  startWith();
  // Cancelling Open must still leave the edit view.
  editView();
  fileDialogs.choices = {std::nullopt};
  menuItem("OpenFile")->trigger();
  EXPECT_EQ(records(), (std::vector<std::string>{kCar, kWedding}));
  EXPECT_EQ(labelText("lblTodayIs"), "Today is 30 Dec 2000");
  EXPECT_TRUE(inReminderView());
  // lblDate is checked as the sign of the edit view; after a cancelled Open it is hidden again.
  EXPECT_FALSE(control<QLabel>("lblDate")->isVisible());
  EXPECT_TRUE(countdownRunning());
  EXPECT_TRUE(messages.shown.isEmpty());
}

struct OpenCase {
  const char* marker;  // "Add" or "Yes": the unsaved change
  Answer answer;       // to "Save Current File?"
};

// Any Answer other than Yes, No and Cancel is named "Ok" in the test name.
std::string answerName(Answer answer) {
  switch (answer) {
    case Answer::Yes: return "Yes";
    case Answer::No: return "No";
    case Answer::Cancel: return "Cancel";
    default: return "Ok";
  }
}

class OpenWithChanges : public DataFileCommands, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpenWithChanges, asksToSaveAndNeverWritesTheOldTableIntoTheOpenedFile) {
  const auto [marker, answer] = GetParam();
  writeFile("other.dat", {kLibrary});
  startWith();
  change(marker);
  // The edit-view list, taken before Open, to show that a cancel leaves it on screen.
  const QStringList editLines = listLines();
  fileDialogs.choices = {fullName("other.dat")};
  messages.answers = {answer};

  menuItem("OpenFile")->trigger();

  EXPECT_EQ(messages.shown, QStringList{"Save Current File?"});
  if (answer == Answer::Cancel) {
    // Cancel on "Save Current File?" stops before the Open dialog is shown.
    EXPECT_TRUE(fileDialogs.opened.empty());
    EXPECT_EQ(records(), changedRecords(marker));
    EXPECT_EQ(program->document().fileName(), "events.dat");
    // Both markers are non-empty, so this expects the change to be still unsaved.
    EXPECT_EQ(program->document().isModified(), std::string(marker) != "");
    EXPECT_EQ(readFile("events.dat"), crlf({kCar, kWedding}));
    // The edit-view list stays on screen with the reminder-view command states.
    EXPECT_EQ(listLines(), editLines);
    EXPECT_TRUE(control<QLabel>("lblDate")->isVisible());
    EXPECT_TRUE(inReminderView());
    EXPECT_FALSE(countdownRunning());
    return;
  }
  // With "Yes" the changed table is written into events.dat before other.dat is opened; with "No"
  // events.dat keeps its old records.
  EXPECT_EQ(readFile("events.dat"), answer == Answer::Yes ? crlf(changedRecords(marker)) : crlf({kCar, kWedding}));
  EXPECT_EQ(records(), std::vector<std::string>{kLibrary});
  EXPECT_EQ(program->document().fileName(), path("other.dat").string());
  EXPECT_FALSE(program->document().isModified());
  EXPECT_TRUE(inReminderView());
  EXPECT_TRUE(countdownRunning());

  // After Open the document is unmodified, so Exit must end without writing, and other.dat must
  // keep its own single record.
  click("cmdExit");
  EXPECT_TRUE(programEnd.ended());
  EXPECT_EQ(readFile("other.dat"), crlf({kLibrary})) << "the opened file keeps its own records";
}

INSTANTIATE_TEST_SUITE_P(Cases, OpenWithChanges,
                         ::testing::Values(OpenCase{"Add", Answer::Yes}, OpenCase{"Add", Answer::No},
                                           OpenCase{"Add", Answer::Cancel}, OpenCase{"Yes", Answer::Yes},
                                           OpenCase{"Yes", Answer::No}, OpenCase{"Yes", Answer::Cancel}),
                         [](const ::testing::TestParamInfo<OpenCase>& info) {
                           // Gives names such as "afterAdd_answeredYes".
                           return std::string("after") + info.param.marker + "_answered" + answerName(info.param.answer);
                         });

TEST_F(DataFileCommands, openOfAFileThatCannotBeRead_keepsTheTableAndTheFileInUse) {
  // 1001 lines, one more than the 1000 a data file may hold.
  std::vector<std::string> tooLong(1001, kLibrary);
  writeFile("long.dat", tooLong);
  const struct {
    const char* name;
    const char* reason;
  } rows[] = {{"missing.dat", "No such file or directory"}, {"long.dat", "more than 1000 lines"}};
  for (const auto& [name, reason] : rows) {
    SCOPED_TRACE(name);
    messages.shown.clear();
    messages.details.clear();
    startWith();
    change("Add");
    fileDialogs.choices = {fullName(name)};
    // "No" to "Save Current File?", so the change stays unsaved when the read fails.
    messages.answers = {Answer::No};

    menuItem("OpenFile")->trigger();

    // The save question comes first, then the read failure, with the file's full name and the
    // reason as the detail.
    EXPECT_EQ(messages.shown, QStringList({"Save Current File?", "File not opened"}));
    EXPECT_EQ(messages.details, QStringList{QStringLiteral("The data file ") + fullName(name) +
                                            QStringLiteral(" could not be read.\n") + reason});
    // The failed Open keeps the changed table, the file in use and the marker.
    EXPECT_EQ(records(), (std::vector<std::string>{kCar, kWedding, kParty}));
    EXPECT_EQ(program->document().fileName(), "events.dat");
    EXPECT_TRUE(program->document().isModified()) << "the changes are still unsaved";
    EXPECT_EQ(labelText("lblTodayIs"), "Today is 30 Dec 2000");
    EXPECT_TRUE(inReminderView());
    EXPECT_TRUE(countdownRunning());

    click("cmdExit");  // saves into the file in use, not into the one that failed
    EXPECT_EQ(readFile("events.dat"), crlf({kCar, kWedding, kParty}));
    EXPECT_EQ(readFile("long.dat"), crlf(tooLong));
    // No file is created for the name that could not be read.
    EXPECT_FALSE(std::filesystem::exists(path("missing.dat")));
  }
}

TEST_F(DataFileCommands, openWhoseSaveFails_stopsBeforeTheDialog) {
  writeFile("other.dat", {kLibrary});
  startWith();
  makeReadOnly("events.dat");
  change("Add");
  fileDialogs.choices = {fullName("other.dat")};
  // "Yes" leads to a save into read-only events.dat; the failed save must stop Open before its
  // dialog.
  messages.answers = {Answer::Yes};
  menuItem("OpenFile")->trigger();
  EXPECT_EQ(messages.shown, QStringList({"Save Current File?", "File not saved"}));
  EXPECT_EQ(messages.details, QStringList{notWritten("events.dat", "Permission denied")});
  EXPECT_TRUE(fileDialogs.opened.empty());
  EXPECT_EQ(records(), (std::vector<std::string>{kCar, kWedding, kParty}));
  EXPECT_TRUE(program->document().isModified());
  EXPECT_NE(labelText("lblTodayIs"), "Data File Saved");
}

// --- Exit ------------------------------------------------------------------------------------

struct ExitWay {
  // Names the test instance; exit performs one way of ending the program.
  const char* title;
  void (*exit)(MainWindow&);
};

class Exit : public DataFileCommands, public ::testing::WithParamInterface<ExitWay> {
 protected:
  // Runs the parameter's way of ending on the program's main window.
  void exitNow() { GetParam().exit(mainWindow()); }
};

TEST_P(Exit, withoutChanges_endsWithoutWriting) {
  startWith();
  // Lines ended by LF alone: a write would have turned them into CR LF.
  { std::ofstream(path("events.dat"), std::ios::binary) << kCar << '\n' << kWedding << '\n'; }
  exitNow();
  // The program ends once, with exit code 0.
  EXPECT_EQ(programEnd.exitCodes, std::vector<int>{0});
  // The LF-only lines are still there, so nothing was written.
  EXPECT_EQ(readFile("events.dat"), kCar + "\n" + kWedding + "\n");
  EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_P(Exit, withChanges_savesWithoutAQuestionThenEnds) {
  for (const char* marker : {"Add", "Yes"}) {
    SCOPED_TRACE(marker);
    programEnd.exitCodes.clear();
    startWith();
    change(marker);
    exitNow();
    EXPECT_EQ(readFile("events.dat"), crlf(changedRecords(marker)));
    EXPECT_EQ(programEnd.exitCodes, std::vector<int>{0});
    EXPECT_TRUE(messages.shown.isEmpty());
  }
}

TEST_P(Exit, whoseSaveFails_asksBeforeEndingWithoutSaving) {
  for (const Answer answer : {Answer::No, Answer::Yes}) {
    SCOPED_TRACE(answer == Answer::Yes ? "Yes" : "No");
    // The whole message record is reset, so the default buttons and details from the earlier pass
    // do not remain.
    messages = {};
    messages.answers = {answer};
    programEnd.exitCodes.clear();
    startWith();
    // The read-only file makes the silent save of Exit fail, which is the only case in which Exit
    // asks a question.
    makeReadOnly("events.dat");
    change("Add");
    exitNow();
    EXPECT_EQ(messages.shown, QStringList{"File not saved.  Exit without saving?"});
    EXPECT_EQ(messages.details, QStringList{notWritten("events.dat", "Permission denied")}) << "the question says why";
    // No is the default button, so confirming the box without a choice does not end without
    // saving.
    EXPECT_EQ(messages.defaults, std::vector<Answer>{Answer::No});
    EXPECT_EQ(programEnd.ended(), answer == Answer::Yes);
    // With No the window stays open; with Yes the program ends and the changes are lost.
    EXPECT_EQ(mainWindow().isVisible(), answer == Answer::No);
    EXPECT_TRUE(program->document().isModified());
    EXPECT_EQ(readFile("events.dat"), crlf({kCar, kWedding}));
    // The read-only file is removed so the next pass's startWith writes a fresh one.
    std::filesystem::remove(path("events.dat"));
  }
}

// --- The countdown at zero --------------------------------------------------------------------

class CountdownEnd : public DataFileCommands {
 protected:
  // Back to the reminder view, as "&Remind" does, and the countdown run out.
  void remindAndWaitTheCountdownOut() {
    // Back to the reminder view, where the countdown runs; the two ticks after clock advances take
    // it down to zero.
    mainWindow().showReminders();
    clock.advance(200ms);
    mainWindow().countdownTick();
    clock.advance(30s);
    mainWindow().countdownTick();
  }
};

TEST_F(CountdownEnd, withUnsavedChanges_savesThemThenEnds) {
  for (const char* marker : {"Add", "Yes"}) {
    SCOPED_TRACE(marker);
    programEnd.exitCodes.clear();
    startWith();
    change(marker);
    remindAndWaitTheCountdownOut();
    // At zero the changed table is saved into the file in use without a question, then the program
    // ends with code 0.
    EXPECT_EQ(readFile("events.dat"), crlf(changedRecords(marker)));
    EXPECT_EQ(programEnd.exitCodes, std::vector<int>{0});
    EXPECT_FALSE(mainWindow().isVisible());
    EXPECT_TRUE(messages.shown.isEmpty()) << "no question, as Exit asks none";
  }
}

TEST_F(CountdownEnd, whoseSaveFails_saysWhyAndStaysOpenWithTheCountdownStopped) {
  startWith();
  makeReadOnly("events.dat");
  change("Add");
  remindAndWaitTheCountdownOut();
  // The failed save is reported with the same title and detail as Save, instead of the Exit
  // question.
  EXPECT_EQ(messages.shown, QStringList{"File not saved"});
  EXPECT_EQ(messages.details, QStringList{notWritten("events.dat", "Permission denied")});
  EXPECT_FALSE(programEnd.ended());
  EXPECT_TRUE(mainWindow().isVisible());
  // The countdown stops and its label is cleared, so it does not run out again and repeat the
  // failure.
  EXPECT_FALSE(countdownRunning());
  EXPECT_EQ(labelText("lblTimer"), "");
  EXPECT_TRUE(program->document().isModified()) << "the changes stay for Save As";
  EXPECT_EQ(records(), changedRecords("Add"));
  // The read-only file keeps the old records, and the changed table stays in memory.
  EXPECT_EQ(readFile("events.dat"), crlf({kCar, kWedding}));
}

// Three ways of ending: the Exit button, the Exit menu action and closing the main window; each
// must behave the same in the Exit tests.
INSTANTIATE_TEST_SUITE_P(
    Ways, Exit,
    ::testing::Values(ExitWay{"button", [](MainWindow& w) { w.findChild<QPushButton*>("cmdExit")->click(); }},
                      ExitWay{"menu", [](MainWindow& w) { w.findChild<QAction*>("Exit")->trigger(); }},
                      ExitWay{"closeBox", [](MainWindow& w) { w.close(); }}),
    [](const ::testing::TestParamInfo<ExitWay>& info) { return std::string(info.param.title); });

}  // namespace
