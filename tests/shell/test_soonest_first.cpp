// Settings > Soonest First: the reminder view in the notification's order, remembered in
// view.ini beside dayvane.ini, which it never touches.
#include <QMenu>

#include "printing/printing.hpp"
#include "tests/shell/program_fixture.hpp"

using namespace dayvane;
using namespace dayvane::testing;

namespace {

// On 30 Dec 2000, in the file's order: due in 11 days, in 6, today, in 6 again.
const std::string kLibrary = recordLine("10 Jan 1980", "Library card", "020", '1');
// Dates and the 30 Dec 2000 clock give the order checked below: the car service is due today, then
// the wedding and the dentist at 6 days each, then the library card.
const std::string kWedding = recordLine("05 Jan 1975", "Mum and Dad wedding", "014", '1');
const std::string kCar = recordLine("30 Dec 1990", "Car service", "000", '2');
const std::string kDentist = recordLine("05 Jan 1990", "Dentist", "010", '2');

// SetUp writes both files before any test, and startAgain builds a fresh program over them, so
// view.ini is read anew as at a real restart.
class SoonestFirst : public ProgramFixture {
 protected:
  // Kept as exact bytes so the tests can prove dayvane.ini never changes, CR LF included.
  const std::string kSettingsBytes = "events.dat\r\n30\r\nFalse\r\n";

  void SetUp() override {
    // Written as a binary stream so the line ends stay CR LF and the later byte comparison is
    // exact.
    std::ofstream(path("dayvane.ini"), std::ios::binary) << kSettingsBytes;
    writeFile("events.dat", {kLibrary, kWedding, kCar, kDentist});
  }
  void startAgain() {
    // The earlier program is destroyed first; only then does start read view.ini as a new run
    // would.
    program.reset();
    start();
    ASSERT_NE(programWindow<MainWindow>("frmRemind"), nullptr);
  }
  QAction* item() { return menuItem("SoonestFirst"); }
  // The events the reminder view names, top to bottom.
  QStringList shownEvents() {
    QStringList events;
    // Each line is kept only for the event names it contains, so the comparisons check order alone
    // and ignore days, years and marks.
    for (const QString& line : listLines())
      for (const char* event : {"Library card", "Mum and Dad wedding", "Car service", "Dentist"})
        if (line.contains(QLatin1String(event))) events << QLatin1String(event);
    return events;
  }
  const QStringList fileOrder{"Library card", "Mum and Dad wedding", "Car service", "Dentist"};
  // Today's first, then by days left; the file's order between the wedding and the dentist.
  const QStringList soonestOrder{"Car service", "Mum and Dad wedding", "Dentist", "Library card"};
};

// Ticking reorders the view at once, the edit view still lists the file's order, and going back to
// reminders keeps the chosen order.
TEST_F(SoonestFirst, isOffAtFirst_andTickedOrdersTheReminderViewAsTheNotification_theEditViewKeepsTheFile) {
  startAgain();
  EXPECT_EQ(item()->text(), "&Soonest First");
  EXPECT_TRUE(item()->isCheckable());
  EXPECT_FALSE(item()->isChecked());
  EXPECT_TRUE(control("Settings")->actions().contains(item()));
  EXPECT_EQ(shownEvents(), fileOrder);

  item()->trigger();
  EXPECT_TRUE(item()->isChecked());
  EXPECT_EQ(shownEvents(), soonestOrder) << "shown again at once";
  // Four lines still: reordering drops and repeats none.
  EXPECT_EQ(listLines().size(), 4);

  click("cmdChange");  // the edit view lists the events as the file holds them
  EXPECT_TRUE(listLines()[0].contains("Library card"));
  // The setting can still be changed from the edit view.
  EXPECT_TRUE(item()->isEnabled());
  click("cmdRemind");
  EXPECT_EQ(shownEvents(), soonestOrder);

  item()->trigger();
  EXPECT_FALSE(item()->isChecked());
  EXPECT_EQ(shownEvents(), fileOrder);
  // Neither tick nor untick raises any message.
  EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('|').toStdString();
}

TEST_F(SoonestFirst, printsTheLinesInTheOrderShown) {
  startAgain();
  item()->trigger();
  click("cmdPrint");
  ASSERT_EQ(printer.pages.size(), 1u);
  // The printed page is built from the lines as shown, so printing follows the soonest-first
  // order; the car service, due today, is the first event there.
  EXPECT_EQ(printer.pages[0].lines, printedLines(listLines(), clock.today()));
  EXPECT_TRUE(printer.pages[0].lines[6].contains("Today is Dec 30: Car service"));
}

TEST_F(SoonestFirst, isRememberedInViewIniAcrossARestart_dayvaneIniUntouched) {
  startAgain();
  item()->trigger();
  // One tick writes view.ini at once, with a CR LF line end.
  EXPECT_EQ(readFile("view.ini"), "SoonestFirst=True\r\n");

  startAgain();
  EXPECT_TRUE(item()->isChecked());
  EXPECT_EQ(shownEvents(), soonestOrder) << "the first showing is in the order chosen";

  item()->trigger();
  EXPECT_EQ(readFile("view.ini"), "SoonestFirst=False\r\n");
  startAgain();
  EXPECT_FALSE(item()->isChecked());
  EXPECT_EQ(shownEvents(), fileOrder);
  EXPECT_EQ(readFile("dayvane.ini"), kSettingsBytes) << "its three lines, byte for byte";
}

TEST_F(SoonestFirst, aViewIniThatCannotBeRead_meansTheFilesOrder_andATickNotSavedSaysWhere) {
  // A folder in view.ini's place makes both reading and writing it fail.
  std::filesystem::create_directory(path("view.ini"));  // neither read nor written as a file
  startAgain();
  EXPECT_FALSE(item()->isChecked());
  EXPECT_EQ(shownEvents(), fileOrder);
  EXPECT_TRUE(messages.shown.isEmpty());

  item()->trigger();
  EXPECT_EQ(shownEvents(), soonestOrder) << "in force for this run";
  // The reorder still takes effect, but the failed save raises exactly one message, whose detail
  // holds view.ini's full path.
  ASSERT_EQ(messages.shown, QStringList{"Settings not saved"});
  EXPECT_TRUE(messages.details.front().contains(fullName("view.ini"))) << messages.details.front().toStdString();
  EXPECT_EQ(readFile("dayvane.ini"), kSettingsBytes);
}

}  // namespace
