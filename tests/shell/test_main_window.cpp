// The main window: its layout, the view states, the display list over refreshes, the countdown.
#include <QDialog>
#include <QFontInfo>
#include <QMenu>
#include <functional>
#include <map>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "editing/calendar_dialog.hpp"
#include "editing/event_dialog.hpp"
#include "preferences/timer_dialog.hpp"
#include "windows/flash_screen.hpp"
#include "tests/shell/program_fixture.hpp"

using namespace dayvane;
using namespace dayvane::testing;
using namespace std::chrono_literals;

namespace {

// Fixture for the main window. Each test writes the settings and the data file, starts the
// program, and drives it by hand. The timer and date checks are called directly, and every time
// comes from the fixture's clock, so nothing waits for real time to pass.
class MainWindowTest : public ProgramFixture {
 protected:
  // Writes "False" as the third setting, so the main window is expected straight away; with
  // "True", as in the title test, a flash screen comes first. The ASSERT only returns from this
  // helper, so a test that calls it carries on after a failed start.
  void startWith(const std::string& timer, const std::vector<std::string>& records) {
    writeSettings("events.dat", timer, "False");
    writeFile("events.dat", records);
    start();
    ASSERT_NE(programWindow<MainWindow>("frmRemind"), nullptr);
  }
  // Moves the clock on first and then runs one countdown step, as Timer1 would. The default step
  // of 200 ms matches the Timer1 interval that the 9999 test asserts.
  void tick(std::chrono::milliseconds after = 200ms) {
    clock.advance(after);
    mainWindow().countdownTick();
  }
  QString timerLabel() { return labelText("lblTimer"); }
  // Turns twips into pixels at the screen's logical DPI, with 1440 twips to the inch. At 96 dpi,
  // 11160 twips gives 11160 * 96 / 1440 = 744 px, and 4860 gives 324 px.
  static int px(int twips) {
    return qRound(twips * QGuiApplication::primaryScreen()->logicalDotsPerInch() / 1440.0);
  }
};

// Three records. kToday is due on the fixture clock's day, and its printed line reads "Today is
// Dec 30: Car service". kSoon falls inside its warning days. kLater is never due on the start day,
// as the no-reminders test shows.
const std::string kToday = recordLine("30 Dec 1990", "Car service", "000", '2');
const std::string kSoon = recordLine("05 Jan 1975", "Mum and Dad wedding", "014", '1');
const std::string kLater = recordLine("10 Jan 1980", "Library card", "005", '1');

TEST_F(MainWindowTest, layout_followsTheTwipsThroughTheScreenDpi) {
  startWith("30", {kToday});
  MainWindow& window = mainWindow();
  EXPECT_EQ(window.windowTitle(), "Dayvane 1.0");
  // The client area matches the twip sizes, for example 744 x 324 pixels at 96 dpi, and the
  // window's minimum size equals its opening size.
  EXPECT_EQ(window.centralWidget()->size(), QSize(px(11160), px(4860)));
  EXPECT_EQ(window.minimumSize(), window.size()) << "it opens at its smallest";
  EXPECT_TRUE(window.windowFlags() & Qt::Tool);
  EXPECT_FALSE(window.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_FALSE(window.windowIcon().isNull());

  auto* list = control<QListView>("lstRemind");
  EXPECT_EQ(list->geometry(), QRect(px(240), px(1080), px(10695), px(3030)));
  EXPECT_EQ(list->font().family(), "Courier New");
  // Checks the font that was actually resolved, not only the family that was asked for. A
  // substituted proportional font would break the column layout even though its family name
  // matches.
  EXPECT_TRUE(QFontInfo(list->font()).fixedPitch()) << "the columns must line up";
  EXPECT_EQ(list->palette().color(QPalette::Base), QColor(0, 0, 192));
  EXPECT_EQ(list->accessibleName(), "Reminders");

  auto* header = control<QLabel>("lblTodayIs");
  EXPECT_EQ(header->geometry(), QRect(px(240), px(240), px(10695), px(495)));
  EXPECT_EQ(header->palette().color(QPalette::WindowText), QColor(Qt::white));
  EXPECT_EQ(header->palette().color(QPalette::Window), QColor(0, 0, 192));

  // An "&" marks the mnemonic letter in each caption. The menu test below checks that these
  // letters do not clash.
  const std::vector<std::pair<const char*, QString>> captions = {
      {"cmdRemind", "&Remind"},     {"cmdChange", "&Make Changes"}, {"cmdAddEvent", "&Add"},
      {"cmdEditEvent", "&Edit"},    {"cmdDeleteEvent", "&Delete"},  {"cmdSaveFile", "Sa&ve File"},
      {"cmdPrint", "&Print"},       {"cmdExit", "E&xit"}};
  for (const auto& [name, caption] : captions) EXPECT_EQ(control<QPushButton>(name)->text(), caption) << name;
  const std::vector<std::pair<const char*, QString>> items = {
      {"OpenFile", "&Open"},       {"SaveDataFile", "&Save"},          {"SaveFileAs", "Save &As"},
      {"PrintEvents", "&Print"},   {"Exit", "E&xit"},                  {"Timer", "&Timer Length"},
      {"DataFileLocation", "&Default Data File"}, {"StartAtLogin", "Start at &Login"},
      {"DailyReminder", "Daily &Reminder"}};
  for (const auto& [name, caption] : items) EXPECT_EQ(menuItem(name)->text(), caption) << name;
  // Finds the Settings menu by its object name and reads its actions in order. The last two must
  // be Start at Login and then Daily Reminder, and both must be checkable.
  const QList<QAction*> settingsItems = control("Settings")->actions();
  ASSERT_GE(settingsItems.size(), 2);
  EXPECT_EQ(settingsItems.back(), menuItem("DailyReminder")) << "the Settings menu ends with the two new items";
  EXPECT_EQ(settingsItems[settingsItems.size() - 2], menuItem("StartAtLogin"));
  for (const char* name : {"StartAtLogin", "DailyReminder"}) EXPECT_TRUE(menuItem(name)->isCheckable()) << name;
  EXPECT_EQ(labelText("lblDate"), "Event Date");
  EXPECT_EQ(labelText("lblEvent"), "Event");
  EXPECT_EQ(labelText("lblWarning"), "Days Warning");
  EXPECT_EQ(labelText("lblWarnType"), "Type");
  // The headings are hidden in the reminder view (see the Remind test), so their position and
  // width are checked after switching to the edit view. At 96 dpi, a y of 840 twips is 56 px.
  click("cmdChange");  // the headings are seen in the edit view
  for (const char* heading : {"lblDate", "lblEvent", "lblWarning", "lblWarnType"}) {
    EXPECT_TRUE(control(heading)->isVisible()) << heading;
    expectCaptionFits(control(heading));
    EXPECT_EQ(control(heading)->y(), px(840)) << heading;
    EXPECT_GE(control(heading)->width(), px(495)) << heading;
  }
}

// Collects the menu bar's own titles, then the items of each menu they open. Within each list,
// every item that is not a separator must have a mnemonic, and no two items may share one.
TEST_F(MainWindowTest, everyMenu_givesEachItemALetterOfItsOwn) {
  startWith("30", {kToday});
  QList<QAction*> menuTitles = mainWindow().menuBar()->actions();
  std::vector<std::pair<QString, QList<QAction*>>> menus = {{"the menu bar", menuTitles}};
  // Assumes every menu bar action opens a menu; title->menu() is dereferenced without a check.
  for (QAction* title : menuTitles) menus.emplace_back(title->text(), title->menu()->actions());
  // Four lists means exactly three menu titles: the bar itself plus File, Edit and Settings.
  ASSERT_EQ(menus.size(), 4u) << "the menu bar, File, Edit and Settings";
  for (const auto& [menu, items] : menus) {
    std::map<QKeySequence, QString> taken;
    for (const QAction* item : items) {
      if (item->isSeparator()) continue;
      // QKeySequence::mnemonic gives the Alt+letter sequence for the "&" letter, and an empty
      // sequence when the text has none.
      const QKeySequence letter = QKeySequence::mnemonic(item->text());
      EXPECT_FALSE(letter.isEmpty()) << item->text().toStdString() << " in " << menu.toStdString();
      // emplace leaves the map unchanged on a duplicate key. isNew is then false, and other points
      // at the item that took the letter first, which the failure message names.
      const auto [other, isNew] = taken.emplace(letter, item->text());
      EXPECT_TRUE(isNew) << item->text().toStdString() << " shares its letter with "
                         << other->second.toStdString() << " in " << menu.toStdString();
    }
  }
}

// Grows the window in two ways: a resize by 130 x 90 and a maximise. The list must take all the
// gained space, the header must stay as it was, and the bottom row must move down by the gained
// height without moving sideways.
TEST_F(MainWindowTest, resizedOrMaximised_theListTakesTheSpace_theButtonsKeepTheirRowAtTheBottom) {
  const std::vector<const char*> bottomRow = {"lblTimer",       "cmdRemind",   "cmdChange", "cmdAddEvent",
                                              "cmdEditEvent",   "cmdDeleteEvent", "cmdSaveFile", "cmdPrint",
                                              "cmdExit"};
  struct Row {
    const char* how;
    std::function<void(MainWindow&, QSize opening)> grow;
  };
  const std::vector<Row> rows = {
      {"resized", [](MainWindow& window, QSize opening) { window.resize(opening + QSize(130, 90)); }},
      {"maximised", [](MainWindow& window, QSize) { window.showMaximized(); }}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.how);
    // Restarts the program for each row, so the second row does not begin from a window the first
    // row already grew.
    startWith("30", {kToday, kSoon});
    MainWindow& window = mainWindow();
    EXPECT_EQ(window.centralWidget()->size(), QSize(px(11160), px(4860))) << "it opens at its own size";
    const QSize opening = window.size();
    QWidget* list = control("lstRemind");
    const QRect listBefore = list->geometry();
    const QRect headerBefore = control("lblTodayIs")->geometry();
    std::map<std::string, QRect> rowBefore;
    for (const char* name : bottomRow) rowBefore[name] = control(name)->geometry();

    row.grow(window, opening);
    // A resize or maximise takes effect through window system events. This waits up to 2000 ms for
    // the client area to leave its opening size, and fails if it never does.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.centralWidget()->size() != QSize(px(11160), px(4860)); }, 2000));
    // The gain is measured from the size the window actually got, not the size asked for, because
    // the window manager decides the final size. With a plain +130 x 90 resize, the list grows by
    // 130 x 90 and each bottom-row control moves down 90 px.
    const QSize gained = window.size() - opening;
    ASSERT_GT(gained.width(), 0);
    ASSERT_GT(gained.height(), 0);
    EXPECT_EQ(list->geometry(), QRect(listBefore.topLeft(), listBefore.size() + gained));
    EXPECT_EQ(control("lblTodayIs")->geometry(), headerBefore) << "the header keeps its width";
    for (const char* name : bottomRow)
      EXPECT_EQ(control(name)->geometry(), rowBefore[name].translated(0, gained.height())) << name;
  }
}

// The application's font for the length of a test, put back however the test ends.
class DesktopFontFor {
 public:
  // Keeps the application font that was in use before the change. The destructor puts it back even
  // when an assertion ends the test early. Copying is deleted so that the restore happens only
  // once.
  explicit DesktopFontFor(const QFont& font) : before_(QApplication::font()) { change(font); }
  ~DesktopFontFor() { change(before_); }
  DesktopFontFor(const DesktopFontFor&) = delete;
  DesktopFontFor& operator=(const DesktopFontFor&) = delete;

 private:
  // Once its event loop runs, QApplication::setFont tells every window itself; tests never start it.
  static void change(const QFont& font) {
    QApplication::setFont(font);
    QEvent changed(QEvent::ApplicationFontChange);
    for (QWidget* window : QApplication::topLevelWidgets()) QApplication::sendEvent(window, &changed);
  }
  QFont before_;
};

// Controls without a named font follow the application's family but keep their own point size and
// weight. Remind is 13.5 pt bold; the others here are 8.25 pt. The first check runs with whatever
// font the test process has, and the second runs after a change made while the program is running.
TEST_F(MainWindowTest, plainControlsAndRemind_takeTheDesktopsFontAtTheirOwnSizes) {
  startWith("30", {kToday});
  struct Row {
    const char* name;
    double points;
    bool bold;
  };
  const std::vector<Row> rows = {{"cmdRemind", 13.5, true},   {"cmdChange", 8.25, false}, {"cmdAddEvent", 8.25, false},
                                 {"cmdPrint", 8.25, false},   {"cmdExit", 8.25, false},   {"lblDate", 8.25, false},
                                 {"lblWarnType", 8.25, false}};
  const auto expectDesktopFamily = [&](const QString& family) {
    for (const Row& row : rows) {
      const QFont font = control(row.name)->font();
      EXPECT_EQ(font.family(), family) << row.name;
      EXPECT_DOUBLE_EQ(font.pointSizeF(), row.points) << row.name;
      EXPECT_EQ(font.bold(), row.bold) << row.name;
    }
    // The fonts the window names stay its own.
    EXPECT_EQ(control("lblTodayIs")->font().family(), "Arial");
    EXPECT_EQ(control("lblTimer")->font().family(), "Arial");
    EXPECT_EQ(control("lstRemind")->font().family(), "Courier New");
  };
  expectDesktopFamily(QApplication::font().family());

  SCOPED_TRACE("the desktop's font changes while the program runs");
  // This object lives until the end of the test, so the serif font is put back afterwards whatever
  // the result.
  const DesktopFontFor serif(QFont(QStringLiteral("DejaVu Serif"), 11));
  expectDesktopFamily(QStringLiteral("DejaVu Serif"));
}

// Each row gives the enabled state expected for a button or menu item in the reminder view and in
// the edit view. The first pass checks the reminder view and the second pass the edit view,
// switching with Remind and then Make Changes.
TEST_F(MainWindowTest, viewStates_enableTheCommandsOfEachView) {
  startWith("30", {kToday});
  struct Row { const char* name; bool inReminderView; bool inEditView; };
  const std::vector<Row> buttons = {
      {"cmdChange", true, false},     {"cmdAddEvent", false, true}, {"cmdEditEvent", false, true},
      {"cmdDeleteEvent", false, true}, {"cmdSaveFile", false, true}, {"cmdRemind", false, true},
      {"cmdPrint", true, true},       {"cmdExit", true, true}};
  const std::vector<Row> items = {
      {"SaveDataFile", false, true}, {"SaveFileAs", false, true}, {"Timer", false, true},
      {"DataFileLocation", false, true}, {"OpenFile", true, true}, {"PrintEvents", true, true},
      {"Exit", true, true}, {"FlashScreenCheck", true, true}, {"ImportBirthdays", false, true},
      {"ExportCalendar", true, true}, {"StartAtLogin", true, true}, {"DailyReminder", true, true},
      {"ImportFromAddressBook", false, true}, {"OnlineCalendar", true, true}};
  for (const bool edit : {false, true}) {
    // Both branches return void, so the conditional only chooses which button to click.
    edit ? click("cmdChange") : click("cmdRemind");
    for (const Row& row : buttons)
      EXPECT_EQ(control<QPushButton>(row.name)->isEnabled(), edit ? row.inEditView : row.inReminderView)
          << row.name << (edit ? " in the edit view" : " in the reminder view");
    for (const Row& row : items)
      EXPECT_EQ(menuItem(row.name)->isEnabled(), edit ? row.inEditView : row.inReminderView)
          << row.name << (edit ? " in the edit view" : " in the reminder view");
  }
}

TEST_F(MainWindowTest, remind_hidesTheHeadingsAndClearsTheSelection) {
  startWith("30", {kToday, kSoon});
  click("cmdChange");
  mainWindow().selectLine(1);
  mainWindow().showReminders();
  for (const char* heading : {"lblDate", "lblEvent", "lblWarning", "lblWarnType"})
    EXPECT_FALSE(control<QLabel>(heading)->isVisible()) << heading;
  EXPECT_EQ(mainWindow().selectedLine(), -1);
  EXPECT_TRUE(control<QListView>("lstRemind")->isEnabled());
}

// A refresh with fewer lines keeps the row count it had. In this case five rows become two
// reminders followed by three empty strings; rows are blanked, never removed.
TEST_F(MainWindowTest, aShorterRefresh_leavesEmptyLinesBelowAndNeverShrinksTheList) {
  // Five due records on 30 Dec 2000, then two once the date has moved on.
  std::vector<std::string> five;
  for (const char* day : {"30", "31"})
    five.push_back(recordLine(std::string(day) + " Dec 1990", "Due now", "010", '1'));
  for (const char* day : {"01", "02", "03"})
    five.push_back(recordLine(std::string(day) + " Jan 1990", "Due soon", "010", '1'));
  startWith("30", five);
  ASSERT_EQ(listLines().size(), 5);

  // Moving the clock on and calling showReminders refreshes at once, without waiting for the date
  // check timer.
  clock.set(at(std::chrono::year{2001} / 1 / 2));
  mainWindow().showReminders();
  const QStringList lines = listLines();
  ASSERT_EQ(lines.size(), 5);
  EXPECT_TRUE(lines[0].contains("Jan 02:"));
  EXPECT_TRUE(lines[1].contains("Jan 03:"));
  for (int i = 2; i < 5; ++i) EXPECT_EQ(lines[i], QString()) << "line " << i;
  EXPECT_EQ(labelText("lblTodayIs"), "Today is 2 Jan 2001");
}

// The date check timer fires once a minute (60,000 ms). When it sees a new day in the reminder
// view, it redraws the header and the list. The countdown is switched off first, through the 9999
// length, so the test can check that the refresh does not turn it back on.
TEST_F(MainWindowTest, aNewDay_refreshesTheReminderViewWithinAMinute_leavingTheCountdownOff) {
  const std::string newYear = recordLine("01 Jan 1990", "New year party", "001", '1');
  const struct {
    const char* when;
    DateTime at;
    QString header;
  } rows[] = {
      {"just after midnight", std::chrono::local_days{std::chrono::year{2000} / 12 / 31} + 30s,
       "Today is 31 Dec 2000"},
      {"resumed days later", std::chrono::local_days{std::chrono::year{2001} / 1 / 5} + 7h + 12min,
       "Today is 5 Jan 2001"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.when);
    // Each row starts one minute before midnight on the original day and then jumps to its own
    // moment. The jump is either just after midnight or several days on, as after a resume.
    clock.set(at(std::chrono::year{2000} / 12 / 30, 23h + 59min));
    startWith("9999", {kToday, newYear});
    tick();  // 9999: the countdown switches itself off
    ASSERT_FALSE(control<QTimer>("Timer1")->isActive());
    EXPECT_EQ(control<QTimer>("dateCheck")->interval(), 60'000);
    EXPECT_TRUE(control<QTimer>("dateCheck")->isActive());

    // A check on the same day must leave the header as it is. Only a change of day causes a
    // redraw.
    mainWindow().checkDate();  // the same day: nothing is redrawn
    EXPECT_EQ(labelText("lblTodayIs"), "Today is 30 Dec 2000");
    clock.set(row.at);
    mainWindow().checkDate();
    EXPECT_EQ(labelText("lblTodayIs"), row.header);
    EXPECT_FALSE(listLines().join('\n').contains("Car service")) << "yesterday's reminder stays";
    // The party's reminder is expected in the first row only, the one whose header is the day just
    // after midnight. In the second row, days later, it is no longer listed.
    EXPECT_EQ(listLines().join('\n').contains("New year party"), row.header.contains("31 Dec"));
    // After a new-day refresh the countdown stays off, although the Remind refresh in the later
    // test restarts it.
    EXPECT_FALSE(control<QTimer>("Timer1")->isActive()) << "the countdown was started again";
    EXPECT_EQ(timerLabel(), QString());
  }
}

// Once Make Changes is pressed, date checks leave both the event list and the header frozen. Only
// the user's own Remind shows the new day.
TEST_F(MainWindowTest, aNewDay_neverRefreshesTheEditView) {
  startWith("30", {kToday, kSoon});
  click("cmdChange");
  const QStringList events = listLines();
  const QString header = labelText("lblTodayIs");
  clock.set(at(std::chrono::year{2001} / 1 / 2));
  mainWindow().checkDate();
  EXPECT_EQ(listLines(), events);
  EXPECT_EQ(labelText("lblTodayIs"), header);
  click("cmdRemind");  // the user's own Remind shows the new day
  EXPECT_EQ(labelText("lblTodayIs"), "Today is 2 Jan 2001");
}

// Sixty records make the list long enough to scroll. The first record is kToday, so after a
// refresh the first line is its reminder. Both the Remind button and the date check must scroll
// the list back to the top.
TEST_F(MainWindowTest, everyRefresh_showsTheListFromItsFirstLine) {
  std::vector<std::string> records(60, kLater);
  records.front() = kToday;
  startWith("30", records);
  auto* list = control<QListView>("lstRemind");
  // The ASSERT inside the lambda only leaves the lambda. If the list cannot scroll, the test
  // carries on, but it has already failed.
  const auto scrolledDownInTheEditView = [&] {
    click("cmdChange");
    list->scrollToBottom();
    ASSERT_GT(list->verticalScrollBar()->value(), 0) << "the list cannot scroll";
  };
  scrolledDownInTheEditView();
  click("cmdRemind");
  EXPECT_EQ(list->verticalScrollBar()->value(), 0);
  EXPECT_TRUE(listLines().first().contains("Car service"));

  scrolledDownInTheEditView();
  fileDialogs.choices.push_back(QString());  // Open given up: the reminder view's commands, the events still listed
  menuItem("OpenFile")->trigger();
  clock.set(at(std::chrono::year{2000} / 12 / 31));
  mainWindow().checkDate();
  EXPECT_EQ(list->verticalScrollBar()->value(), 0) << "the new day's refresh";
}

// When nothing is due, the list shows two empty lines and then the message, set in by 26 spaces.
TEST_F(MainWindowTest, noDueRecord_showsNoRemindersToday) {
  startWith("30", {kLater});
  EXPECT_EQ(listLines(), QStringList({"", "", QString(26, ' ') + "No Reminders Today"}));
}

// The edit view reuses the reminder view's row count. Row 0 holds the only event's list line, and
// every other row is an empty string.
TEST_F(MainWindowTest, theEditView_keepsTheReminderLinesBlankedBelowTheEvents) {
  startWith("30", {kToday});
  const int reminderLines = listLines().size();
  ASSERT_GE(reminderLines, 1);
  click("cmdChange");
  QStringList expected(reminderLines, QString());
  expected[0] = QString::fromStdString(program->document().event(0).listLine());
  EXPECT_EQ(listLines(), expected) << "lines are never removed, only blanked";
}

// The countdown starts at the first tick, not when the file loads. Its label has a leading space
// and at least two digits: " 30", then " 29" after five 200 ms ticks (1 s), then " 01" after
// another 28 s. The next second reaches zero, and the program ends with code 0 and a hidden
// window.
TEST_F(MainWindowTest, countdown_armsAtTheFirstTickAndEndsAtZeroWritingNothingWhenNothingChanged) {
  startWith("30", {kToday});
  // A line ended by LF alone: a write would have turned it into CR LF.
  { std::ofstream(path("events.dat"), std::ios::binary) << kToday << '\n'; }
  // These bytes were written after the start with a bare LF. If they are still the same at the
  // end, the file was not rewritten when the countdown ended.
  const std::string before = readFile("events.dat");
  EXPECT_EQ(timerLabel(), "");
  clock.advance(5s);  // the count runs from the first tick, not from the load
  tick();
  EXPECT_EQ(timerLabel(), " 30");
  for (int i = 0; i < 5; ++i) tick();
  EXPECT_EQ(timerLabel(), " 29");
  tick(28s);
  EXPECT_EQ(timerLabel(), " 01");
  EXPECT_FALSE(programEnd.ended());
  tick(1s);
  EXPECT_EQ(programEnd.exitCodes, std::vector<int>{0});
  EXPECT_FALSE(mainWindow().isVisible());
  EXPECT_EQ(readFile("events.dat"), before) << "without unsaved changes nothing is written";
  EXPECT_TRUE(messages.shown.isEmpty());
}

// Opening a menu, a key or a click in the window is the user starting to work: the countdown
// stops there as Make Changes stops it, its label cleared, and the program stays.
TEST_F(MainWindowTest, countdown_stopsWhenTheUserOpensAMenuPressesAKeyOrClicks) {
  struct Row {
    const char* name;
    std::function<void()> act;
    bool stops;
  };
  // Builds an action that pops the named menu up at the window's corner and closes it again.
  // Opening the menu is enough to stop the countdown.
  const auto openMenu = [this](const char* name) {
    return [this, name] {
      QMenu* menu = control<QMenu>(name);
      menu->popup(mainWindow().mapToGlobal(QPoint(0, 0)));
      menu->hide();
    };
  };
  const std::vector<Row> rows = {
      {"nothing done", [] {}, false},
      {"the Settings menu opened", openMenu("Settings"), true},
      {"the File menu opened", openMenu("File"), true},
      {"a key in the list", [this] { QTest::keyClick(control("lstRemind"), Qt::Key_Down); }, true},
      {"Alt+S on the window",
       [this] { QTest::keyClick(&mainWindow(), Qt::Key_S, Qt::AltModifier); }, true},
      {"a click in the list",
       [this] {
         QTest::mouseClick(control<QListView>("lstRemind")->viewport(), Qt::LeftButton);
       },
       true},
  };
  for (const Row& row : rows) {
    // Each row begins with a fresh program and an empty list of exit codes, so one row's exit or
    // stop cannot affect the next.
    program.reset();
    programEnd.exitCodes.clear();
    startWith("30", {kToday});
    // The first tick shows 30 and one second later shows 29, which proves the countdown is running
    // before the action.
    tick();
    tick(1s);
    ASSERT_EQ(timerLabel(), " 29") << row.name;
    row.act();
    // The countdown's tick comes from its timer, as long as that runs.
    for (int i = 0; i < 40; ++i) {
      clock.advance(1s);
      if (control<QTimer>("Timer1")->isActive()) mainWindow().countdownTick();
    }
    if (row.stops) {
      EXPECT_FALSE(programEnd.ended()) << row.name;
      EXPECT_TRUE(mainWindow().isVisible()) << row.name;
      EXPECT_FALSE(control<QTimer>("Timer1")->isActive()) << row.name;
      EXPECT_EQ(timerLabel(), "") << "the label as after Make Changes: " << row.name;
    } else {
      EXPECT_EQ(programEnd.exitCodes, std::vector<int>{0}) << row.name;
    }
  }
}

// The end waits for the answer to whatever question is open, and comes once it is answered.
TEST_F(MainWindowTest, countdown_waitsWhileAQuestionIsOpen) {
  // Any application-modal window counts as an open question. Forty seconds go past the 30-second
  // end, but the program only ends at the first tick after the window closes.
  startWith("30", {kToday});
  tick();
  QDialog question;
  question.setWindowModality(Qt::ApplicationModal);
  question.show();
  tick(40s);
  EXPECT_FALSE(programEnd.ended());
  question.hide();
  tick();
  EXPECT_EQ(programEnd.exitCodes, std::vector<int>{0});
}

// A length of three digits is shown in full, with the same single leading space as " 30".
TEST_F(MainWindowTest, countdown_showsThreeDigitsFor120) {
  startWith("120", {kToday});
  tick();
  EXPECT_EQ(timerLabel(), " 120");
}

// With a length of 9999, Timer1 starts at its 200 ms interval as usual. The first tick then stops
// it, leaves the label empty and does not end the program.
TEST_F(MainWindowTest, countdown_9999SwitchesItselfOffAtTheFirstTick) {
  startWith("9999", {kToday});
  auto* timer = control<QTimer>("Timer1");
  EXPECT_TRUE(timer->isActive());
  EXPECT_EQ(timer->interval(), 200);
  tick();
  EXPECT_FALSE(timer->isActive());
  EXPECT_EQ(timerLabel(), "");
  EXPECT_FALSE(programEnd.ended());
}

// Lengths of zero and below end the program at the very first tick. The exit codes are cleared for
// each length so that the first run's exit does not satisfy the second check.
TEST_F(MainWindowTest, countdown_zeroOrNegativeEndsAtTheFirstTick) {
  for (const char* length : {"0", "-5"}) {
    programEnd.exitCodes.clear();
    startWith(length, {kToday});
    tick();
    EXPECT_TRUE(programEnd.ended()) << length;
  }
}

// A refresh restarts the countdown from its full length. At " 10", showReminders followed by one
// tick shows " 30" again.
TEST_F(MainWindowTest, aRefreshRestartsTheCountdownFromItsFullLength) {
  startWith("30", {kToday});
  tick();
  tick(20s);
  EXPECT_EQ(timerLabel(), " 10");
  mainWindow().showReminders();
  tick();
  EXPECT_EQ(timerLabel(), " 30");
}

// stopCountdown(false) stops Timer1 but leaves the last number on the label. The default argument
// stops it and clears the label.
TEST_F(MainWindowTest, stopCountdown_clearsTheLabelUnlessAskedToKeepIt) {
  startWith("30", {kToday});
  tick();
  mainWindow().stopCountdown(false);
  EXPECT_EQ(timerLabel(), " 30");
  EXPECT_FALSE(control<QTimer>("Timer1")->isActive());
  mainWindow().stopCountdown();
  EXPECT_EQ(timerLabel(), "");
}

// The remaining time goes into the accessible description, with a singular "second" at 1, because
// an accessible name would replace the visible text for a screen reader. Make Changes clears both
// the text and the description.
TEST_F(MainWindowTest, countdown_tellsScreenReadersWhatItCountsDownTo) {
  startWith("30", {kToday});
  tick();
  auto* label = control<QLabel>("lblTimer");
  EXPECT_EQ(label->text(), " 30") << "the label keeps its own text";
  EXPECT_EQ(label->accessibleDescription(), "Dayvane closes in 30 seconds");
  EXPECT_TRUE(label->accessibleName().isEmpty()) << "a name would hide the text from a screen reader";
  tick(29s);
  EXPECT_EQ(label->accessibleDescription(), "Dayvane closes in 1 second");
  click("cmdChange");
  EXPECT_EQ(label->text(), "");
  EXPECT_EQ(label->accessibleDescription(), "") << "the countdown has stopped";
}

// Qt appends an application display name to every title a window manager shows.
TEST_F(MainWindowTest, everyWindowTitle_isExactlyItsCaption) {
  // "True" as the third setting opens the flash screen before the main window. Every dialog is
  // then opened and cancelled once, so that each title can be read afterwards. The later lookups
  // by object name find these windows even after they were cancelled.
  writeSettings("events.dat", "30", "True");
  writeFile("events.dat", {kToday});
  start();
  QWidget* flash = programWindow<FlashScreen>("frmGo");
  click(flash, "cmdFlashScreen");
  click("cmdChange");
  click("cmdAddEvent");
  click(programWindow("frmAddData"), "cmdDate");
  click(programWindow("frmCalandar"), "cmdCancel");
  click(programWindow("frmAddData"), "cmdCancel");
  mainWindow().selectLine(0);
  click("cmdEditEvent");
  click(programWindow("frmChangeData"), "cmdCancel");
  menuItem("Timer")->trigger();

  const std::vector<std::pair<QWidget*, QString>> titles = {
      {flash, "Dayvane 1.0"},
      {&mainWindow(), "Dayvane 1.0"},
      {programWindow("frmAddData"), "Add Data"},
      {programWindow("frmChangeData"), "Change Data"},
      {programWindow("frmCalandar"), "Calandar"},
      {programWindow<TimerDialog>("frmTimer"), "Timer"},
  };
  for (const auto& [window, title] : titles) EXPECT_EQ(window->windowTitle(), title);
  // If no display name is set, Qt's applicationDisplayName returns applicationName. Equality here
  // therefore shows that no separate display name was set.
  EXPECT_EQ(QGuiApplication::applicationDisplayName(), QGuiApplication::applicationName())
      << "a display name of its own would be appended to every title";
}

// A keyboard user: the reminder view leaves the focus on "E&xit", and Enter or Space on a
// focused button presses it.
TEST_F(MainWindowTest, enterOrSpaceOnAFocusedButton_pressesIt) {
  // Return, Enter and Space are each tried on a fresh program. A focused button must act on the
  // key: Make Changes enables Add, and Exit ends the program with code 0.
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
    program.reset();
    programEnd.exitCodes.clear();
    startWith("30", {kToday});
    auto* change = control<QPushButton>("cmdChange");
    change->setFocus();
    QTest::keyClick(change, key);
    EXPECT_TRUE(control<QPushButton>("cmdAddEvent")->isEnabled()) << "in the edit view: " << key;

    click("cmdRemind");
    QWidget* focused = mainWindow().focusWidget();
    ASSERT_EQ(focused, control("cmdExit")) << key;
    QTest::keyClick(focused, key);
    EXPECT_EQ(programEnd.exitCodes, std::vector<int>{0}) << key;
  }
}

}  // namespace
