// A data file changed behind the program's back: by a second copy of the program on the same
// file (the login autostart and one started from the menu), or by a text editor. No save writes
// over such a change unasked.
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <string_view>

#include "storage/save_lock.hpp"
#include "editing/event_dialog.hpp"
#include "tests/core/lock_holder_process.hpp"
#include "tests/shell/program_fixture.hpp"
#include "tests/shell/record_files.hpp"

using namespace dayvane;
using namespace dayvane::testing;
using namespace std::chrono_literals;

namespace {

namespace fs = std::filesystem;

const std::string kCar = recordLine("30 Dec 1990", "Car service", "000", '2');
const std::string kWedding = recordLine("05 Jan 1975", "Mum and Dad wedding", "014", '1');
const std::string kParty = recordLine("31 Dec 1999", "Party", "003", '1');
const std::string kLibrary = recordLine("10 Jan 1980", "Library card", "005", '1');
const QString kChangedQuestion = QStringLiteral("The data file has been changed by another program.  Save over it?");

// One copy of the program with its own outside world, started in the shared folder.
struct Copy : ScriptedOutside {
  std::unique_ptr<Program> program;

  void start(const fs::path& folder) {
    program = std::make_unique<Program>(outside(folder, FirstRun{"/usr/share/dayvane/examples", {}, {}}));
    const QWidgetList before = QApplication::topLevelWidgets();
    program->start();
    window_ = programWindowMadeSince<MainWindow>(before, "frmRemind");
  }
  MainWindow* window_ = nullptr;
  QWidget* addDialog_ = nullptr;
  MainWindow& window() { return *window_; }
  void click(const char* name) { window().findChild<QAbstractButton*>(name)->click(); }
  void trigger(const char* name) { window().findChild<QAction*>(name)->trigger(); }
  std::vector<std::string> records() const { return eventLines(program->document()); }

  // Make Changes, Add, and Update Record with the event typed in.
  void add(const QString& event) {
    click("cmdChange");
    const QWidgetList before = QApplication::topLevelWidgets();
    click("cmdAddEvent");
    if (!addDialog_) addDialog_ = programWindowMadeSince(before, "frmAddData");
    QWidget* dialog = addDialog_;
    dialog->findChild<QLineEdit*>("txtEvent")->setText(event);
    dialog->findChild<QAbstractButton*>("cmdUpdateRecord")->click();
  }
  // Make Changes, select a line and Delete it, answering Yes.
  void deleteLine(int line) {
    click("cmdChange");
    window().selectLine(line);
    messages.answers.push_back(Answer::Yes);
    click("cmdDeleteEvent");
  }
};

class ChangedDataFile : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  fs::path folder{dir.path().toStdString()};
  fs::path dataFile = folder / "events.dat";

  void SetUp() override {
    writeBytes(folder / "dayvane.ini", crlf({"events.dat", "30", "False"}));
    writeBytes(dataFile, crlf({kCar, kWedding}));
  }
  static void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
  }
  std::string onDisk() const {
    std::ifstream in(dataFile, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  QString notSaved(const QString& reason) const {
    return QStringLiteral("The data file ") + QString::fromStdString(dataFile.string()) +
           QStringLiteral(" could not be written.\n") + reason;
  }
  // A text editor's change that keeps the size and the modification time: one digit of the
  // wedding's days of warning, "014" to "015".
  void editByHand() {
    const fs::file_time_type modified = fs::last_write_time(dataFile);
    std::string bytes = onDisk();
    const std::size_t days = bytes.find("014");
    ASSERT_NE(days, std::string::npos);
    bytes[days + 2] = '5';
    writeBytes(dataFile, bytes);
    fs::last_write_time(dataFile, modified);
  }
};

TEST_F(ChangedDataFile, theSecondCopyToSave_isAskedAndNoKeepsTheFirstCopysEventOnDisk) {
  Copy a, b;
  a.start(folder);
  b.start(folder);
  a.add("Party");
  a.click("cmdSaveFile");
  EXPECT_TRUE(a.messages.shown.isEmpty());
  const std::string aVersion = onDisk();
  ASSERT_NE(aVersion.find("Party"), std::string::npos);

  b.deleteLine(0);
  b.messages.shown.clear();
  b.messages.answers = {Answer::No};
  b.click("cmdSaveFile");

  EXPECT_EQ(b.messages.shown, QStringList({kChangedQuestion, "File not saved"}));
  EXPECT_EQ(b.messages.defaults.back(), Answer::No);
  EXPECT_EQ(b.messages.details, QStringList{notSaved("changed by another program")});
  EXPECT_EQ(onDisk(), aVersion) << "nothing is written";
  EXPECT_EQ(b.records(), std::vector<std::string>{kWedding}) << "the deletion stays in memory";
  EXPECT_TRUE(b.program->document().isModified());
  EXPECT_NE(b.window().header(), "Data File Saved");
}

TEST_F(ChangedDataFile, theSecondCopyToSave_answeringYesWritesItsVersion) {
  Copy a, b;
  a.start(folder);
  b.start(folder);
  a.add("Party");
  a.click("cmdSaveFile");

  b.deleteLine(0);
  b.messages.shown.clear();
  b.messages.answers = {Answer::Yes};
  b.click("cmdSaveFile");

  EXPECT_EQ(b.messages.shown, QStringList{kChangedQuestion});
  EXPECT_EQ(onDisk(), crlf({kWedding}));
  EXPECT_FALSE(b.program->document().isModified());
  EXPECT_EQ(b.window().header(), "Data File Saved");

  // B now knows the file as it wrote it: its next save asks nothing. A is asked in turn.
  b.click("cmdSaveFile");
  EXPECT_EQ(b.messages.shown, QStringList{kChangedQuestion});
  a.messages.answers = {Answer::No};
  a.click("cmdSaveFile");
  EXPECT_EQ(a.messages.shown, QStringList({kChangedQuestion, "File not saved"}));
  EXPECT_EQ(onDisk(), crlf({kWedding}));
}

// Open, Default Data File and Save As make another file the file in use: the program then
// knows that file as it read or wrote it, and a change to it is what counts.
TEST_F(ChangedDataFile, theFileInUse_isKnownAsLastReadOrWrittenWhicheverCommandTookIt) {
  const char* const commands[] = {"OpenFile", "DataFileLocation", "SaveFileAs"};
  for (const char* command : commands) {
    SCOPED_TRACE(command);
    writeBytes(folder / "other.dat", crlf({kLibrary}));
    Copy copy;
    copy.start(folder);
    copy.click("cmdChange");
    copy.fileDialogs.choices = {QString::fromStdString((folder / "other.dat").string())};
    copy.trigger(command);
    ASSERT_EQ(copy.program->document().fileName(), (folder / "other.dat").string());

    copy.click("cmdChange");
    copy.click("cmdSaveFile");
    EXPECT_FALSE(copy.messages.shown.contains(kChangedQuestion)) << "unchanged since it was taken";
    writeBytes(folder / "other.dat", crlf({kParty}));
    copy.messages.answers = {Answer::No};
    copy.click("cmdSaveFile");
    EXPECT_TRUE(copy.messages.shown.contains(kChangedQuestion));
    EXPECT_EQ(copy.messages.details.last(), QStringLiteral("The data file ") +
                                                QString::fromStdString((folder / "other.dat").string()) +
                                                QStringLiteral(" could not be written.\nchanged by another program"));
  }
}

// Every way a save writes over the file in use, and what the user sees when they refuse to
// save over another program's change.
struct SaveWay {
  const char* title;
  void (*save)(Copy&);
  QStringList shownWhenRefused;
  bool stopsBeforeItsDialog = false;  // Open shows no file dialog after a refused save
};

void PrintTo(const SaveWay& way, std::ostream* out) { *out << way.title; }

const QString kSaveCurrentFile = QStringLiteral("Save Current File?");

class EveryWayToSave : public ChangedDataFile, public ::testing::WithParamInterface<SaveWay> {
 protected:
  Copy copy;
  void startWithAnUnsavedDeletion() {
    copy.start(folder);
    copy.deleteLine(0);
    copy.messages.shown.clear();
    writeBytes(folder / "other.dat", crlf({kLibrary}));
  }
};

TEST_P(EveryWayToSave, afterAHandEdit_asksAndNoWritesNothingAndKeepsTheChanges) {
  const SaveWay& way = GetParam();
  startWithAnUnsavedDeletion();
  editByHand();
  const std::string edited = onDisk();
  copy.messages.answers = {Answer::No};

  way.save(copy);

  EXPECT_EQ(copy.messages.shown, way.shownWhenRefused);
  EXPECT_EQ(copy.messages.details, QStringList{notSaved("changed by another program")});
  EXPECT_EQ(onDisk(), edited);
  EXPECT_EQ(copy.records(), std::vector<std::string>{kWedding});
  EXPECT_TRUE(copy.program->document().isModified());
  EXPECT_EQ(copy.program->document().fileName(), "events.dat");
  EXPECT_FALSE(copy.programEnd.ended());
  if (way.stopsBeforeItsDialog) {
    EXPECT_TRUE(copy.fileDialogs.opened.empty());
  }
}

TEST_P(EveryWayToSave, afterAHandEdit_yesWritesOverIt) {
  const SaveWay& way = GetParam();
  startWithAnUnsavedDeletion();
  editByHand();
  copy.messages.answers = {Answer::Yes};
  way.save(copy);
  EXPECT_TRUE(copy.messages.shown.contains(kChangedQuestion));
  EXPECT_EQ(onDisk(), crlf({kWedding}));
  EXPECT_FALSE(copy.program->document().isModified());
}

TEST_P(EveryWayToSave, withoutAChange_asksNothing) {
  startWithAnUnsavedDeletion();
  GetParam().save(copy);
  EXPECT_FALSE(copy.messages.shown.contains(kChangedQuestion));
  EXPECT_EQ(onDisk(), crlf({kWedding}));
}

TEST_P(EveryWayToSave, ofAFileThatHasVanished_failsWithItsReasonAndAsksNothing) {
  startWithAnUnsavedDeletion();
  fs::remove(dataFile);
  copy.messages.answers = {Answer::No};  // Exit's own question
  GetParam().save(copy);
  EXPECT_FALSE(copy.messages.shown.contains(kChangedQuestion));
  if (std::string_view(GetParam().title) == "saveAsOntoTheFileInUse") {
    // Save As names the file itself, and a name with no file makes a new one.
    EXPECT_EQ(copy.messages.details, QStringList{});
    EXPECT_EQ(onDisk(), crlf({kWedding}));
    EXPECT_FALSE(copy.program->document().isModified());
    return;
  }
  EXPECT_EQ(copy.messages.details, QStringList{notSaved("No such file or directory")});
  EXPECT_FALSE(fs::exists(dataFile)) << "a save into the file in use never creates it again";
  EXPECT_TRUE(copy.program->document().isModified());
}

// Another program holds the file's lock (`flock events.dat sleep 600`): every way waits its
// bound in pauses that keep the window alive, then says who holds it, writes nothing and keeps
// the changes; once the lock is free, the same way saves.
TEST_P(EveryWayToSave, withTheLockHeldByAnotherProgram_givesUpAfterItsBoundAndSavesOnceItIsFree) {
  const SaveWay& way = GetParam();
  startWithAnUnsavedDeletion();
  const std::string before = onDisk();
  LockHoldingProcess holder(dataFile);
  copy.messages.answers = {Answer::No};  // Exit's own question

  way.save(copy);

  QStringList shown = way.shownWhenRefused;
  shown.removeAll(kChangedQuestion);
  EXPECT_EQ(copy.messages.shown, shown);
  EXPECT_EQ(copy.messages.details,
            QStringList{notSaved(QStringLiteral("flock (pid %1) is using events.dat").arg(holder.pid()))});
  EXPECT_EQ(copy.pause.pauses, LockWait::kBound / LockWait::kStep) << "waited in the window's pauses";
  EXPECT_EQ(onDisk(), before);
  EXPECT_EQ(copy.records(), std::vector<std::string>{kWedding});
  EXPECT_TRUE(copy.program->document().isModified());
  EXPECT_FALSE(copy.programEnd.ended());

  holder.release();
  copy.messages.answers.clear();
  way.save(copy);
  EXPECT_EQ(onDisk(), crlf({kWedding}));
  EXPECT_FALSE(copy.program->document().isModified());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, EveryWayToSave,
    ::testing::Values(
        SaveWay{"saveButton", [](Copy& c) { c.click("cmdSaveFile"); }, {kChangedQuestion, "File not saved"}},
        SaveWay{"saveMenu", [](Copy& c) { c.trigger("SaveDataFile"); }, {kChangedQuestion, "File not saved"}},
        SaveWay{"exit",
                [](Copy& c) {
                  c.messages.answers.push_back(Answer::No);  // "Exit without saving?": stay
                  c.click("cmdExit");
                },
                {kChangedQuestion, "File not saved.  Exit without saving?"}},
        SaveWay{"countdownAtZero",
                [](Copy& c) {
                  c.window().showReminders();
                  c.clock.advance(200ms);
                  c.window().countdownTick();
                  c.clock.advance(30s);
                  c.window().countdownTick();
                },
                {kChangedQuestion, "File not saved"}},
        SaveWay{"openAnsweredYes",
                [](Copy& c) {
                  c.messages.answers.push_front(Answer::Yes);  // "Save Current File?"
                  c.fileDialogs.choices = {QString::fromStdString(c.program->document().locationOf("other.dat").string())};
                  c.trigger("OpenFile");
                },
                {kSaveCurrentFile, kChangedQuestion, "File not saved"},
                true},
        SaveWay{"defaultDataFileAnsweredYes",
                [](Copy& c) {
                  c.messages.answers.push_front(Answer::Yes);  // "Save Current File?"
                  c.fileDialogs.choices = {QString::fromStdString(c.program->document().locationOf("other.dat").string())};
                  c.trigger("DataFileLocation");
                },
                {kSaveCurrentFile, kChangedQuestion, "File not saved"}},
        SaveWay{"saveAsOntoTheFileInUse",
                [](Copy& c) {
                  c.fileDialogs.choices = {QString::fromStdString(c.program->document().locationOf("events.dat").string())};
                  c.messages.answers.push_front(Answer::Yes);  // "Overwrite current data file?"
                  c.trigger("SaveFileAs");
                },
                {"Overwrite current data file?", kChangedQuestion, "File not saved"}}),
    [](const ::testing::TestParamInfo<SaveWay>& info) { return std::string(info.param.title); });

}  // namespace
