// The calendar dialog: picking a date by click or by whole years, and handing it back.
#include <QAbstractItemView>
#include <QAccessible>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QTableView>

#include "editing/calendar_range.hpp"
#include "windows/twips.hpp"
#include "tests/editing/editing_fixture.hpp"
#include "tests/shell/window_geometry.hpp"

using namespace dayvane;
using namespace dayvane::testing;
using namespace std::chrono;

namespace {

// Fixture for the calendar window: it reaches the month grid inside MonthView1, clicks its days as
// a mouse would, and restarts the program on a single record of a chosen date.
class CalendarDialogTest : public EditingFixture {
 protected:
  QCalendarWidget* monthView() { return control<QCalendarWidget>(calendar(), "MonthView1"); }

  // A real mouse click on a day of the month shown.
  void clickDay(int day) {
    // The day grid is the item view inside the QCalendarWidget. Its model also holds the heading
    // row of day names, whose text reads as 0 through toInt, so a heading never matches a day.
    auto* view = monthView()->findChild<QAbstractItemView*>();
    ASSERT_NE(view, nullptr);
    const QAbstractItemModel* model = view->model();
    // The grid also shows the tail of the month before and the head of the month after, so a
    // number such as 28 can occur twice. Flipping on each 1 keeps only the shown month's cells.
    // For March 2001 the grid runs 26 Feb to 8 Apr: 1 Mar turns inMonth on and 1 Apr turns it off,
    // so day 14 can only hit 14 March.
    bool inMonth = false;
    for (int row = 0; row < model->rowCount(); ++row) {
      for (int column = 0; column < model->columnCount(); ++column) {
        const QModelIndex index = model->index(row, column);
        const int shown = model->data(index).toInt();
        if (shown == 1) inMonth = !inMonth;  // the first 1 starts the month, the second ends it
        if (inMonth && shown == day) {
          // The click lands at the centre of the cell's rectangle in viewport coordinates, so it
          // passes through the view's own mouse handling rather than emitting clicked directly.
          QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
          return;
        }
      }
    }
    // Reached only when the shown month has no such day. The failure is recorded and the caller
    // goes on.
    ADD_FAILURE() << "day " << day << " not shown";
  }

  // The change dialog opened on a record of that date, and its calendar.
  void openCalendarOn(const std::string& date) {
    // Drops any program started earlier in the same test, so each call begins afresh from the data
    // file.
    program.reset();
    startInEditView({recordLine(date, "Dated", "000", '1')});
    edit(0);
    clickIn(changeDialog(), "cmdDate");
    // A fatal failure here returns from this helper only, so the calling test keeps running with
    // the failure recorded.
    ASSERT_TRUE(calendar()->isVisible());
  }
};

// Runs once from the add dialog and once from the change dialog. The add dialog starts on the
// fixture's today, 30 Dec 2000, so its page is moved to March 2000. The change dialog starts on
// Alpha's 05 Jun 1975, so its page is moved to March 1975.
TEST_F(CalendarDialogTest, aClickOn14MarchAndUpdate_givesTheCallingDialogItsDate) {
  for (const bool fromAdd : {true, false}) {
    program.reset();
    startInEditView({kAlpha});
    QWidget* dialog = nullptr;
    if (fromAdd) {
      click("cmdAddEvent");
      dialog = addDialog();
    } else {
      edit(0);
      dialog = changeDialog();
    }
    clickIn(dialog, "cmdDate");
    // The calling dialog hides while the calendar is up.
    EXPECT_FALSE(dialog->isVisible());
    // Moves the page only. The selected date changes through the click that follows.
    monthView()->setCurrentPage(fromAdd ? 2000 : 1975, 3);
    clickDay(14);
    const QString picked = fromAdd ? "14 Mar 2000" : "14 Mar 1975";
    EXPECT_EQ(textIn(calendar(), "txtCalandar"), picked);
    // After a pick the focus sits on Update, so a following Enter accepts the date.
    EXPECT_EQ(calendar()->focusWidget(), control(calendar(), "cmdAcceptDate"));

    clickIn(calendar(), "cmdAcceptDate");
    EXPECT_FALSE(calendar()->isVisible());
    EXPECT_TRUE(dialog->isVisible());
    // The main window stays hidden through the whole round trip.
    EXPECT_FALSE(mainWindow().isVisible());
    EXPECT_EQ(textIn(dialog, "txtDate"), picked) << "day without a leading zero";
  }
}

// Each row moves one year button from a start date. A date the target year lacks falls back to the
// month's last day: 29 Feb 1996 plus 10 years gives 28 Feb 2006. A move past an end of the range
// stops at that end: 05 Jun 1755 minus 10 would give 1745, so it stops at 1 Jan 1753, and 20 Dec
// 9995 plus 10 stops at 31 Dec 9999.
TEST_F(CalendarDialogTest, yearButtons_moveByWholeYearsAndStayInsideTheRange) {
  struct Row { const char* from; const char* button; const char* to; };
  const std::vector<Row> rows = {
      {"29 Feb 1996", "cmdIncreaseYear10", "28 Feb 2006"}, {"29 Feb 1996", "cmdIncreaseYear", "28 Feb 1997"},
      {"29 Feb 1996", "cmdDecreaseYear", "28 Feb 1995"},   {"29 Feb 1996", "cmdDecreaseYear10", "28 Feb 1986"},
      {"05 Jun 1755", "cmdDecreaseYear10", "1 Jan 1753"},  {"01 Jan 1753", "cmdDecreaseYear", "1 Jan 1753"},
      {"20 Dec 9995", "cmdIncreaseYear10", "31 Dec 9999"}, {"10 Mar 9999", "cmdIncreaseYear", "31 Dec 9999"},
  };
  for (const Row& row : rows) {
    openCalendarOn(row.from);
    clickIn(calendar(), row.button);
    // The expected text is parsed back to a chrono date. The dereference relies on every row's
    // target being a valid date.
    const Date expected = *parseDateText(row.to);
    EXPECT_EQ(textIn(calendar(), "txtCalandar"), row.to) << row.from << " " << row.button;
    // A chrono year converts to int, but month and day convert only to unsigned, hence the double
    // casts.
    EXPECT_EQ(monthView()->selectedDate(),
              QDate(int(expected.year()), int(unsigned(expected.month())), int(unsigned(expected.day()))));
  }
}

// Makes two changes, a year jump and a day pick, before Cancel. Neither may reach the add dialog.
TEST_F(CalendarDialogTest, cancel_returnsTheCallingDialogUnchanged) {
  startInEditView({kAlpha});
  click("cmdAddEvent");
  clickIn(addDialog(), "cmdDate");
  clickIn(calendar(), "cmdIncreaseYear10");
  // Emitting clicked runs whatever is connected to the month view's click, without a mouse event.
  emit monthView()->clicked(QDate(2010, 3, 14));
  clickIn(calendar(), "cmdCancel");
  EXPECT_FALSE(calendar()->isVisible());
  EXPECT_TRUE(addDialog()->isVisible());
  EXPECT_EQ(textIn(addDialog(), "txtDate"), "30 Dec 2000");

  // cmdDate is pressed again to reopen the calendar and show which date it starts from.
  clickIn(addDialog(), "cmdDate");  // starts from DateText, not from the cancelled date
  EXPECT_EQ(textIn(calendar(), "txtCalandar"), "30 Dec 2000");
  EXPECT_EQ(monthView()->selectedDate(), QDate(2000, 12, 30));
}

// close() delivers a close event, as the window frame's close box does.
TEST_F(CalendarDialogTest, theFrameCloseBox_doesWhatCancelDoes) {
  openCalendarOn("05 Jun 1975");
  emit monthView()->clicked(QDate(1980, 1, 2));
  calendar()->close();
  EXPECT_FALSE(calendar()->isVisible());
  EXPECT_TRUE(changeDialog()->isVisible());
  EXPECT_EQ(textIn(changeDialog(), "txtDate"), "05 Jun 1975");
}

// Checks window and control placement in pixels converted from twips, along with the calendar's
// range, font, captions and the fit of its day names.
TEST_F(CalendarDialogTest, layout_followsTheTwipsAndTheRange) {
  openCalendarOn("05 Jun 1975");
  // Twips to pixels at 1440 twips per inch and the screen's logical dots per inch. At 96 dpi, 5730
  // twips is 5730 × 96 / 1440 = 382 px and 3480 is 232 px.
  const auto px = [](int twips) {
    return qRound(twips * QGuiApplication::primaryScreen()->logicalDotsPerInch() / 1440.0);
  };
  EXPECT_EQ(calendar()->objectName(), "frmCalandar");
  EXPECT_EQ(calendar()->windowTitle(), "Calandar");
  EXPECT_EQ(calendar()->size(), QSize(px(5730), px(3480))) << "with a line below for a typed date";
  // The calendar is a tool window.
  EXPECT_TRUE(calendar()->windowFlags() & Qt::Tool);
  EXPECT_EQ(control(calendar(), "lblTypedDate")->geometry(), QRect(px(240), px(2940), px(5250), px(255)));
  EXPECT_EQ(monthView()->geometry(), QRect(px(240), px(240), px(3150), px(2370)));
  EXPECT_EQ(monthView()->minimumDate(), QDate(1753, 1, 1));
  EXPECT_EQ(monthView()->maximumDate(), QDate(9999, 12, 31));
  EXPECT_EQ(monthView()->font().family(), QApplication::font().family()) << "the desktop's own font";
  EXPECT_DOUBLE_EQ(monthView()->font().pointSizeF(), 8.25);
  EXPECT_TRUE(monthView()->font().bold());
  for (const char* label : {"Label1", "lblChangeYear"}) expectCaptionFits(control(calendar(), label));
  // The day names over the month are drawn whole: an item view shortens a text wider than its
  // cell less a margin each side to "M…".
  auto* view = monthView()->findChild<QTableView*>();
  ASSERT_NE(view, nullptr);
  // The width each side that the view keeps from a cell's text: the style's focus frame margin
  // plus one pixel.
  const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
  for (int column = 0; column < view->model()->columnCount(); ++column) {
    const QModelIndex dayName = view->model()->index(0, column);
    const QString text = dayName.data().toString();
    const QFont font = qvariant_cast<QFont>(dayName.data(Qt::FontRole));
    EXPECT_EQ(text.size(), 3) << "the short day name in the first row";
    // The three-letter heading in the heading row's own font must fit the column less both
    // margins, or the view would cut it short.
    EXPECT_LE(QFontMetrics(font).horizontalAdvance(text), view->columnWidth(column) - 2 * margin) << text.toStdString();
  }
  EXPECT_EQ(control<QLabel>(calendar(), "Label1")->text(), "Click on date to change");
  EXPECT_EQ(control<QLabel>(calendar(), "lblChangeYear")->text(), "Change Year");
  EXPECT_EQ(control<QAbstractButton>(calendar(), "cmdAcceptDate")->text(), "Update");
  EXPECT_EQ(geometryInWindow(control(calendar(), "cmdAcceptDate")), QRect(px(3600), px(600), px(855), px(375)));
  EXPECT_EQ(geometryInWindow(control(calendar(), "cmdCancel")), QRect(px(4680), px(600), px(855), px(375)));
  EXPECT_EQ(control(calendar(), "cmdDecreaseYear10")->geometry(), QRect(px(5160), px(2280), px(495), px(375)));
  // The date field only shows the pick and cannot be typed into.
  EXPECT_FALSE(control(calendar(), "txtCalandar")->isEnabled());
  // The record's 05 Jun 1975 is shown here without the leading zero.
  EXPECT_EQ(textIn(calendar(), "txtCalandar"), "5 Jun 1975");
  // Checked at compile time: the first calendar date lies inside the range and 31 Dec 1752, the
  // day before 1 Jan 1753, lies outside it.
  static_assert(inCalendarRange(kFirstCalendarDate) && !inCalendarRange(year{1752} / 12 / 31));
}

// The ten-year jump to 1985 is thrown away by Escape pressed on the day grid, so the change dialog
// keeps its own date.
TEST_F(CalendarDialogTest, escape_doesWhatCancelDoes) {
  openCalendarOn("05 Jun 1975");
  clickIn(calendar(), "cmdIncreaseYear10");
  QTest::keyClick(monthView()->findChild<QAbstractItemView*>(), Qt::Key_Escape);
  EXPECT_FALSE(calendar()->isVisible());
  EXPECT_TRUE(changeDialog()->isVisible());
  EXPECT_EQ(textIn(changeDialog(), "txtDate"), "05 Jun 1975");
}

// Arrows move the day, Enter picks it and puts the focus on Update, a second Enter presses it.
TEST_F(CalendarDialogTest, theKeyboardAlone_picksADateAndHandsItBack) {
  // Starting from 5 Jun 1975, Right moves to 6 Jun and Down moves a week on to 13 Jun. Return then
  // picks that day.
  openCalendarOn("05 Jun 1975");
  auto* days = monthView()->findChild<QAbstractItemView*>();
  ASSERT_NE(days, nullptr);
  QTest::keyClick(days, Qt::Key_Right);
  QTest::keyClick(days, Qt::Key_Down);
  QTest::keyClick(days, Qt::Key_Return);
  EXPECT_EQ(textIn(calendar(), "txtCalandar"), "13 Jun 1975");
  ASSERT_EQ(calendar()->focusWidget(), control(calendar(), "cmdAcceptDate"));
  QTest::keyClick(calendar()->focusWidget(), Qt::Key_Return);
  EXPECT_FALSE(calendar()->isVisible());
  EXPECT_EQ(textIn(changeDialog(), "txtDate"), "13 Jun 1975");
}

// Key_Enter goes to the window itself, where no button has the focus, so it presses Update. After
// Next year the date is 5 Jun 1976.
TEST_F(CalendarDialogTest, enterWhereNoButtonHasTheFocus_pressesUpdate) {
  openCalendarOn("05 Jun 1975");
  clickIn(calendar(), "cmdIncreaseYear");
  QTest::keyClick(calendar(), Qt::Key_Enter);
  EXPECT_FALSE(calendar()->isVisible());
  EXPECT_EQ(textIn(changeDialog(), "txtDate"), "5 Jun 1976");
}

// Both keys go to the ten-years-back button: Space takes 1975 to 1965, and Return takes it to 1955
// instead of pressing Update.
TEST_F(CalendarDialogTest, spaceOrEnterOnAFocusedYearButton_movesTheYear) {
  openCalendarOn("05 Jun 1975");
  QWidget* back = control(calendar(), "cmdDecreaseYear10");
  back->setFocus();
  QTest::keyClick(back, Qt::Key_Space);
  QTest::keyClick(back, Qt::Key_Return);
  EXPECT_EQ(textIn(calendar(), "txtCalandar"), "5 Jun 1955");
  EXPECT_TRUE(calendar()->isVisible()) << "Enter on a focused button presses that button, not Update";
}

// Each year button carries a spoken description of its direction.
TEST_F(CalendarDialogTest, screenReaders_hearWhichWayEachButtonMoves) {
  openCalendarOn("05 Jun 1975");
  const std::vector<std::pair<const char*, QString>> descriptions = {
      {"cmdIncreaseYear", "Next year"},
      {"cmdDecreaseYear", "Previous year"},
      {"cmdIncreaseYear10", "Ten years on"},
      {"cmdDecreaseYear10", "Ten years back"},
  };
  for (const auto& [name, description] : descriptions)
    EXPECT_EQ(control(calendar(), name)->accessibleDescription(), description) << name;
  // The month arrows are found by the object names the Qt calendar widget gives them. Their
  // accessible names are checked through the accessibility interface.
  const std::vector<std::pair<const char*, QString>> arrows = {{"qt_calendar_prevmonth", "Previous month"},
                                                               {"qt_calendar_nextmonth", "Next month"}};
  for (const auto& [name, accessibleName] : arrows) {
    QAccessibleInterface* arrow = QAccessible::queryAccessibleInterface(control(monthView(), name));
    ASSERT_NE(arrow, nullptr) << name;
    EXPECT_EQ(arrow->text(QAccessible::Name), accessibleName) << name;
  }
}

// 1 Mar 2001 falls on a Thursday, so with Monday first, row 1 starts on Mon 26 Feb. Row 3 is 12 to
// 18 March, so its column 2 is Wed 14 March. Row 6 is 2 to 8 April, so its column 6 is Sun 8
// April.
TEST_F(CalendarDialogTest, screenReaders_hearEachDayAsAWholeDate) {
  openCalendarOn("14 Mar 2001");
  auto* days = monthView()->findChild<QAbstractItemView*>();
  QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(days);
  ASSERT_NE(grid, nullptr);
  QAccessibleTableInterface* table = grid->tableInterface();
  ASSERT_NE(table, nullptr);
  const int columns = table->columnCount();
  ASSERT_EQ(columns, 7);
  EXPECT_EQ(table->cellAt(0, 0)->text(QAccessible::Name), "Monday") << "the headings: whole day names";
  EXPECT_EQ(table->cellAt(0, 0)->role(), QAccessible::ColumnHeader);
  EXPECT_EQ(table->cellAt(1, 0)->text(QAccessible::Name), "Monday 26 February 2001") << "a day before the month";
  EXPECT_EQ(table->cellAt(3, 2)->text(QAccessible::Name), "Wednesday 14 March 2001");
  EXPECT_EQ(table->cellAt(6, 6)->text(QAccessible::Name), "Sunday 8 April 2001") << "a day after the month";
  EXPECT_EQ(table->cellAt(3, 2)->role(), QAccessible::Cell);
  EXPECT_TRUE(table->cellAt(3, 2)->state().selected);
  EXPECT_FALSE(table->cellAt(3, 3)->state().selected);

  // The view tells which cell has the focus by its number, row by row; the same cell answers.
  QTest::keyClick(days, Qt::Key_Right);
  const QModelIndex current = days->currentIndex();
  // Children are numbered row by row from the heading row. After Right the focus is on 15 March,
  // at row 3, column 3, which is child 3 × 7 + 3 = 24.
  QAccessibleInterface* focused = grid->child(current.row() * columns + current.column());
  ASSERT_NE(focused, nullptr);
  EXPECT_EQ(focused->text(QAccessible::Name), "Thursday 15 March 2001");
  EXPECT_EQ(grid->indexOfChild(focused), current.row() * columns + current.column());

  // Next year shows March 2002. 1 Mar 2002 is a Friday, so row 1 now starts on Mon 25 Feb 2002.
  clickIn(calendar(), "cmdIncreaseYear");  // the same cells read the new month
  EXPECT_EQ(table->cellAt(1, 0)->text(QAccessible::Name), "Monday 25 February 2002");
}

// The dialog is built under a German default locale, and the English captions must survive that.
TEST_F(CalendarDialogTest, monthAndDayNamesAreEnglishWhateverTheUsersLocale) {
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  openCalendarOn("14 Mar 2001");
  // The former locale is restored before any check, so later tests run under it whatever the
  // checks below find.
  QLocale::setDefault(before);

  EXPECT_EQ(control<QAbstractButton>(monthView(), "qt_calendar_monthbutton")->text(), "March");
  const QAbstractItemModel* days = monthView()->findChild<QAbstractItemView*>()->model();
  QStringList headings;
  for (int column = 0; column < days->columnCount(); ++column) headings << days->data(days->index(0, column)).toString();
  EXPECT_EQ(headings, QStringList({"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"}));
  EXPECT_EQ(textIn(calendar(), "txtCalandar"), "14 Mar 2001");
}

// The calendar window reports the Dialog role.
TEST_F(CalendarDialogTest, isADialogToAssistiveTechnology) {
  openCalendarOn("05 Jun 1975");
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(calendar());
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->role(), QAccessible::Dialog);
}

}  // namespace

namespace {

// Fixture for dates typed on the day grid. A typed date shows in lblTypedDate and is read at
// Enter.
class TypedDateTest : public CalendarDialogTest {
 protected:
  QString labelText(QWidget* window, const char* name) { return control<QLabel>(window, name)->text(); }
  // The calendar widget hands its focus to the day grid, so the grid is where typed keys arrive.
  QWidget* days() { return monthView()->focusProxy(); }
  void type(const QString& keys) {
    QTest::keyClicks(days(), keys);
    QTest::keyClick(days(), Qt::Key_Return);
  }
};

// The first pass checks the first opening. The second pass follows Cancel and a reopening from the
// change dialog: the 20 March click and Cancel must not carry over, and the grid must again have
// the focus on 14 March.
TEST_F(TypedDateTest, everyOpening_putsTheFocusOnTheMonthOnTheDateShown) {
  openCalendarOn("14 Mar 1975");
  for (int opening = 1; opening <= 2; ++opening) {
    ASSERT_NE(days(), nullptr);
    EXPECT_EQ(calendar()->focusWidget(), days()) << "opening " << opening;
    EXPECT_EQ(monthView()->selectedDate(), QDate(1975, 3, 14));
    clickDay(20);  // the focus moves to Update
    clickIn(calendar(), "cmdCancel");
    clickIn(changeDialog(), "cmdDate");
  }
}

TEST_F(TypedDateTest, aDateTypedOnTheMonthAndEnter_picksItAsAClickOnItsDayDoes) {
  // Six spellings of one date, read day first: 02011940 gives 2 Jan 1940, not 1 Feb.
  for (const QString typed : {"02011940", "2/1/1940", "2.1.1940", "02 Jan 1940", "2 january 1940", "1940-01-02"}) {
    openCalendarOn("14 Mar 1975");
    type(typed);
    EXPECT_EQ(textIn(calendar(), "txtCalandar"), "2 Jan 1940") << typed.toStdString();
    EXPECT_EQ(monthView()->selectedDate(), QDate(1940, 1, 2)) << typed.toStdString();
    // After a date is accepted, the typed-date line is empty again.
    EXPECT_EQ(labelText(calendar(), "lblTypedDate"), "");
    EXPECT_EQ(calendar()->focusWidget(), control(calendar(), "cmdAcceptDate"));
  }
  // A second Enter, on Update, hands it back.
  QTest::keyClick(calendar()->focusWidget(), Qt::Key_Return);
  EXPECT_FALSE(calendar()->isVisible());
  EXPECT_EQ(textIn(changeDialog(), "txtDate"), "2 Jan 1940");
}

TEST_F(TypedDateTest, aDateThatIsNoneOrOutsideTheRange_leavesTheDateAndSaysWhy) {
  // 31 Feb 1940 does not exist, 1 Jan 1700 lies before the range begins in 1753, and "Jax" names
  // no month.
  for (const QString typed : {"31021940", "01011700", "2 Jax 1940"}) {
    openCalendarOn("14 Mar 1975");
    QTest::keyClicks(days(), typed);
    EXPECT_EQ(labelText(calendar(), "lblTypedDate"), "Typed: " + typed) << "what is typed shows as it is typed";
    QTest::keyClick(days(), Qt::Key_Return);
    EXPECT_EQ(textIn(calendar(), "txtCalandar"), "14 Mar 1975") << typed.toStdString();
    EXPECT_EQ(monthView()->selectedDate(), QDate(1975, 3, 14));
    const QString why = labelText(calendar(), "lblTypedDate");
    // The line must be the typed text in curly quotes, then ": ", then a reason. The prefix is
    // four characters longer than the typed text, so a size above typed + 6 demands a reason of at
    // least three characters.
    EXPECT_TRUE(why.startsWith(QStringLiteral("\u201C") + typed + QStringLiteral("\u201D: ")) && why.size() > typed.size() + 6)
        << why.toStdString();
    // The focus stays on the grid, so the user can type again at once.
    EXPECT_EQ(calendar()->focusWidget(), days());
  }
}

TEST_F(TypedDateTest, backspaceAndEscape_editWhatIsTyped_andEscapeWithNothingTypedCancels) {
  openCalendarOn("14 Mar 1975");
  // Nine digits are typed. Backspace drops the last 0, leaving the eight of 2 Jan 1940.
  QTest::keyClicks(days(), "020119400");
  QTest::keyClick(days(), Qt::Key_Backspace);
  EXPECT_EQ(labelText(calendar(), "lblTypedDate"), "Typed: 02011940");
  QTest::keyClick(days(), Qt::Key_Escape);
  // The first Escape clears only what was typed. The second Escape, with nothing typed, cancels
  // the calendar.
  EXPECT_EQ(labelText(calendar(), "lblTypedDate"), "");
  EXPECT_TRUE(calendar()->isVisible());
  QTest::keyClick(days(), Qt::Key_Escape);
  EXPECT_FALSE(calendar()->isVisible());
  EXPECT_EQ(textIn(changeDialog(), "txtDate"), "14 Mar 1975");
}

}  // namespace

// Keys typed as a user types them: each goes to the focused control of the window on top.
class CalendarKeysFromAddData : public TypedDateTest {
 protected:
  // Before the calendar first opens, calendar() may be null, hence the test before isVisible().
  QWidget* focused() {
    QWidget* top = calendar() && calendar()->isVisible() ? calendar() : addDialog();
    return top->focusWidget();
  }
  void keys(const QString& text) {
    // One key per call, with the focus looked up again before each key, so a focus move caused by
    // one key decides where the next key goes.
    for (const QChar character : text) QTest::keyClicks(focused(), QString(character));
  }
  void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(focused(), key, modifiers); }
  // The name goes to whatever has the focus when the add dialog opens. Shift+Tab and Space must
  // then land on the date button, as the visible calendar proves.
  void startAdding(const QString& name) {
    startInEditView({kAlpha});
    click("cmdAddEvent");
    keys(name);
    press(Qt::Key_Tab, Qt::ShiftModifier);
    press(Qt::Key_Space);  // Change Date
    ASSERT_TRUE(calendar()->isVisible());
  }
};

// The first Enter picks 2 Jan 1940 and focuses Update. The second presses Update and returns to
// the add dialog. The third saves the record after Alpha, in slot 1, stored with a leading zero.
TEST_F(CalendarKeysFromAddData, theBirthdaySequence_nameShiftTabSpaceEightDigitsAndEnterThreeTimes) {
  startAdding("Granny");
  keys("02011940");
  for (int enter = 0; enter < 3; ++enter) press(Qt::Key_Return);
  EXPECT_FALSE(addDialog()->isVisible());
  EXPECT_EQ(slot(1), recordLine("02 Jan 1940", "Granny", "000", '1'));
}

// After Enter has picked a date, typing goes on being a date on the month: a new one, read at the
// next Enter; the space inside it presses no button and nothing reaches the event's name.
TEST_F(CalendarKeysFromAddData, aSecondDateTypedAfterEnter_replacesTheFirstAndLeavesTheNameAlone) {
  // The first typed date is picked and then replaced by a second one. The name must come through
  // unchanged.
  startAdding("Granny");
  keys("2/1/1940");
  press(Qt::Key_Return);
  ASSERT_EQ(textIn(calendar(), "txtCalandar"), "2 Jan 1940");
  keys("15 Mar 1950");
  EXPECT_TRUE(calendar()->isVisible());
  EXPECT_EQ(focused(), days());
  EXPECT_EQ(labelText(calendar(), "lblTypedDate"), "Typed: 15 Mar 1950");
  press(Qt::Key_Return);
  EXPECT_EQ(textIn(calendar(), "txtCalandar"), "15 Mar 1950");
  EXPECT_EQ(focused(), control(calendar(), "cmdAcceptDate"));
  press(Qt::Key_Return);  // Update
  EXPECT_FALSE(calendar()->isVisible());
  EXPECT_EQ(textIn(addDialog(), "txtDate"), "15 Mar 1950");
  EXPECT_EQ(textIn(addDialog(), "txtEvent").trimmed(), "Granny");
  press(Qt::Key_Return);  // Update Record
  EXPECT_EQ(slot(1), recordLine("15 Mar 1950", "Granny", "000", '1'));
}
