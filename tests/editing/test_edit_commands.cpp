// The edit view's commands: Make Changes, Add, Edit and Delete on the main window.
#include <QTimer>

#include "core/record_line.hpp"

#include "tests/editing/editing_fixture.hpp"

using namespace dayvane;
using namespace dayvane::testing;

namespace {

// Adds nothing to EditingFixture; it only gives the edit-command tests their own suite name.
class EditCommandsTest : public EditingFixture {};

TEST_F(EditCommandsTest, makeChanges_showsEveryRecordInItsColumnsAndHidesTypeTwoYears) {
  // Delta is a type-one record built in place, so its listed line keeps its year and sits beside
  // kBetaListed, the type-two record shown without one.
  startInEditView({kAlpha, kBeta, kGamma, recordLine("01 Feb 1990", "Delta", "365", '1')});
  EXPECT_EQ(listLines(), lines({kAlpha, kBetaListed, kGamma, recordLine("01 Feb 1990", "Delta", "365", '1')}));
  EXPECT_EQ(slot(1), kBeta) << "the table keeps the year";
  // Make Changes leaves no line selected, which selectedLine reports as -1.
  EXPECT_EQ(mainWindow().selectedLine(), -1);
  for (const char* heading : {"lblDate", "lblEvent", "lblWarning", "lblWarnType"})
    EXPECT_TRUE(control<QLabel>(heading)->isVisibleTo(&mainWindow())) << heading;
  EXPECT_TRUE(control<QAbstractButton>("cmdAddEvent")->isEnabled());
  EXPECT_FALSE(control<QAbstractButton>("cmdChange")->isEnabled());
  // In the edit view the timer is stopped and its label blanked, so no countdown runs while
  // records change.
  EXPECT_FALSE(control<QTimer>("Timer1")->isActive());
  EXPECT_EQ(labelText("lblTimer"), "");
}

TEST_F(EditCommandsTest, makeChanges_onAnEmptyListBlanksTheLinesAndEditFindsNothingSelected) {
  startInEditView({});
  EXPECT_EQ(listLines(), QStringList({"", "", ""})) << "the three reminder lines stay, blanked";
  // An index below the list and a blank reminder line both count as nothing selected: each call
  // adds the same message and neither creates a change dialog.
  edit(-1);
  edit(1);  // a blank line holds no record
  EXPECT_EQ(messages.shown,
            QStringList({"Please select a record to edit", "Please select a record to edit"}));
  EXPECT_EQ(changeDialog(), nullptr);
  EXPECT_TRUE(mainWindow().isVisible());
}

TEST_F(EditCommandsTest, edit_belowTheLastRecordIsNothingSelectedAndStoresNothing) {
  startInEditView({kAlpha, kBeta});  // the list keeps its three reminder lines
  edit(2);
  EXPECT_EQ(messages.shown, QStringList({"Please select a record to edit"}));
  EXPECT_EQ(changeDialog(), nullptr);
  // Slot 2 stays empty and the document unmodified, so the refused edit writes nothing back.
  EXPECT_EQ(firstSlots(3), std::vector<std::string>({kAlpha, kBeta, ""}));
  EXPECT_FALSE(program->document().isModified());
}

TEST_F(EditCommandsTest, edit_loadsTheRecordIntoTheChangeDialog) {
  struct Row { std::string record; const char* option; };
  const std::vector<Row> rows = {
      {kAlpha, "optAnnual"},
      {kBeta, "optNoYear"},
      {kGamma, "optDisable"},
      {recordLine("15 Aug 1985", "No type", "007", ' '), "optDisable"},  // a damaged column 55 reads 0
  };
  for (const Row& row : rows) {
    // Resetting the program before startInEditView gives each row a fresh edit view holding only
    // its own record, so the dialog checked is that row's.
    program.reset();
    startInEditView({row.record});
    edit(0);
    ASSERT_NE(changeDialog(), nullptr);
    // The expected fields come from parseRecordLine on the same line, so the dialog is checked
    // against the record parser rather than hand-written values.
    const RecordFields fields = parseRecordLine(row.record);
    EXPECT_EQ(textIn(changeDialog(), "txtDate"), QString::fromStdString(fields.dateText)) << row.record;
    EXPECT_EQ(textIn(changeDialog(), "txtEvent"), QString::fromStdString(fields.eventText))
        << "thirty characters, trailing blanks included";
    // Days are shown as a plain number, so kAlpha's stored "014" appears as "14".
    EXPECT_EQ(textIn(changeDialog(), "txtWarning"), QString::number(fields.warningDays));
    EXPECT_TRUE(checkedIn(changeDialog(), row.option)) << row.record;
    EXPECT_TRUE(changeDialog()->isVisible());
    // While the change dialog is open the main window is hidden.
    EXPECT_FALSE(mainWindow().isVisible());
    EXPECT_EQ(changeDialog()->windowTitle(), "Change Data");
  }
}

TEST_F(EditCommandsTest, delete_closesUpTheListAndTheTableTogether) {
  struct Row {
    const char* name;
    std::vector<std::string> records;
    int selected;
    Answer answer;
    std::vector<std::string> slotsAfter;
    QStringList linesAfter;
    std::string marker;
    QString header;
  };
  // The refused row expects the header to keep today's line, since no deletion message replaces
  // it.
  const QString today = QStringLiteral("Today is 30 Dec 2000");
  // The row below the last record still asks and reports Event Deleted with the document marked
  // modified, while its slots and lines stay as they were.
  const std::vector<Row> rows = {
      // The records that moved up show their store form, year included.
      {"record 0 of three", {kAlpha, kBeta, kGamma}, 0, Answer::Yes,
       {kBeta, kGamma, ""}, lines({kBeta, kGamma, ""}), "Yes", "Event Deleted"},
      {"the last record", {kAlpha, kBeta, kGamma}, 2, Answer::Yes,
       {kAlpha, kBeta, ""}, lines({kAlpha, kBetaListed, ""}), "Yes", "Event Deleted"},
      {"below the last record", {kAlpha, kBeta}, 2, Answer::Yes,
       {kAlpha, kBeta, ""}, lines({kAlpha, kBetaListed, ""}), "Yes", "Event Deleted"},
      {"refused", {kAlpha, kBeta, kGamma}, 1, Answer::No,
       {kAlpha, kBeta, kGamma}, lines({kAlpha, kBetaListed, kGamma}), "", today},
  };
  for (const Row& row : rows) {
    program.reset();
    // messages outlives program.reset(), so the shown texts and default buttons it records are
    // cleared by hand for each row.
    messages.shown.clear();
    messages.defaults.clear();
    startInEditView(row.records);
    mainWindow().selectLine(row.selected);
    // The queued answer is what the next question returns: Yes deletes, No keeps every record.
    messages.answers = {row.answer};
    click("cmdDeleteEvent");
    ASSERT_EQ(messages.shown.size(), 1) << row.name;
    EXPECT_TRUE(messages.shown[0].startsWith("Do you really want to delete the selected event?")) << row.name;
    EXPECT_EQ(messages.defaults, std::vector<Answer>{Answer::No})
        << "Enter must not delete: the selection has moved on to the next record";
    // One slot past the row's expectation is checked too; the lambda appends an empty string so
    // that slot must also be blank after the records close up.
    EXPECT_EQ(firstSlots(4), [&] { auto s = row.slotsAfter; s.push_back(""); return s; }()) << row.name;
    EXPECT_EQ(listLines(), row.linesAfter) << row.name;
    // A non-empty marker stands for a deletion that happened, which must leave the document
    // modified; the refused row has none.
    EXPECT_EQ(program->document().isModified(), !row.marker.empty()) << row.name;
    EXPECT_EQ(labelText("lblTodayIs"), row.header) << row.name;
    EXPECT_EQ(mainWindow().selectedLine(), row.selected) << "the selection stays: " << row.name;
  }
}

// The question names what it deletes, as the edit view shows it, since it may cover the line.
TEST_F(EditCommandsTest, delete_asksWithTheEventsDateAndTextBeneathTheQuestion) {
  const std::string longText = "Grandma Josephine's 90th party";  // all thirty columns
  // Guards the row below: the text must fill every column so the question is seen to show it
  // uncut.
  ASSERT_EQ(longText.size(), 30u);
  struct Row { std::string record; QString asked; };
  // A type-two record ('2') is named by day and month only, "10 Jul", while a type-one record
  // keeps "05 Jan 1975"; two blanks separate date and text.
  const std::vector<Row> rows = {
      {recordLine("05 Jan 1975", "Mum and Dad wedding", "014", '1'),
       "Do you really want to delete the selected event?\n\n05 Jan 1975  Mum and Dad wedding"},
      {recordLine("10 Jul 1980", longText, "005", '2'),
       "Do you really want to delete the selected event?\n\n10 Jul  " + QString::fromStdString(longText)},
  };
  for (const Row& row : rows) {
    program.reset();
    messages.shown.clear();
    startInEditView({kAlpha, row.record});
    mainWindow().selectLine(1);
    // Answering No keeps each row from deleting anything; only the question's text is checked.
    messages.answers = {Answer::No};
    click("cmdDeleteEvent");
    EXPECT_EQ(messages.shown, QStringList({row.asked}));
  }
}

TEST_F(EditCommandsTest, delete_withNothingSelectedAsksNothing) {
  startInEditView({kAlpha});
  click("cmdDeleteEvent");
  // With no line selected the delete question is never asked; a different message appears and slot
  // 0 keeps its record.
  EXPECT_EQ(messages.shown, QStringList({"Please select a record to delete"}));
  EXPECT_EQ(slot(0), kAlpha);
  EXPECT_FALSE(program->document().isModified());
}

TEST_F(EditCommandsTest, delete_ofAFullTableEmptiesTheLastSlot) {
  std::vector<std::string> full;
  // Fills every slot of the table, each with a distinct event text so a moved record can be told
  // apart.
  for (int i = 0; i < RecordTable::kSlots; ++i) full.push_back(recordLine("05 Jun 1975", "Event " + std::to_string(i), "001", '1'));
  startInEditView(full);
  mainWindow().selectLine(998);
  messages.answers = {Answer::Yes};
  click("cmdDeleteEvent");
  EXPECT_EQ(slot(998), full[999]);
  EXPECT_EQ(slot(999), "");
  EXPECT_EQ(listLines().at(999), "");
  EXPECT_EQ(program->document().count(), 999);
}

TEST_F(EditCommandsTest, add_preparesTheFieldsAndHandsOverToTheAddDialog) {
  startInEditView({kAlpha});
  click("cmdAddEvent");
  ASSERT_NE(addDialog(), nullptr);
  EXPECT_TRUE(addDialog()->isVisible());
  EXPECT_FALSE(mainWindow().isVisible());
  // The add dialog opens on the fixture's today, 30 Dec 2000, with zero warning days and the
  // Annual With Year option.
  EXPECT_EQ(textIn(addDialog(), "txtDate"), "30 Dec 2000");
  EXPECT_EQ(textIn(addDialog(), "txtWarning"), "0");
  EXPECT_TRUE(checkedIn(addDialog(), "optAnnual"));
  EXPECT_EQ(addDialog()->windowTitle(), "Add Data");
}

TEST_F(EditCommandsTest, add_toAFullTableIsRefusedWithAMessage) {
  // Every slot holds kAlpha, so the table is full before Add is clicked.
  std::vector<std::string> full(RecordTable::kSlots, kAlpha);
  startInEditView(full);
  // Snapshot of the list, to show the refused Add changed none of its lines.
  const QStringList before = listLines();
  click("cmdAddEvent");
  EXPECT_EQ(messages.shown,
            QStringList({"The event list is full (1000 events).  Delete an event before adding another"}));
  EXPECT_EQ(addDialog(), nullptr);
  EXPECT_TRUE(mainWindow().isVisible());
  EXPECT_EQ(listLines(), before);
  EXPECT_EQ(slot(999), kAlpha);
  EXPECT_FALSE(program->document().isModified());
}

}  // namespace
