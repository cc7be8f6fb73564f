// Starting the program: the flash screen shown or skipped, and the two failures that end it.
#include <QAccessible>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "windows/flash_screen.hpp"
#include "document/failure_report.hpp"
#include "tests/shell/program_fixture.hpp"

using namespace dayvane;
using namespace dayvane::testing;

namespace {

// On 30 Dec 2000 only the wedding and the car service are listed; the library card is left out of
// the reminder view.
const std::vector<std::string> kThreeEvents = {
    recordLine("05 Jan 1975", "Mum and Dad wedding", "014", '1'),
    recordLine("30 Dec 1990", "Car service", "000", '2'),
    recordLine("10 Jan 1980", "Library card", "005", '1'),
};

class Startup : public ProgramFixture {
 protected:
  // Checks every top-level widget, so after a failure no window of any kind stayed on screen.
  bool anyWindowVisible() const {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->isVisible()) return true;
    return false;
  }
  // The headline of a data file that could not be read: the settings file was there and read.
  static QString dataFileNotOpened() { return QStringLiteral("File not opened"); }
  // The second line: which file could not be read, with its full path.
  QString dataFileNotRead(const std::string& name, const QString& reason) const {
    // Built from fullName so the expected text carries the same full paths the program reports.
    return QStringLiteral("The data file ") + fullName(name) + QStringLiteral(", named in ") +
           fullName("dayvane.ini") + QStringLiteral(", could not be read.\n") + reason;
  }
  QString settingsFileNotRead(const QString& reason) const {
    return QStringLiteral("The settings file ") + fullName("dayvane.ini") + QStringLiteral(" could not be read.\n") +
           reason;
  }
  // Both folders looked in, and the one command that sets up the samples.
  QString settingsFileMissing() const {
    // The settings failure plus both folders searched and the command that copies the sample
    // files.
    return settingsFileNotRead("No such file or directory") +
           QStringLiteral("\nThere is none in /home/ann/.config/dayvane either.\n"
                          "To begin, copy the sample files into /home/ann/.config/dayvane, then start Dayvane again:\n"
                          "mkdir -p ~/.config/dayvane && cp -n /usr/share/dayvane/examples/dayvane.ini "
                          "/usr/share/dayvane/examples/events.dat ~/.config/dayvane/");
  }
};

TEST_F(Startup, flashScreenOff_showsMainWindowAtOnceInTheReminderView) {
  writeSettings("events.dat", "30", "False");
  writeFile("events.dat", kThreeEvents);
  start();

  ASSERT_NE(programWindow<MainWindow>("frmRemind"), nullptr);
  EXPECT_TRUE(mainWindow().isVisible());
  EXPECT_EQ(programWindow<FlashScreen>("frmGo"), nullptr) << "never made when it is off";
  EXPECT_EQ(menuItem("FlashScreenCheck")->text(), "&Flash Screen Disabled");
  EXPECT_EQ(labelText("lblTodayIs"), "Today is 30 Dec 2000");
  // Jan 05 2001 is 6 days after 30 Dec 2000, and 2001 minus 1975 gives 26 years.
  const std::string wedding = "  6 Days until Jan 05: " + padded("Mum and Dad wedding") + "   26 Years";
  // An event due today is framed by *** and has no years column.
  const std::string service = "***   Today is Dec 30: " + padded("Car service") + std::string(14, ' ') + "***";
  EXPECT_EQ(listLines(), QStringList({QString::fromStdString(wedding), QString::fromStdString(service)}));
  EXPECT_EQ(program->settings().timerLength(), 30);
  EXPECT_EQ(program->document().location(), path("events.dat"));
  EXPECT_TRUE(messages.shown.isEmpty());
  EXPECT_FALSE(programEnd.ended());
}

TEST_F(Startup, flashScreenOn_isShownUntilContinueThenTheMainWindowLoads) {
  writeSettings("events.dat", "45", "True");
  writeFile("events.dat", kThreeEvents);
  start();

  FlashScreen* flash = programWindow<FlashScreen>("frmGo");
  EXPECT_TRUE(flash->isVisible());
  EXPECT_EQ(flash->windowTitle(), "Dayvane 1.0");
  EXPECT_EQ(control<QLabel>(flash, "lblStartUp")->text(), "Dayvane 1.0 Tessrik");
  auto* timer = control<QTimer>(flash, "Timer1");
  EXPECT_TRUE(timer->isActive());
  EXPECT_TRUE(timer->isSingleShot());
  // 15000 ms: the flash screen goes on by itself after 15 seconds.
  EXPECT_EQ(timer->interval(), 15000);
  // The main window is created only after the flash screen is left.
  EXPECT_EQ(programWindow<MainWindow>("frmRemind"), nullptr) << "the main window waits for Continue";

  control<QPushButton>(flash, "cmdFlashScreen")->click();
  EXPECT_FALSE(flash->isVisible());
  // Continue also stops the flash screen's timer, so it cannot fire a second time.
  EXPECT_FALSE(timer->isActive());
  ASSERT_NE(programWindow<MainWindow>("frmRemind"), nullptr);
  EXPECT_TRUE(mainWindow().isVisible());
  EXPECT_EQ(menuItem("FlashScreenCheck")->text(), "&Flash Screen Enabled");
  EXPECT_EQ(listLines().size(), 2);
}

TEST_F(Startup, flashScreenTimer_goesOnToTheMainWindow) {
  writeSettings("events.dat", "45", "True");
  writeFile("events.dat", kThreeEvents);
  start();
  // Emitting timeout directly stands in for the 15-second wait.
  QMetaObject::invokeMethod(programWindow<FlashScreen>("frmGo")->findChild<QTimer*>("Timer1"), "timeout");
  EXPECT_FALSE(programWindow<FlashScreen>("frmGo")->isVisible());
  ASSERT_NE(programWindow<MainWindow>("frmRemind"), nullptr);
  EXPECT_TRUE(mainWindow().isVisible());
}

TEST_F(Startup, flashScreenCloseBox_doesWhatContinueDoes) {
  writeSettings("events.dat", "45", "True");
  writeFile("events.dat", kThreeEvents);
  start();
  programWindow<FlashScreen>("frmGo")->close();
  ASSERT_NE(programWindow<MainWindow>("frmRemind"), nullptr);
  EXPECT_TRUE(mainWindow().isVisible());
  EXPECT_FALSE(programEnd.ended());
}

TEST_F(Startup, flashScreenEnterOrEscape_goesOnAsContinueDoes) {
  // Each key gets a fresh program and fresh files, so one key's result cannot carry over to the
  // next.
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
    program.reset();
    writeSettings("events.dat", "45", "True");
    writeFile("events.dat", kThreeEvents);
    start();
    FlashScreen* flash = programWindow<FlashScreen>("frmGo");
    QTest::keyClick(flash, key);
    EXPECT_FALSE(flash->isVisible()) << key;
    ASSERT_NE(programWindow<MainWindow>("frmRemind"), nullptr) << key;
    EXPECT_TRUE(mainWindow().isVisible()) << key;
    EXPECT_FALSE(programEnd.ended()) << key;
  }
}

TEST_F(Startup, flashScreen_isADialogToAssistiveTechnology) {
  writeSettings("events.dat", "45", "True");
  writeFile("events.dat", kThreeEvents);
  start();
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(programWindow<FlashScreen>("frmGo"));
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->role(), QAccessible::Dialog);
}

// The first start: asked whether to create the files (test_first_start_offer); No ends it.
TEST_F(Startup, missingSettingsFile_asksAndNoEndsWithNoWindowOpen) {
  // The answer No is queued for the first-start question.
  messages.answers = {Answer::No};
  start();
  EXPECT_EQ(messages.shown, QStringList{"Dayvane.ini not found"});
  EXPECT_EQ(messages.details, QStringList{firstStartQuestion(dir.path().toStdString(), firstRun)});
  // The program ended exactly once, with no window left open.
  EXPECT_EQ(programEnd.exitCodes.size(), 1u);
  EXPECT_EQ(programWindow<MainWindow>("frmRemind"), nullptr);
  EXPECT_FALSE(anyWindowVisible());
}

TEST_F(Startup, unreadableSettingsLine2_saysSoAndEnds) {
  writeSettings("events.dat", "soon", "False");
  writeFile("events.dat", kThreeEvents);
  start();
  EXPECT_EQ(messages.shown, QStringList{"Dayvane.ini not found"});
  EXPECT_EQ(messages.details, QStringList{settingsFileNotRead("line 2 is not a number")});
  EXPECT_TRUE(programEnd.ended());
  EXPECT_FALSE(anyWindowVisible());
}

TEST_F(Startup, missingDataFile_namesTheWorkingDirectoryAndEnds) {
  // No absent.dat is written, so the data file cannot be opened.
  writeSettings("absent.dat", "30", "False");
  start();
  EXPECT_EQ(messages.shown, QStringList{dataFileNotOpened()});
  EXPECT_EQ(messages.details, QStringList{dataFileNotRead("absent.dat", "No such file or directory")});
  EXPECT_EQ(programEnd.exitCodes.size(), 1u);
  EXPECT_FALSE(anyWindowVisible());
}

// The data file is read only after the flash screen is left, so nothing is reported while it
// shows.
TEST_F(Startup, missingDataFileWithFlashScreen_saysSoOnlyAfterContinue) {
  writeSettings("absent.dat", "30", "True");
  start();
  EXPECT_TRUE(messages.shown.isEmpty());
  EXPECT_TRUE(programWindow<FlashScreen>("frmGo")->isVisible());
  control<QPushButton>(programWindow<FlashScreen>("frmGo"), "cmdFlashScreen")->click();
  EXPECT_EQ(messages.shown, QStringList{dataFileNotOpened()});
  EXPECT_EQ(messages.details, QStringList{dataFileNotRead("absent.dat", "No such file or directory")});
  EXPECT_TRUE(programEnd.ended());
  EXPECT_FALSE(anyWindowVisible());
}

// The settings file's own headline, as at the start; never the data file's.
TEST_F(Startup, settingsFileRemovedWhileTheFlashScreenShows_namesTheSettingsFile) {
  writeSettings("events.dat", "30", "True");
  writeFile("events.dat", kThreeEvents);
  start();
  // The settings file is read again when Continue is pressed, so removing it now is seen then.
  std::filesystem::remove(path("dayvane.ini"));
  control<QPushButton>(programWindow<FlashScreen>("frmGo"), "cmdFlashScreen")->click();
  EXPECT_EQ(messages.shown, QStringList{"Dayvane.ini not found"});
  EXPECT_EQ(messages.details, QStringList{settingsFileMissing()});
  EXPECT_TRUE(programEnd.ended());
}

TEST_F(Startup, workingInTheConfigurationFolder_aMissingSettingsFileNamesItOnce) {
  // The configuration folder is the working folder, so the message names the one folder once
  // instead of two.
  firstRun.configDirectory = dir.path().toStdString();
  messages.answers = {Answer::No};
  start();
  ASSERT_EQ(messages.details.size(), 1);
  EXPECT_TRUE(messages.details[0].startsWith(QStringLiteral("There is no dayvane.ini in ") + dir.path() +
                                             QStringLiteral(".\nCreate Dayvane's files in ") + dir.path() +
                                             QStringLiteral(" and start")))
      << messages.details[0].toStdString();
}

TEST_F(Startup, withoutAConfigurationFolder_saysWhereTheSampleFilesAreAndWhereTheyGo) {
  // No configuration folder, only a place holding the sample files.
  firstRun = {"/opt/dayvane/share/dayvane/examples", {}, {}};
  start();
  ASSERT_EQ(messages.details.size(), 1);
  EXPECT_EQ(messages.details[0], settingsFileNotRead("No such file or directory") +
                                     QStringLiteral("\nTo begin, copy dayvane.ini and events.dat from "
                                                    "/opt/dayvane/share/dayvane/examples into ") +
                                     dir.path() + QStringLiteral(", then start Dayvane there again."));
}

// A data file named with a letter beyond ASCII, in a settings file saved in UTF-8 (as Linux
// editors save it) or in Windows-1252 (as Dayvane saves it): the file of that name is read, and
// one that is missing is named in its own letters, never in replacement marks.
TEST_F(Startup, aDataFileNamedInAccentedLetters_isFoundAndNamedAsTheFileSystemSpellsIt) {
  const std::string utf8Name = "\xC3\x89v\xC3\xA9nements.dat";  // Événements.dat
  const struct {
    const char* what;
    std::string line1;
  } rows[] = {{"UTF-8", utf8Name}, {"Windows-1252", "\xC9v\xE9nements.dat"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // The recorders are cleared so each row is checked on its own messages.
    messages.shown.clear();
    messages.details.clear();
    programEnd.exitCodes.clear();
    writeSettings(row.line1, "30", "False");
    // Makes sure the data file is missing for the first start of each row.
    std::filesystem::remove(path(utf8Name));
    start();
    EXPECT_EQ(messages.shown, QStringList{dataFileNotOpened()});
    EXPECT_EQ(messages.details,
              QStringList{dataFileNotRead(utf8Name, "No such file or directory")});  // fullName: UTF-8
    EXPECT_TRUE(messages.details.value(0).contains(QStringLiteral("/Événements.dat"))) << messages.details.value(0).toStdString();

    messages.shown.clear();
    messages.details.clear();
    // Now the file exists under its UTF-8 name, and both settings spellings must find it.
    writeFile(utf8Name, kThreeEvents);
    start();
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.details.join('|').toStdString();
    ASSERT_NE(programWindow<MainWindow>("frmRemind"), nullptr);
    EXPECT_EQ(program->document().location(), path(utf8Name));
    EXPECT_EQ(listLines().size(), 2);
  }
}

TEST_F(Startup, dataFileOfMoreThan1000Lines_isRefusedLikeAMissingOne) {
  writeSettings("big.dat", "30", "False");
  // 1001 lines, one past the limit, is refused with its own reason.
  writeFile("big.dat", std::vector<std::string>(1001, kThreeEvents[0]));
  start();
  EXPECT_EQ(messages.shown, QStringList{dataFileNotOpened()});
  EXPECT_EQ(messages.details, QStringList{dataFileNotRead("big.dat", "more than 1000 lines")});
  EXPECT_TRUE(programEnd.ended());
}

TEST_F(Startup, dataFileOfExactly1000Lines_isRead) {
  writeSettings("full.dat", "30", "False");
  // Exactly 1000 lines, the limit itself, is read in full.
  writeFile("full.dat", std::vector<std::string>(1000, kThreeEvents[2]));
  start();
  EXPECT_TRUE(messages.shown.isEmpty());
  EXPECT_EQ(program->document().count(), 1000);
}

}  // namespace
