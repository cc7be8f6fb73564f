// The timer dialog: its layout, the option shown for the length in force, OK and the close box.
#include <QAccessible>
#include <QPushButton>
#include <QTest>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

#include "preferences/timer_dialog.hpp"
#include "tests/shell/program_fixture.hpp"
#include "tests/shell/window_geometry.hpp"

using namespace dayvane;
using namespace dayvane::testing;
using namespace std::chrono_literals;

namespace {

// The single record the data file holds when the program starts.
const std::string kCar = recordLine("30 Dec 1990", "Car service", "000", '2');
// Object names of the five timer options, in the order selectedOption checks them.
const char* const kOptions[] = {"optThirty", "optFortyFive", "optSixty", "optOneTwenty", "optOff"};

class TimerDialogTest : public ProgramFixture {
 protected:
  void startWith(const std::string& timer) {
    writeSettings("events.dat", timer, "False");
    writeFile("events.dat", {kCar});
    start();
    ASSERT_NE(programWindow<MainWindow>("frmRemind"), nullptr);
    click("cmdChange");  // the edit view, where Timer Length is enabled
  }
  // Opening the dialog through the Timer menu item goes the same way a user does; this throws
  // instead of using ASSERT because gtest's ASSERT macros only work in functions that return void.
  TimerDialog& openDialog() {
    menuItem("Timer")->trigger();
    TimerDialog* dialog = programWindow<TimerDialog>("frmTimer");
    if (!dialog) throw std::logic_error("the timer dialog was not created");
    return *dialog;
  }
  // Looks the dialog up again on every call, so it keeps working after the dialog has been closed
  // and opened again.
  QRadioButton* option(const char* name) { return control<QRadioButton>(programWindow<TimerDialog>("frmTimer"), name); }
  // Returns the caption of the first checked option in kOptions order, or an empty string when
  // none is checked.
  QString selectedOption() {
    for (const char* name : kOptions)
      if (option(name)->isChecked()) return option(name)->text();
    return {};
  }
  void pressOk() { control<QPushButton>(programWindow<TimerDialog>("frmTimer"), "cmdTimer")->click(); }
  bool countdownRunning() { return control<QTimer>("Timer1")->isActive(); }
  // Converts twips to pixels at 1440 twips per inch and the primary screen's logical DPI; at 96
  // DPI, 2445 twips gives 2445 × 96 / 1440 = 163 pixels.
  static int px(int twips) {
    return qRound(twips * QGuiApplication::primaryScreen()->logicalDotsPerInch() / 1440.0);
  }
};

// The expected sizes depend on the screen's logical DPI, so they are computed with px and not
// written as fixed pixel counts.
TEST_F(TimerDialogTest, layout_followsTheTwips) {
  startWith("30");
  TimerDialog& dialog = openDialog();
  EXPECT_EQ(dialog.objectName(), "frmTimer");
  EXPECT_EQ(dialog.windowTitle(), "Timer");
  EXPECT_EQ(dialog.size(), QSize(px(2445), px(3195)));
  // Equal minimum and maximum sizes mean the user cannot resize the dialog.
  EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize()) << "fixed size";
  EXPECT_TRUE(dialog.windowFlags() & Qt::Tool);
  EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMinMaxButtonsHint);

  auto* label = control<QLabel>(&dialog, "Label1");
  EXPECT_EQ(label->text(), "Timer Length");
  EXPECT_EQ(label->geometry(), QRect(px(240), px(240), px(1935), px(375)));
  EXPECT_EQ(label->font().family(), "Arial");
  EXPECT_EQ(label->font().pointSizeF(), 12);
  EXPECT_TRUE(label->font().bold());

  // Top and width are in twips; every option is 240 twips from the left and 255 twips high, and
  // the tops step by 360.
  struct Row { const char* name; QString caption; int top; int width; };
  const std::vector<Row> rows = {{"optThirty", "30 Seconds", 720, 1935},    {"optFortyFive", "45 Seconds", 1080, 2055},
                                 {"optSixty", "60 Seconds", 1440, 2295},    {"optOneTwenty", "120 Seconds", 1800, 2055},
                                 {"optOff", "Timer Off", 2160, 1935}};
  for (const Row& row : rows) {
    EXPECT_EQ(option(row.name)->text(), row.caption) << row.name;
    EXPECT_EQ(option(row.name)->geometry(), QRect(px(240), px(row.top), px(row.width), px(255))) << row.name;
  }
  auto* ok = control<QPushButton>(&dialog, "cmdTimer");
  EXPECT_EQ(ok->text(), "OK");
  EXPECT_EQ(geometryInWindow(ok), QRect(px(600), px(2640), px(1215), px(375)));
  EXPECT_EQ(ok->font().family(), "Arial");
  EXPECT_TRUE(ok->font().bold());
}

// `selected` is the caption of the option that should be checked when the dialog opens.
struct LengthCase {
  const char* read;  // line 2 of the settings file
  QString selected;
};

class TimerDialogOpens : public TimerDialogTest, public ::testing::WithParamInterface<LengthCase> {};

// The clock moves one second and the countdown ticks once before the dialog opens, so the
// countdown has already run; opening the dialog must stop it and clear lblTimer.
TEST_P(TimerDialogOpens, withTheOptionOfTheLengthReadAndTheCountdownStopped) {
  startWith(GetParam().read);
  clock.advance(1s);
  mainWindow().countdownTick();
  TimerDialog& dialog = openDialog();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(mainWindow().isVisible()) << "the main window stays visible";
  EXPECT_EQ(selectedOption(), GetParam().selected);
  EXPECT_FALSE(countdownRunning());
  EXPECT_EQ(labelText("lblTimer"), "");
}

// Both 9999 and 10 select Timer Off, because neither one is a listed length.
INSTANTIATE_TEST_SUITE_P(Lengths, TimerDialogOpens,
                         ::testing::Values(LengthCase{"30", "30 Seconds"}, LengthCase{"45", "45 Seconds"},
                                           LengthCase{"60", "60 Seconds"}, LengthCase{"120", "120 Seconds"},
                                           LengthCase{"9999", "Timer Off"}, LengthCase{"10", "Timer Off"}));

// The settings file is rewritten as three CRLF lines with the new length in the middle; one tick
// after OK, lblTimer shows " 60".
TEST_F(TimerDialogTest, ok_setsTheLengthWritesTheSettingsAndRestartsTheCountdown) {
  startWith("30");
  openDialog();
  option("optSixty")->click();
  pressOk();
  EXPECT_EQ(program->settings().timerLength(), 60);
  EXPECT_FALSE(programWindow<TimerDialog>("frmTimer")->isVisible());
  EXPECT_EQ(readFile("dayvane.ini"), "events.dat\r\n60\r\nFalse\r\n");
  EXPECT_TRUE(countdownRunning());
  EXPECT_TRUE(control<QPushButton>("cmdChange")->isEnabled()) << "back in the reminder view";
  clock.advance(1s);
  mainWindow().countdownTick();
  EXPECT_EQ(labelText("lblTimer"), " 60");
  EXPECT_TRUE(messages.shown.isEmpty());
}

// The dialog shows the unlisted 10 as Timer Off, so OK saves 9999, the value this test expects for
// that option.
TEST_F(TimerDialogTest, anUnlistedLength_isWrittenAsOffByOk) {
  startWith("10");
  openDialog();
  pressOk();
  EXPECT_EQ(program->settings().timerLength(), 9999);
  EXPECT_EQ(readFile("dayvane.ini"), "events.dat\r\n9999\r\nFalse\r\n");
}

// A selection left by the close box is thrown away: the length, the settings file and the
// countdown all stay as they were, and the next opening shows 45 again.
TEST_F(TimerDialogTest, closeBox_keepsTheLengthWritesNothingAndGoesBackToTheReminders) {
  startWith("45");
  const std::string settings = readFile("dayvane.ini");
  TimerDialog& dialog = openDialog();
  option("optOneTwenty")->click();
  dialog.close();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(program->settings().timerLength(), 45);
  EXPECT_EQ(readFile("dayvane.ini"), settings);
  EXPECT_TRUE(countdownRunning());
  EXPECT_TRUE(control<QPushButton>("cmdChange")->isEnabled());

  click("cmdChange");
  openDialog();
  EXPECT_EQ(selectedOption(), "45 Seconds") << "the selection shows the length in force";
}

// The length chosen with OK is the one selected when the dialog opens the next time.
TEST_F(TimerDialogTest, laterShowings_keepTheSelectionLastMade) {
  startWith("30");
  openDialog();
  option("optFortyFive")->click();
  pressOk();
  click("cmdChange");
  openDialog();
  EXPECT_EQ(selectedOption(), "45 Seconds");
}

// The settings file is removed after start; OK then reports the full path and the system's reason,
// keeps 60 as the length in force, and does not create the file again.
TEST_F(TimerDialogTest, aSettingsFileRemovedMeanwhile_isReportedAndTheLengthStaysInForce) {
  startWith("30");
  std::filesystem::remove(path("dayvane.ini"));
  openDialog();
  option("optSixty")->click();
  pressOk();
  EXPECT_EQ(messages.shown, QStringList{"Settings not saved"});
  EXPECT_EQ(messages.details, QStringList{QStringLiteral("The settings file ") + fullName("dayvane.ini") +
                                          QStringLiteral(" could not be written.\nNo such file or directory")});
  EXPECT_EQ(program->settings().timerLength(), 60);
  EXPECT_FALSE(std::filesystem::exists(path("dayvane.ini"))) << "the settings file is never created";
  EXPECT_TRUE(countdownRunning());
}

// Escape pressed on a focused option closes the dialog the same way the close box does.
TEST_F(TimerDialogTest, escape_doesWhatTheCloseBoxDoes) {
  startWith("45");
  const std::string settings = readFile("dayvane.ini");
  TimerDialog& dialog = openDialog();
  option("optOneTwenty")->click();
  QTest::keyClick(option("optOneTwenty"), Qt::Key_Escape);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(program->settings().timerLength(), 45);
  EXPECT_EQ(readFile("dayvane.ini"), settings);
  EXPECT_TRUE(countdownRunning());
  EXPECT_TRUE(control<QPushButton>("cmdChange")->isEnabled()) << "back in the reminder view";
}

// Return pressed on a focused option acts as the OK button: it saves the length and closes the
// dialog.
TEST_F(TimerDialogTest, enterOnAnOption_pressesOk) {
  startWith("30");
  TimerDialog& dialog = openDialog();
  option("optSixty")->click();
  QTest::keyClick(option("optSixty"), Qt::Key_Return);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(program->settings().timerLength(), 60);
  EXPECT_EQ(readFile("dayvane.ini"), "events.dat\r\n60\r\nFalse\r\n");
}

// Assistive technology must report the timer window with the Dialog role.
TEST_F(TimerDialogTest, isADialogToAssistiveTechnology) {
  startWith("30");
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&openDialog());
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->role(), QAccessible::Dialog);
}

}  // namespace
