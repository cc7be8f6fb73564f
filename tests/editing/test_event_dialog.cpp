// The add and change dialogs: the fields, the step buttons, Update Record, Cancel and the frame.
#include <QAccessible>
#include <QClipboard>
#include <QFontInfo>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include "editing/warning_steps.hpp"
#include "windows/twips.hpp"
#include "tests/editing/editing_fixture.hpp"
#include "tests/shell/window_geometry.hpp"

using namespace dayvane;
using namespace dayvane::testing;

namespace {

// Adds a twips-to-pixels helper and a finder for the event box to the editing fixture;
// EventDialogKeys builds on it.
class EventDialogTest : public EditingFixture {
 protected:
  // Converts twips, 1440 to the inch, to pixels at the primary screen's logical DPI and rounds: at
  // 96 dpi the 5490-twip dialog width becomes 5490 * 96 / 1440 = 366 pixels.
  static int px(int twips) {
    return qRound(twips * QGuiApplication::primaryScreen()->logicalDotsPerInch() / 1440.0);
  }
  // Looks up the dialog's txtEvent line edit, the event text box.
  QLineEdit* eventBox(QWidget* dialog) { return control<QLineEdit>(dialog, "txtEvent"); }
};

TEST_F(EventDialogTest, theRoadOfAnAdd_storesTheLineInTheListAndTheTable) {
  startInEditView({kAlpha});
  click("cmdAddEvent");
  typeEvent(addDialog(), "Dentist");
  // Ten plus one plus one: from the add dialog's 0 the days reach 12, stored below as "012".
  for (const char* step : {"cmdAdd10Day", "cmdAdd1Day", "cmdAdd1Day"}) clickIn(addDialog(), step);
  EXPECT_EQ(textIn(addDialog(), "txtWarning"), "12");
  // Annual No Year makes this a type-two record, written with '2' in the type column.
  clickIn(addDialog(), "optNoYear");
  clickIn(addDialog(), "cmdDate");
  ASSERT_NE(calendar(), nullptr);
  // Emitting the calendar widget's clicked signal stands for picking 14 March 2001 with the mouse.
  emit control<QCalendarWidget>(calendar(), "MonthView1")->clicked(QDate(2001, 3, 14));
  clickIn(calendar(), "cmdAcceptDate");
  EXPECT_EQ(textIn(addDialog(), "txtDate"), "14 Mar 2001");

  clickIn(addDialog(), "cmdUpdateRecord");
  EXPECT_TRUE(messages.shown.isEmpty());
  EXPECT_EQ(slot(1), recordLine("14 Mar 2001", "Dentist", "012", '2'));
  // The list shows a type-two date as day and month padded with blanks to the full date width,
  // while slot 1 keeps the year.
  EXPECT_EQ(listLines().at(1), QString::fromStdString(recordLine("14 Mar     ", "Dentist", "012", '2')));
  EXPECT_TRUE(program->document().isModified());
  EXPECT_EQ(program->document().count(), 2);
  EXPECT_EQ(labelText("lblTodayIs"), "Event Added");
  EXPECT_TRUE(mainWindow().isVisible());
  EXPECT_FALSE(addDialog()->isVisible());
  EXPECT_TRUE(control<QAbstractButton>("cmdAddEvent")->isEnabled()) << "still the edit view";

  // Reset for the next add.
  EXPECT_EQ(textIn(addDialog(), "txtEvent"), "");
  EXPECT_EQ(textIn(addDialog(), "txtWarning"), "0");
  EXPECT_EQ(textIn(addDialog(), "txtDate"), "30 Dec 2000");
  EXPECT_TRUE(checkedIn(addDialog(), "optAnnual"));
}

TEST_F(EventDialogTest, steps_checkOnlyTheBoundInTheirOwnDirection) {
  struct Row { const char* loaded; const char* button; const char* shown; };
  // Each step clamps only toward its own bound: 5 minus 10 stops at 0 and 364 plus 1 at 365, but a
  // loaded 400 minus 1 gives 399, since only the up steps cap at 365.
  const std::vector<Row> rows = {
      {"000", "cmdSubtract1Day", "0"},  {"005", "cmdSubtract10Day", "0"},  {"360", "cmdAdd10Day", "365"},
      {"364", "cmdAdd1Day", "365"},     {"100", "cmdAdd10Day", "110"},     {"100", "cmdSubtract1Day", "99"},
      {"400", "cmdSubtract1Day", "399"}, {"400", "cmdAdd1Day", "365"},
  };
  std::vector<std::string> records;
  // One record per row, so edit(i) loads the days of row i.
  for (const Row& row : rows) records.push_back(recordLine("05 Jun 1975", "Stepped", row.loaded, '1'));
  startInEditView(records);
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    edit(i);
    clickIn(changeDialog(), rows[i].button);
    EXPECT_EQ(textIn(changeDialog(), "txtWarning"), rows[i].shown) << rows[i].loaded << " " << rows[i].button;
    // Cancel returns to the main window so the next row's edit can start.
    clickIn(changeDialog(), "cmdCancel");
  }
  // Checked at compile time, so the step functions must be constexpr: -3 up by 1 gives -2 and 370
  // down by 10 gives 360, neither pulled into 0 to 365.
  static_assert(stepWarningDaysUp(-3, 1) == -2 && stepWarningDaysDown(370, 10) == 360);
}

TEST_F(EventDialogTest, changingATypeTwoRecord_keepsItsYearInTheTableAndHidesItInTheList) {
  startInEditView({kAlpha, kBeta, kGamma});
  edit(1);
  typeEvent(changeDialog(), "Beta renamed");
  // kBeta holds 5 warning days, so one step up stores "006".
  clickIn(changeDialog(), "cmdAdd1Day");
  clickIn(changeDialog(), "cmdUpdateRecord");
  // The table keeps kBeta's year 1980 while the listed line shows "10 Jul" padded with blanks.
  EXPECT_EQ(firstSlots(4), std::vector<std::string>({kAlpha, recordLine("10 Jul 1980", "Beta renamed", "006", '2'), kGamma, ""}));
  EXPECT_EQ(listLines(), lines({kAlpha, recordLine("10 Jul     ", "Beta renamed", "006", '2'), kGamma}));
  EXPECT_TRUE(program->document().isModified());
  EXPECT_EQ(labelText("lblTodayIs"), "Event Changed");
  EXPECT_TRUE(mainWindow().isVisible());
  EXPECT_FALSE(changeDialog()->isVisible());
}

TEST_F(EventDialogTest, changingTheType_rewritesTheTypeColumn) {
  startInEditView({kAlpha});
  edit(0);
  // Disable writes '3' into the type column; date, text and days stay as loaded.
  clickIn(changeDialog(), "optDisable");
  clickIn(changeDialog(), "cmdUpdateRecord");
  EXPECT_EQ(slot(0), recordLine("05 Jun 1975", "Alpha", "014", '3'));
}

TEST_F(EventDialogTest, emptyText_answeredNoKeepsTheDialogAsItWas) {
  startInEditView({kAlpha});
  click("cmdAddEvent");
  // The days and type are changed first so the test can see that answering No leaves them
  // untouched.
  clickIn(addDialog(), "cmdAdd10Day");
  clickIn(addDialog(), "optDisable");
  messages.answers = {Answer::No};
  clickIn(addDialog(), "cmdUpdateRecord");
  // The add dialog asks about leaving when the event text is empty; No leaves it open with the
  // main window still hidden.
  EXPECT_EQ(messages.shown, QStringList({"No event added.  Exit without adding new event?"}));
  EXPECT_TRUE(addDialog()->isVisible());
  EXPECT_FALSE(mainWindow().isVisible());
  EXPECT_EQ(textIn(addDialog(), "txtWarning"), "10");
  EXPECT_TRUE(checkedIn(addDialog(), "optDisable"));
  EXPECT_EQ(slot(1), "");
  EXPECT_FALSE(program->document().isModified());
}

TEST_F(EventDialogTest, emptyText_answeredYesResetsAndReturnsWithoutStoring) {
  startInEditView({kAlpha});
  edit(0);
  // Clearing the loaded text makes Update Record ask; the change dialog's wording differs from the
  // add dialog's.
  eventBox(changeDialog())->clear();
  clickIn(changeDialog(), "cmdAdd10Day");
  messages.answers = {Answer::Yes};
  clickIn(changeDialog(), "cmdUpdateRecord");
  EXPECT_EQ(messages.shown, QStringList({"No event.  Exit without changing event?"}));
  EXPECT_FALSE(changeDialog()->isVisible());
  EXPECT_TRUE(mainWindow().isVisible());
  EXPECT_EQ(slot(0), kAlpha);
  EXPECT_EQ(listLines().at(0), QString::fromStdString(kAlpha));
  EXPECT_FALSE(program->document().isModified());
  // Yes resets the fields as well as closing: the 10 days stepped in become 0 and the date shows
  // today.
  EXPECT_EQ(textIn(changeDialog(), "txtWarning"), "0");
  EXPECT_EQ(textIn(changeDialog(), "txtDate"), "30 Dec 2000");
}

TEST_F(EventDialogTest, eventText_isStoredInExactlyThirtyColumns) {
  struct Row { QString typed; std::string stored; };
  // Typed text is cut or padded with blanks to thirty columns, so trailing blanks typed end up the
  // same as the padding.
  const std::vector<Row> rows = {
      {"   ", std::string(30, ' ')},  // blanks only are not empty: stored without asking
      {"Twelve chars", padded("Twelve chars")},
      {"Twelve chars      ", padded("Twelve chars")},
      {"A text that runs well beyond thirty characters", "A text that runs well beyond t"},
  };
  // Starting empty puts each add at index count() - 1, the slot read below.
  startInEditView({});
  for (const Row& row : rows) {
    click("cmdAddEvent");
    typeEvent(addDialog(), row.typed);
    clickIn(addDialog(), "cmdUpdateRecord");
    const int index = program->document().count() - 1;
    // A stored line is the 11-character date, 3 blanks, 30 text columns, 3 blanks, 3 digits of
    // days, 4 blanks and the type: 55 characters, the value kRecordLineWidth must equal for the
    // next check to pass.
    EXPECT_EQ(slot(index), "30 Dec 2000   " + row.stored + "   000    1") << row.typed.toStdString();
    EXPECT_EQ(slot(index).size(), dayvane::kRecordLineWidth);
  }
  EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(EventDialogTest, addingAfterDeletes_landsDirectlyAfterTheLastRecord) {
  startInEditView({kAlpha, kBeta, kGamma});
  // A change on the last record is opened and cancelled first; the add below must still land right
  // after the records that remain.
  edit(2);
  clickIn(changeDialog(), "cmdCancel");
  // Two Yes answers are queued, one for each delete.
  messages.answers = {Answer::Yes, Answer::Yes};
  mainWindow().selectLine(1);
  click("cmdDeleteEvent");
  click("cmdDeleteEvent");
  ASSERT_EQ(firstSlots(2), std::vector<std::string>({kAlpha, ""}));

  click("cmdAddEvent");
  typeEvent(addDialog(), "New");
  clickIn(addDialog(), "cmdUpdateRecord");
  // The new record goes into slot 1, right after kAlpha, not where kGamma used to be.
  EXPECT_EQ(firstSlots(3), std::vector<std::string>({kAlpha, recordLine("30 Dec 2000", "New", "000", '1'), ""}));
  EXPECT_EQ(listLines(), lines({kAlpha, recordLine("30 Dec 2000", "New", "000", '1'), ""}));
}

TEST_F(EventDialogTest, aCancelledAdd_showsTheUnfinishedEntryAgain) {
  startInEditView({kAlpha});
  click("cmdAddEvent");
  typeEvent(addDialog(), "Half done");
  clickIn(addDialog(), "cmdAdd10Day");
  clickIn(addDialog(), "optNoYear");
  clickIn(addDialog(), "cmdDate");
  emit control<QCalendarWidget>(calendar(), "MonthView1")->clicked(QDate(2001, 3, 14));
  clickIn(calendar(), "cmdAcceptDate");
  // Cancel leaves the fields as they were set and stores nothing.
  clickIn(addDialog(), "cmdCancel");
  EXPECT_TRUE(mainWindow().isVisible());
  EXPECT_FALSE(addDialog()->isVisible());
  EXPECT_EQ(slot(1), "");
  EXPECT_FALSE(program->document().isModified());

  click("cmdAddEvent");
  // Reopening Add shows the unfinished text, 10 days, the picked date and Annual No Year.
  EXPECT_EQ(textIn(addDialog(), "txtEvent"), "Half done");
  EXPECT_EQ(textIn(addDialog(), "txtWarning"), "10");
  EXPECT_EQ(textIn(addDialog(), "txtDate"), "14 Mar 2001");
  EXPECT_TRUE(checkedIn(addDialog(), "optNoYear"));
  clickIn(addDialog(), "cmdDate");  // Add has set the date back to today
  EXPECT_EQ(textIn(calendar(), "txtCalandar"), "30 Dec 2000");
  clickIn(calendar(), "cmdCancel");
  clickIn(addDialog(), "cmdAdd1Day");  // Add has set the days to 0
  // From the reset 0 one step gives 1, not 11.
  EXPECT_EQ(textIn(addDialog(), "txtWarning"), "1");
  clickIn(addDialog(), "cmdUpdateRecord");
  EXPECT_EQ(slot(1), recordLine("14 Mar 2001", "Half done", "001", '2')) << "the date shown is the date stored";
}

TEST_F(EventDialogTest, anUnreadableDate_isNotStoredAndTheCalendarOffersToday) {
  // Two bad dates: one the parser cannot read, one readable but too early for the calendar.
  for (const std::string date : {"99 Xyz 1999", "01 Jan 1600"}) {  // damaged; before the calendar's range
    program.reset();
    messages.shown.clear();
    const std::string damaged = recordLine(date, "Damaged", "003", '1');
    startInEditView({damaged});
    edit(0);
    // Update Record is tried only with the unreadable date; the early date is checked through the
    // calendar alone.
    const bool readable = date == "01 Jan 1600";
    if (!readable) {
      clickIn(changeDialog(), "cmdUpdateRecord");
      // Refusing keeps the dialog open and the damaged line untouched in slot 0.
      EXPECT_EQ(messages.shown, QStringList({"The date is not readable.  Please pick a date with Change Date"}));
      EXPECT_TRUE(changeDialog()->isVisible());
      EXPECT_EQ(slot(0), damaged);
      EXPECT_FALSE(program->document().isModified());
    }

    clickIn(changeDialog(), "cmdDate");
    EXPECT_TRUE(calendar()->isVisible());
    // For both dates the calendar opens on today, 30 Dec 2000, instead of the loaded date.
    EXPECT_EQ(textIn(calendar(), "txtCalandar"), "30 Dec 2000") << date;
    clickIn(calendar(), "cmdCancel");
    EXPECT_EQ(textIn(changeDialog(), "txtDate"), QString::fromStdString(date)) << "Cancel leaves the box";

    clickIn(changeDialog(), "cmdDate");
    // Accepting today's date and updating replaces the bad date while text, days and type stay as
    // loaded.
    clickIn(calendar(), "cmdAcceptDate");
    clickIn(changeDialog(), "cmdUpdateRecord");
    EXPECT_EQ(slot(0), recordLine("30 Dec 2000", "Damaged", "003", '1')) << date;
  }
}

TEST_F(EventDialogTest, eventBox_takesAnyScriptAndLeavesOutControls) {
  startInEditView({});
  click("cmdAddEvent");
  QLineEdit* box = eventBox(addDialog());
  // Letters beyond Latin and symbols are taken as typed.
  typeEvent(addDialog(), QString::fromUtf8("Caf\u00e9 \u2713\u20ac"));
  EXPECT_EQ(box->text(), QString::fromUtf8("Caf\u00e9 \u2713\u20ac"));
  // The cursor sits between "Caf" and "é", so the paste goes in there.
  box->setCursorPosition(3);
  QGuiApplication::clipboard()->setText(QString::fromUtf8("\u4e2d1\U0001F600\r\n2\t"));
  // The carriage return, line feed and tab are dropped from the pasted text; the rest is inserted.
  box->paste();
  EXPECT_EQ(box->text(), QString::fromUtf8("Caf\u4e2d1\U0001F6002\u00e9 \u2713\u20ac"));
  // Counted in UTF-16 units: "Caf" 3, 中 1, "1" 1, the emoji 2 as a surrogate pair, and "2" 1,
  // giving 8.
  EXPECT_EQ(box->cursorPosition(), 8) << "the cursor stays after what was pasted";
  clickIn(addDialog(), "cmdUpdateRecord");
  // Thirty characters in the record, whatever their bytes; the wide ones take two cells on screen.
  EXPECT_EQ(slot(0), "30 Dec 2000   Caf\u4e2d1\U0001F6002\u00e9 \u2713\u20ac" + std::string(19, ' ') + "   000    1");
  // The list line's text starts at offset 14, after the 11-character date and 3 blanks; 13 UTF-16
  // units cover the text's 12, the emoji taking two, plus one padding blank.
  EXPECT_EQ(listLines().at(0).mid(14, 13), QString::fromUtf8("Caf\u4e2d1\U0001F6002\u00e9 \u2713\u20ac "));
}

TEST_F(EventDialogTest, eventBox_keepsNamesInAnyScriptAndSaysWhatItLeavesOut) {
  startInEditView({});
  click("cmdAddEvent");
  QLineEdit* box = eventBox(addDialog());
  auto* sign = control<QLabel>(addDialog(), "lblNotStored");
  // The sign stays hidden while everything typed can be kept.
  EXPECT_FALSE(sign->isVisibleTo(addDialog()));

  typeEvent(addDialog(), QString::fromUtf8("Łódź Дмитрий"));
  EXPECT_EQ(box->text(), QString::fromUtf8("Łódź Дмитрий"));
  EXPECT_FALSE(sign->isVisibleTo(addDialog()));

  box->end(false);
  QGuiApplication::clipboard()->setText(QString::fromUtf8(" \uFDD0"));
  box->paste();
  // The blank is kept and U+FDD0 dropped, and the sign names the dropped character with its code
  // point.
  EXPECT_EQ(box->text(), QString::fromUtf8("Łódź Дмитрий "));
  EXPECT_TRUE(sign->isVisibleTo(addDialog()));
  EXPECT_EQ(sign->text(), QString::fromUtf8("Cannot be stored: \uFDD0 (U+FDD0)"));
  // The sign carries an accessible description so its message reaches assistive technology.
  EXPECT_FALSE(sign->accessibleDescription().isEmpty());
  EXPECT_TRUE(sign->accessibleName().isEmpty()) << "a name would hide the text from a screen reader";

  typeEvent(addDialog(), "party", false);
  EXPECT_FALSE(sign->isVisibleTo(addDialog())) << "gone at the next edit that keeps everything";

  // Selecting all first makes the paste replace the whole text.
  box->selectAll();
  QGuiApplication::clipboard()->setText(QString::fromUtf8("Erdős 李雷 محمد"));
  box->paste();
  EXPECT_EQ(box->text(), QString::fromUtf8("Erdős 李雷 محمد"));
  EXPECT_FALSE(sign->isVisibleTo(addDialog()));

  clickIn(addDialog(), "cmdUpdateRecord");
  // Five Latin letters, two Chinese, four Arabic and two blanks make 13 characters, so 17 blanks
  // pad the text to thirty.
  EXPECT_EQ(slot(0), "30 Dec 2000   Erdős 李雷 محمد" + std::string(17, ' ') + "   000    1");
}

TEST_F(EventDialogTest, theFrameCloseBox_doesWhatCancelDoes) {
  startInEditView({kAlpha});
  click("cmdAddEvent");
  typeEvent(addDialog(), "Unfinished");
  // Closing through the frame hides the dialog and stores nothing, as Cancel does.
  addDialog()->close();
  EXPECT_FALSE(addDialog()->isVisible());
  EXPECT_TRUE(mainWindow().isVisible());
  EXPECT_EQ(slot(1), "");
  click("cmdAddEvent");
  // The closed add dialog keeps its text for the next Add.
  EXPECT_EQ(textIn(addDialog(), "txtEvent"), "Unfinished");
  clickIn(addDialog(), "cmdCancel");

  edit(0);
  typeEvent(changeDialog(), "Changed");
  // The change dialog closed through its frame leaves slot 0 as kAlpha and the document
  // unmodified.
  changeDialog()->close();
  EXPECT_FALSE(changeDialog()->isVisible());
  EXPECT_TRUE(mainWindow().isVisible());
  EXPECT_EQ(slot(0), kAlpha);
  EXPECT_FALSE(program->document().isModified());
}

TEST_F(EventDialogTest, updateInTheAddDialog_refusesWhenTheTableHasFilledMeanwhile) {
  std::vector<std::string> records(RecordTable::kSlots - 1, kAlpha);
  startInEditView(records);
  click("cmdAddEvent");
  // One record added straight to the document while the add dialog is open fills the last free
  // slot.
  ASSERT_TRUE(program->document().add(Event::fromLine(kBeta)));
  typeEvent(addDialog(), "No room");
  clickIn(addDialog(), "cmdUpdateRecord");
  EXPECT_EQ(messages.shown,
            QStringList({"The event list is full (1000 events).  Delete an event before adding another"}));
  EXPECT_EQ(slot(999), kBeta);
  // Update Record finds the table full, shows the full-list message and keeps the dialog open;
  // slot 999 keeps kBeta.
  EXPECT_TRUE(addDialog()->isVisible());
  EXPECT_EQ(program->document().count(), RecordTable::kSlots) << "nothing added";
}

TEST_F(EventDialogTest, layout_followsTheTwips) {
  startInEditView({kAlpha});
  click("cmdAddEvent");
  // Opening and cancelling Add first makes sure both dialogs exist for the loop.
  clickIn(addDialog(), "cmdCancel");
  edit(0);
  for (QWidget* dialog : {addDialog(), changeDialog()}) {
    const bool add = dialog == addDialog();
    EXPECT_EQ(dialog->objectName(), add ? "frmAddData" : "frmChangeData");
    // Both dialogs are 5490 twips wide; the add dialog is taller, 3435 against 3300.
    EXPECT_EQ(dialog->size(), QSize(px(5490), px(add ? 3435 : 3300)));
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize()) << "fixed size";
    // A tool window without minimise or maximise buttons.
    EXPECT_TRUE(dialog->windowFlags() & Qt::Tool);
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowMinMaxButtonsHint);

    struct Row { const char* name; const char* caption; QRect twips; QString font; double points; bool bold; };
    const QString desktop = QApplication::font().family();  // the desktop's own font
    // The two upper options are 1695 twips wide in the add dialog and 1575 in the change dialog;
    // Disable is 1695 in both.
    const int typeWidth = add ? 1695 : 1575;
    // Each rect is x, y, width and height in twips; an empty font leaves the widget's font
    // unchecked.
    const std::vector<Row> rows = {
        {"lblDate", "Date:", {600, 480, 615, 255}, "Arial", 9.75, true},
        {"cmdDate", "Change Date", {3240, 360, 1335, 375}, {}, 0, false},
        {"txtEvent", nullptr, {1440, 1080, 3135, 375}, {}, 0, false},
        {"txtWarning", nullptr, {1440, 1800, 615, 375}, {}, 0, false},
        {"Label3", "Days Warning:", {0, 1680, 1335, 495}, "Arial", 9.75, true},
        {"cmdSubtract10Day", "-10", {3000, 2040, 495, 375}, "Arial", 8.25, false},
        {"Label4", "Warning Type", {3840, 1680, 1575, 255}, desktop, 9.75, true},
        {"optAnnual", "Annual With Year", {3840, 2040, typeWidth, 255}, {}, 0, false},
        {"optNoYear", "Annual No Year", {3840, 2280, typeWidth, 255}, {}, 0, false},
        {"optDisable", "Disable", {3840, 2520, 1695, 255}, {}, 0, false},
        {"cmdUpdateRecord", "Update Record", {120, 2640, 2055, 495}, "Arial", 12, true},
        {"cmdCancel", "Cancel", {2280, 2640, 1335, 495}, "Arial", 12, true},
    };
    for (const Row& row : rows) {
      QWidget* widget = control(dialog, row.name);
      const QRect& t = row.twips;
      EXPECT_EQ(geometryInWindow(widget), QRect(px(t.x()), px(t.y()), px(t.width()), px(t.height()))) << row.name;
      // Captions of labels and options must fit their boxes; push buttons are left out of this
      // check.
      if (row.caption && !widget->inherits("QPushButton")) expectCaptionFits(widget);
      if (row.caption) {
        EXPECT_EQ(widget->property("text").toString(), row.caption) << row.name;
      }
      if (!row.font.isEmpty()) {
        EXPECT_EQ(widget->font().family(), row.font) << row.name;
        EXPECT_DOUBLE_EQ(widget->font().pointSizeF(), row.points) << row.name;
        EXPECT_EQ(widget->font().bold(), row.bold) << row.name;
      }
    }
    EXPECT_EQ(control(dialog, "txtEvent")->font().family(), desktop) << "the dialog's own font";
    EXPECT_DOUBLE_EQ(control(dialog, "txtEvent")->font().pointSizeF(), 8.25);
    // The three options share one size, no larger than the event box's 8.25 points.
    const double optionPoints = control(dialog, "optAnnual")->font().pointSizeF();
    EXPECT_LE(optionPoints, 8.25) << "made smaller only to fit";
    for (const char* option : {"optAnnual", "optNoYear", "optDisable"}) {
      EXPECT_EQ(control(dialog, option)->font().family(), desktop) << option;
      EXPECT_DOUBLE_EQ(control(dialog, option)->font().pointSizeF(), optionPoints) << "one size for the three";
    }
    EXPECT_EQ(control<QLabel>(dialog, "lblDate")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // The date box cannot be edited; the date changes through Change Date.
    EXPECT_FALSE(control(dialog, "txtDate")->isEnabled());
    EXPECT_TRUE(control(dialog, "txtWarning")->isEnabled()) << "takes typed days as well as the steps";
    EXPECT_TRUE(control(dialog, "txtEvent")->isEnabled());
    // 32767 is QLineEdit's own default maxLength, so the box adds no limit of its own.
    EXPECT_EQ(control<QLineEdit>(dialog, "txtEvent")->maxLength(), 32767) << "the length typed is not limited";
    // The three boxes carry accessible names matching their labels.
    for (const auto& [name, accessible] : {std::pair{"txtDate", "Date"}, {"txtEvent", "Event"}, {"txtWarning", "Days Warning"}})
      EXPECT_EQ(control(dialog, name)->accessibleName(), accessible) << name;
  }
}

TEST_F(EventDialogTest, tabOrder_followsTheLayout) {
  startInEditView({kAlpha});
  click("cmdAddEvent");
  QStringList order;
  QWidget* widget = addDialog();
  // Walks the focus chain from the dialog until it comes back round, keeping enabled widgets
  // inside the dialog that take Tab focus; txtDate is left out since it is disabled.
  do {
    widget = widget->nextInFocusChain();
    if (widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) && addDialog()->isAncestorOf(widget))
      order << widget->objectName();
  } while (widget != addDialog());
  EXPECT_EQ(order, QStringList({"cmdDate", "txtEvent", "txtWarning", "cmdAdd1Day", "cmdSubtract1Day", "cmdAdd10Day",
                                "cmdSubtract10Day", "optAnnual", "optNoYear", "optDisable", "cmdUpdateRecord",
                                "cmdCancel"}));
}

}  // namespace

namespace {

// The keyboard in the add and change dialogs: Escape, Enter, Space and the first focus.
class EventDialogKeys : public EventDialogTest {
 protected:
  // Sends one press and release of the key to the widget.
  void press(QWidget* widget, Qt::Key key) { QTest::keyClick(widget, key); }
  // The widget that holds or last held focus within that dialog.
  QWidget* focusIn(QWidget* dialog) { return dialog->focusWidget(); }
};

TEST_F(EventDialogKeys, bothDialogsOpenWithTheFocusInTheEventBox) {
  startInEditView({kAlpha});
  click("cmdAddEvent");
  EXPECT_EQ(focusIn(addDialog()), eventBox(addDialog()));
  clickIn(addDialog(), "cmdDate");
  clickIn(calendar(), "cmdCancel");
  EXPECT_EQ(focusIn(addDialog()), eventBox(addDialog())) << "and again after the calendar";
  clickIn(addDialog(), "cmdCancel");
  edit(0);
  EXPECT_EQ(focusIn(changeDialog()), eventBox(changeDialog()));
}

TEST_F(EventDialogKeys, typingAtOnceThenEnter_storesTheEvent) {
  startInEditView({kAlpha});
  click("cmdAddEvent");
  // Types into whichever widget has focus, which must be the event box for the record below.
  QTest::keyClicks(focusIn(addDialog()), "Mum and Dad");
  press(focusIn(addDialog()), Qt::Key_Return);
  EXPECT_FALSE(addDialog()->isVisible());
  EXPECT_EQ(calendar(), nullptr) << "a blank typed must not open the calendar";
  EXPECT_EQ(slot(1), recordLine("30 Dec 2000", "Mum and Dad", "000", '1'));
  EXPECT_EQ(labelText("lblTodayIs"), "Event Added");

  edit(1);
  // The record's text opens selected, as a dialog's first box does; End goes to its end.
  EXPECT_EQ(eventBox(changeDialog())->selectedText(), QString::fromStdString(padded("Mum and Dad")));
  press(focusIn(changeDialog()), Qt::Key_End);
  // "Mum and Dad" is 11 characters, so the thirty selected hold 19 trailing blanks, the count this
  // Backspace loop removes.
  for (int blank = 0; blank < 19; ++blank) press(focusIn(changeDialog()), Qt::Key_Backspace);
  QTest::keyClicks(focusIn(changeDialog()), " wedding");
  press(focusIn(changeDialog()), Qt::Key_Enter);  // the keypad's Enter
  EXPECT_EQ(slot(1), recordLine("30 Dec 2000", "Mum and Dad wedding", "000", '1'));
}

TEST_F(EventDialogKeys, escape_doesWhatCancelDoes) {
  startInEditView({kAlpha});
  click("cmdAddEvent");
  typeEvent(addDialog(), "Unfinished");
  // Escape from the event box cancels; the second press below shows it works from a step button
  // too.
  press(eventBox(addDialog()), Qt::Key_Escape);
  EXPECT_FALSE(addDialog()->isVisible());
  EXPECT_TRUE(mainWindow().isVisible());
  EXPECT_EQ(slot(1), "");
  click("cmdAddEvent");
  EXPECT_EQ(textIn(addDialog(), "txtEvent"), "Unfinished") << "Cancel keeps the fields";
  press(control(addDialog(), "cmdAdd1Day"), Qt::Key_Escape);
  EXPECT_FALSE(addDialog()->isVisible());

  edit(0);
  typeEvent(changeDialog(), "Changed");
  press(eventBox(changeDialog()), Qt::Key_Escape);
  EXPECT_FALSE(changeDialog()->isVisible());
  EXPECT_TRUE(mainWindow().isVisible());
  EXPECT_EQ(slot(0), kAlpha);
  EXPECT_FALSE(program->document().isModified());
}

TEST_F(EventDialogKeys, enterOrSpaceOnAFocusedButton_pressesThatButton) {
  struct Row { const char* button; Qt::Key key; };
  // Return, keypad Enter and Space each press the focused Cancel.
  const std::vector<Row> rows = {{"cmdCancel", Qt::Key_Return}, {"cmdCancel", Qt::Key_Enter}, {"cmdCancel", Qt::Key_Space}};
  startInEditView({kAlpha});
  for (const Row& row : rows) {
    click("cmdAddEvent");
    typeEvent(addDialog(), "Not stored");
    QWidget* button = control(addDialog(), row.button);
    button->setFocus();
    press(button, row.key);
    EXPECT_FALSE(addDialog()->isVisible()) << row.key;
    EXPECT_EQ(slot(1), "") << "Cancel, not Update Record: " << row.key;
  }

  click("cmdAddEvent");
  // Return and Space on the focused +10 button each add ten days, 0 to 20, without storing or
  // closing.
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
    QWidget* step = control(addDialog(), "cmdAdd10Day");
    step->setFocus();
    press(step, key);
  }
  EXPECT_EQ(textIn(addDialog(), "txtWarning"), "20");
  EXPECT_TRUE(addDialog()->isVisible());
}

// The days box takes typed digits as well as the steps, up to the steps' bound: a key that would
// pass 365 is refused, as a spin box refuses it. Enter then stores what the box shows.
TEST_F(EventDialogKeys, typedWarningDays_areShownAndStoredAsStepsWouldStoreThem) {
  struct Row { const char* typed; QString shown; std::string stored; };
  // Keys that would make a number above 365 are refused, so "400" shows "40" and "9999" shows
  // "99"; letters, blanks and the minus sign are refused too, as in "4x 5" and "-5".
  const std::vector<Row> rows = {
      {"45", "45", "045"},  {"365", "365", "365"}, {"0", "0", "000"},    {"045", "045", "045"}, {"400", "40", "040"},
      {"366", "36", "036"}, {"9999", "99", "099"}, {"4x 5", "45", "045"}, {"-5", "5", "005"},
  };
  startInEditView({});
  for (const Row& row : rows) {
    click("cmdAddEvent");
    addDialog()->activateWindow();  // Tab selects the days shown only in the active window
    ASSERT_TRUE(QTest::qWaitForWindowActive(addDialog()));
    typeEvent(addDialog(), "Typed days");
    // Tab from the event box moves to the days box and selects its 0, so the typed digits replace
    // it.
    press(eventBox(addDialog()), Qt::Key_Tab);
    QWidget* days = focusIn(addDialog());
    ASSERT_EQ(days, control(addDialog(), "txtWarning")) << "Tab goes from the event to the days";
    QTest::keyClicks(days, row.typed);
    EXPECT_EQ(textIn(addDialog(), "txtWarning"), row.shown) << row.typed;
    press(days, Qt::Key_Return);
    EXPECT_FALSE(addDialog()->isVisible()) << row.typed;
    // The stored days are zero-padded to three digits: "45" becomes "045".
    EXPECT_EQ(slot(program->document().count() - 1), recordLine("30 Dec 2000", "Typed days", row.stored, '1'))
        << row.typed;
  }

  // The steps go on from the days typed.
  click("cmdAddEvent");
  QLineEdit* days = control<QLineEdit>(addDialog(), "txtWarning");
  // Selecting all first so "45" replaces the 0 rather than joining it.
  days->selectAll();
  QTest::keyClicks(days, "45");
  clickIn(addDialog(), "cmdAdd1Day");
  EXPECT_EQ(days->text(), "46");
  // 45 plus one is 46; minus ten is 36.
  clickIn(addDialog(), "cmdSubtract10Day");
  EXPECT_EQ(days->text(), "36");
}

TEST_F(EventDialogKeys, screenReaders_hearWhatEachStepButtonDoes) {
  startInEditView({kAlpha});
  click("cmdAddEvent");
  // Opening and cancelling Add first makes sure both dialogs exist for the loop.
  clickIn(addDialog(), "cmdCancel");
  edit(0);
  const std::vector<std::pair<const char*, QString>> descriptions = {
      {"cmdAdd1Day", "Add 1 day of warning"},
      {"cmdSubtract1Day", "Take away 1 day of warning"},
      {"cmdAdd10Day", "Add 10 days of warning"},
      {"cmdSubtract10Day", "Take away 10 days of warning"},
  };
  for (QWidget* dialog : {addDialog(), changeDialog()}) {
    for (const auto& [name, description] : descriptions) {
      QAccessibleInterface* button = QAccessible::queryAccessibleInterface(control(dialog, name));
      ASSERT_NE(button, nullptr) << name;
      // Each step button's accessible description says how many days it adds or takes away.
      EXPECT_EQ(button->text(QAccessible::Description), description) << name;
    }
  }
}

TEST_F(EventDialogKeys, bothDialogsAreDialogsToAssistiveTechnology) {
  startInEditView({kAlpha});
  click("cmdAddEvent");
  clickIn(addDialog(), "cmdCancel");
  edit(0);
  for (QWidget* dialog : {addDialog(), changeDialog()}) {
    // queryAccessibleInterface on each dialog must report the Dialog role.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(dialog);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Dialog) << dialog->objectName().toStdString();
  }
}

// Text the typing rules do not let in (a damaged record's, or set by assistive technology) is
// stored within the steps' bounds.
TEST_F(EventDialogTest, updateRecord_storesTheDaysWithinTheStepBoundsWhateverTheBoxHolds) {
  struct Row { QString box; std::string stored; };
  // setText skips the typing rules, so the box can hold values above 365, negatives or letters.
  const std::vector<Row> rows = {{"99999", "365"}, {"400", "365"}, {"366", "365"}, {"365", "365"},
                                 {"12", "012"},    {"0", "000"},   {"-5", "000"},   {"abc", "000"}};
  startInEditView({});
  for (const Row& row : rows) {
    click("cmdAddEvent");
    typeEvent(addDialog(), "Bounded");
    control<QLineEdit>(addDialog(), "txtWarning")->setText(row.box);
    // Update Record caps the days at 365 and stores anything below 0 or not a number as 000.
    clickIn(addDialog(), "cmdUpdateRecord");
    const std::string stored = slot(program->document().count() - 1);
    EXPECT_EQ(stored, recordLine("30 Dec 2000", "Bounded", row.stored, '1')) << row.box.toStdString();
    // Whatever the box held, the stored line keeps the fixed record width.
    EXPECT_EQ(stored.size(), kRecordLineWidth) << row.box.toStdString();
  }
}

}  // namespace
