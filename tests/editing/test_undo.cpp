// Undo and Redo in the edit view: each change the user makes (Add, Edit, Delete, an import)
// taken back and made again from the Edit menu's keys, back to the file as last opened or saved.
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeWidget>

#include "exchange/import_dialog.hpp"
#include "tests/editing/editing_fixture.hpp"
#include "tests/shell/record_files.hpp"

using namespace dayvane;
using namespace dayvane::testing;

namespace {

const std::string kWorkshop = recordLine("02 Mar 1995", "Tom & Jerry workshop", "007", '1');

enum class Change { Add, Edit, DeleteFirst, DeleteLast, Import };

class UndoTest : public EditingFixture {
 protected:
  void startWithThree() { startInEditView({kAlpha, kBeta, kWorkshop}); }

  // The list's lines down to the last that is not blank: rows once shown stay as blank lines.
  QStringList shownLines() {
    QStringList lines = listLines();
    while (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
  }
  // The keys, typed into the list of the main window the desktop has made active.
  void press(Qt::KeyboardModifiers modifiers) {
    mainWindow().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&mainWindow()));
    QTest::keyClick(control("lstRemind"), Qt::Key_Z, modifiers);
  }
  void pressUndo() { press(Qt::ControlModifier); }
  void pressRedo() { press(Qt::ControlModifier | Qt::ShiftModifier); }
  QString undoCaption() { return menuItem("Undo")->text(); }
  QString redoCaption() { return menuItem("Redo")->text(); }
  bool undoEnabled() { return menuItem("Undo")->isEnabled(); }
  bool redoEnabled() { return menuItem("Redo")->isEnabled(); }

  // Add on the main window: an event of today with that text, stored as the dialog proposes it.
  void addThroughTheDialog(const QString& text) {
    click("cmdAddEvent");
    typeEvent(addDialog(), text);
    clickIn(addDialog(), "cmdUpdateRecord");
  }
  // File > Import Birthdays… on Thunderbird's sample, every date it offers imported.
  void importThunderbird() {
    fileDialogs.choices.push_back(QStringLiteral(DAYVANE_TEST_DATA "/vcard/thunderbird.vcf"));
    menuItem("ImportBirthdays")->trigger();
    QElapsedTimer waited;
    waited.start();
    while (program->addressBookReading() && waited.elapsed() < 10'000) QTest::qWait(5);
    auto* dialog = programWindow<ImportDialog>("frmImport");
    ASSERT_NE(dialog, nullptr) << "the address book was not read";
    auto* offered = control<QTreeWidget>(dialog, "lstImport");
    for (int row = 0; row < offered->topLevelItemCount(); ++row) offered->topLevelItem(row)->setCheckState(0, Qt::Checked);
    clickIn(dialog, "cmdImport");
  }
  void save() { click("cmdSaveFile"); }
  // The events as the data file holds them, read back in whatever form it was written.
  std::vector<std::string> savedRecords() const {
    RecordTable saved;
    EXPECT_TRUE(saved.loadDataFile(path("events.dat")));
    return recordList(saved);
  }
  void deleteLine(int line) {
    mainWindow().selectLine(line);
    messages.answers = {Answer::Yes};
    click("cmdDeleteEvent");
  }
  void make(Change change);
};

void UndoTest::make(Change change) {
  switch (change) {
    case Change::Add:
      addThroughTheDialog(QStringLiteral("Fish & Chips night"));
      break;
    case Change::Edit:
      edit(1);
      typeEvent(changeDialog(), QStringLiteral("Beta renamed"));
      clickIn(changeDialog(), "cmdUpdateRecord");
      break;
    case Change::DeleteFirst:
      deleteLine(0);
      break;
    case Change::DeleteLast:
      deleteLine(2);
      break;
    case Change::Import:
      importThunderbird();
      break;
  }
}

struct ChangeCase {
  const char* name;
  Change change;
  QString undoCaption;
  int selectedAfterUndo;  // the line the change was on, or the event above lines taken away
  int selectedAfterRedo;
};

TEST_F(UndoTest, eachChange_isUndoneAndRedone_inTheListAndInTheSavedFile) {
  const std::vector<ChangeCase> cases = {
      {"add", Change::Add, "&Undo Add Fish && Chips night", 2, 3},
      {"change", Change::Edit, "&Undo Change Beta renamed", 1, 1},
      {"delete", Change::DeleteFirst, "&Undo Delete Alpha", 0, 0},
      {"delete of the last event", Change::DeleteLast, "&Undo Delete Tom && Jerry workshop", 2, 1},
      {"import", Change::Import, "&Undo Import 3 Events", 2, 3},
  };
  for (const ChangeCase& row : cases) {
    SCOPED_TRACE(row.name);
    program.reset();
    startWithThree();
    const QStringList linesBefore = shownLines();
    const std::vector<std::string> recordsBefore = eventLines(program->document());
    EXPECT_FALSE(undoEnabled()) << "nothing to undo after opening the file";
    make(row.change);
    const QStringList linesAfter = shownLines();
    const std::vector<std::string> recordsAfter = eventLines(program->document());
    ASSERT_NE(recordsAfter, recordsBefore) << "the change was made";
    EXPECT_EQ(undoCaption(), row.undoCaption);

    pressUndo();
    EXPECT_EQ(shownLines(), linesBefore);
    EXPECT_EQ(mainWindow().selectedLine(), row.selectedAfterUndo);
    EXPECT_EQ(redoCaption(), QString(row.undoCaption).replace("&Undo", "&Redo"));
    EXPECT_FALSE(undoEnabled());
    EXPECT_FALSE(program->document().isModified()) << "back where the file was opened";
    save();
    EXPECT_EQ(savedRecords(), recordsBefore);

    pressRedo();
    EXPECT_EQ(shownLines(), linesAfter);
    EXPECT_EQ(mainWindow().selectedLine(), row.selectedAfterRedo);
    EXPECT_EQ(undoCaption(), row.undoCaption);
    EXPECT_FALSE(redoEnabled());
    EXPECT_TRUE(program->document().isModified());
    save();
    EXPECT_EQ(savedRecords(), recordsAfter);
  }
}

TEST_F(UndoTest, severalChanges_undoInTurn_andTheMenuItemsDoWhatTheKeysDo) {
  startWithThree();
  addThroughTheDialog(QStringLiteral("Dentist"));
  deleteLine(0);
  EXPECT_EQ(undoCaption(), "&Undo Delete Alpha");
  menuItem("Undo")->trigger();
  EXPECT_EQ(undoCaption(), "&Undo Add Dentist");
  EXPECT_EQ(redoCaption(), "&Redo Delete Alpha");
  menuItem("Undo")->trigger();
  EXPECT_EQ(eventLines(program->document()), (std::vector<std::string>{kAlpha, kBeta, kWorkshop}));
  EXPECT_EQ(undoCaption(), "&Undo");
  EXPECT_FALSE(undoEnabled());
  menuItem("Redo")->trigger();
  menuItem("Redo")->trigger();
  EXPECT_EQ(program->document().count(), 3);
  EXPECT_EQ(slot(0), kBeta);
  EXPECT_TRUE(slot(2).find("Dentist") != std::string::npos);
  EXPECT_EQ(redoCaption(), "&Redo");

  // A new change after an undo: what was undone cannot be made again.
  menuItem("Undo")->trigger();
  addThroughTheDialog(QStringLiteral("Vet"));
  EXPECT_FALSE(redoEnabled());
  EXPECT_EQ(redoCaption(), "&Redo");
}

// Save keeps the history: undoing a saved change is a change to save, and saving it writes the
// older events; undoing back to the saved state leaves nothing unsaved.
TEST_F(UndoTest, saveKeepsTheHistory_andTheUnsavedStateFollowsIt) {
  startWithThree();
  QSignalSpy turned(&program->document(), &Document::modifiedChanged);
  const auto turns = [&] {
    std::vector<bool> seen;
    for (const QList<QVariant>& call : turned) seen.push_back(call.at(0).toBool());
    turned.clear();
    return seen;
  };
  addThroughTheDialog(QStringLiteral("Dentist"));
  const std::vector<std::string> withDentist = eventLines(program->document());
  save();
  EXPECT_EQ(readFile("events.dat"), crlf(withDentist));
  EXPECT_EQ(turns(), (std::vector<bool>{true, false}));
  EXPECT_TRUE(undoEnabled()) << "Save keeps the history";

  pressUndo();
  EXPECT_TRUE(program->document().isModified()) << "the file holds the Dentist";
  EXPECT_EQ(turns(), std::vector<bool>{true});
  EXPECT_TRUE(control<QPushButton>("cmdSaveFile")->isEnabled());
  save();
  EXPECT_EQ(readFile("events.dat"), crlf({kAlpha, kBeta, kWorkshop}));
  EXPECT_EQ(turns(), std::vector<bool>{false});

  pressRedo();
  EXPECT_EQ(turns(), std::vector<bool>{true});
  pressUndo();
  EXPECT_EQ(turns(), std::vector<bool>{false}) << "back at the saved state";
  EXPECT_FALSE(program->document().isModified());

  // Exit has nothing to save: the file stays as the last save wrote it.
  click("cmdExit");
  EXPECT_TRUE(programEnd.ended());
  EXPECT_TRUE(messages.shown.isEmpty());
  EXPECT_EQ(readFile("events.dat"), crlf({kAlpha, kBeta, kWorkshop}));
}

TEST_F(UndoTest, openingAFile_clearsTheHistory) {
  startWithThree();
  writeFile("other.dat", {kGamma});
  addThroughTheDialog(QStringLiteral("Dentist"));
  fileDialogs.choices.push_back(fullName("other.dat"));
  messages.answers = {Answer::No};  // Save Current File? No
  menuItem("OpenFile")->trigger();
  click("cmdChange");
  EXPECT_EQ(eventLines(program->document()), std::vector<std::string>{kGamma});
  EXPECT_FALSE(undoEnabled());
  EXPECT_FALSE(redoEnabled());
  pressUndo();
  EXPECT_EQ(eventLines(program->document()), std::vector<std::string>{kGamma});
  EXPECT_FALSE(program->document().isModified());
}

// The changes are made in the edit view, and undone there only: in the reminder view Undo and
// Redo are disabled, and their keys do nothing.
TEST_F(UndoTest, theReminderView_disablesUndoAndRedo) {
  startWithThree();
  addThroughTheDialog(QStringLiteral("Dentist"));
  addThroughTheDialog(QStringLiteral("Vet"));
  pressUndo();
  EXPECT_TRUE(undoEnabled());
  EXPECT_TRUE(redoEnabled());
  click("cmdRemind");
  EXPECT_FALSE(undoEnabled());
  EXPECT_FALSE(redoEnabled());
  const QStringList reminders = listLines();
  pressUndo();
  pressRedo();
  EXPECT_EQ(listLines(), reminders);
  EXPECT_EQ(program->document().count(), 4) << "Dentist stays, Vet stays undone";
  click("cmdChange");
  EXPECT_TRUE(undoEnabled());
  EXPECT_TRUE(redoEnabled());
}

TEST_F(UndoTest, theEditMenu_comesAfterFile_withItsKeys) {
  startWithThree();
  const QList<QAction*> titles = mainWindow().menuBar()->actions();
  ASSERT_GE(titles.size(), 3);
  EXPECT_EQ(titles[0]->text(), "&File");
  EXPECT_EQ(titles[1]->text(), "Ed&it");
  // Alt and a menu's letter must not be taken from a button of the window.
  for (QAction* title : titles)
    for (QAbstractButton* button : mainWindow().findChildren<QAbstractButton*>())
      EXPECT_NE(QKeySequence::mnemonic(title->text()), QKeySequence::mnemonic(button->text()))
          << title->text().toStdString() << " and the button " << button->text().toStdString();
  EXPECT_EQ(titles[1]->menu()->actions(), (QList<QAction*>{menuItem("Undo"), menuItem("Redo")}));
  EXPECT_EQ(menuItem("Undo")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
  EXPECT_EQ(menuItem("Redo")->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
}

}  // namespace
