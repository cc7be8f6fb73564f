// Birthdays brought in from an address book, the records taken out to an iCalendar file, and the
// File menu's keys, through the program as the user drives it.
#include <libical/ical.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTreeWidget>

#include "exchange/address_book_reading.hpp"
#include "exchange/calendar_exchange.hpp"
#include "exchange/import_dialog.hpp"
#include "tests/editing/editing_fixture.hpp"
#include "tests/module_faults.hpp"

using namespace dayvane;
using namespace dayvane::testing;

namespace {

// DAYVANE_TEST_DATA must be a string literal, since it is joined to "/vcard/" by literal
// concatenation.
const std::string kVCards = DAYVANE_TEST_DATA "/vcard/";
// Thunderbird's export: Anna Müller's birthday and wedding day, a leap-day birthday without a
// year, and a contact without a date.
const QString kThunderbird = QString::fromStdString(kVCards + "thunderbird.vcf");
// The two Anna Müller lines are padded by hand: each name part comes to 30 characters, which is 31
// bytes in UTF-8.
const std::vector<std::string> kThunderbirdRecords = {
    // The records hold UTF-8: the name is eleven characters, twelve bytes.
    "14 Jan 1985   Anna Müller" + std::string(19, ' ') + "   010    1",
    "12 Jun 2010   Anna Müller (anniv.)" + std::string(10, ' ') + "   010    1",
    recordLine("29 Feb 2000", "Leap Day Baby", "010", '2')};

// Another home folder for as long as it lives, its downloads folder ~/Downloads.
class HomeFolder {
 public:
  // HOME is pointed at the given folder and XDG_CONFIG_HOME is cleared, so lookups based on home
  // follow the new folder.
  explicit HomeFolder(const QString& folder) {
    qputenv("HOME", QFile::encodeName(folder));
    qunsetenv("XDG_CONFIG_HOME");
  }
  // XDG_CONFIG_HOME is set back only when it had a value before; if it had none, it stays unset as
  // the constructor left it.
  ~HomeFolder() {
    qputenv("HOME", home_);
    if (!configHome_.isNull()) qputenv("XDG_CONFIG_HOME", configHome_);
  }

 private:
  // Member initializers run before the constructor body, so these hold the values from before the
  // change.
  const QByteArray home_ = qgetenv("HOME"), configHome_ = qgetenv("XDG_CONFIG_HOME");
};

class CalendarExchangeTest : public EditingFixture {
 protected:
  // Points the program at the module folder so that export can load its calendar module.
  CalendarExchangeTest() { moduleFolder = DAYVANE_MODULE_FOLDER; }

  ImportDialog* importDialog() { return programWindow<ImportDialog>("frmImport"); }

  // File > Import Birthdays… on the named file, until its reading is over (the import dialog
  // or a message), for ten seconds at most.
  void importFrom(const QString& file) {
    // Waits for at most ten seconds, then fails the test if a reading is still held.
    startImportFrom(file);
    QElapsedTimer waited;
    waited.start();
    while (program->addressBookReading() && waited.elapsed() < 10'000) QTest::qWait(5);
    ASSERT_EQ(program->addressBookReading(), nullptr) << "the reading did not end";
  }
  // Queues the file dialog's answer, then triggers the menu item. The call returns while the
  // reading may still be running.
  void startImportFrom(const QString& file) {
    fileDialogs.choices.push_back(file);
    menuItem("ImportBirthdays")->trigger();
  }
  void setWarningDays(int days) { control<QSpinBox>(importDialog(), "spnWarningDays")->setValue(days); }
  QTreeWidgetItem* importRow(int row) { return control<QTreeWidget>(importDialog(), "lstImport")->topLevelItem(row); }
};

// The Thunderbird file yields three rows: birthday, wedding day and leap-day birthday. With the
// wedding unchecked, two records are appended after Beta and the list is marked changed.
TEST_F(CalendarExchangeTest, import_addsTheCheckedAfterTheLastEventAndMarksTheListChanged) {
  startInEditView({kAlpha, kBeta});
  importFrom(kThunderbird);
  ASSERT_NE(importDialog(), nullptr);
  EXPECT_TRUE(importDialog()->isVisible());
  // The filter is given as pairs of a caption and patterns, joined by '|'.
  EXPECT_EQ(fileDialogs.opened.back().filter, "vCard Files (*.vcf)|*.vcf|All Files (*)|*");
  setWarningDays(10);
  importRow(1)->setCheckState(0, Qt::Unchecked);  // not the wedding day
  clickIn(importDialog(), "cmdImport");

  EXPECT_FALSE(importDialog()->isVisible());
  EXPECT_EQ(eventLines(program->document()),
            (std::vector<std::string>{kAlpha, kBeta, kThunderbirdRecords[0], kThunderbirdRecords[2]}));
  EXPECT_TRUE(program->document().isModified());
  EXPECT_TRUE(mainWindow().isVisible());
  EXPECT_EQ(mainWindow().header(), "2 Events Imported");
  EXPECT_EQ(listLines().mid(2, 2),
            (QStringList{QString::fromLatin1(recordLine("14 Jan 1985", "Anna M\xfcller", "010", '1').c_str()),
                         QString::fromLatin1(recordLine("29 Feb     ", "Leap Day Baby", "010", '2').c_str())}));
  EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('|').toStdString();

  // A second import of the same file finds them already there.
  importFrom(kThunderbird);
  EXPECT_EQ(importRow(0)->checkState(0), Qt::Unchecked);
  EXPECT_EQ(importRow(1)->checkState(0), Qt::Checked);
  EXPECT_EQ(importRow(2)->checkState(0), Qt::Unchecked);
}

// The file dialog opens where address books are: the folder last imported from (remembered in
// view.ini across a restart), else Downloads, else home; never the settings folder.
TEST_F(CalendarExchangeTest, import_opensInTheFolderLastImportedFrom_elseDownloads_elseHome) {
  const HomeFolder ann(fullName("ann"));
  std::filesystem::create_directories(path("ann/Downloads"));
  // The data folder path without kVCards' trailing slash, to compare with folder paths.
  const QString dataFolder = QString::fromStdString(kVCards).chopped(1);

  startInEditView({kAlpha});
  importFrom(kThunderbird);
  // Nothing has been imported yet and ann/Downloads exists, so the dialog opens there.
  EXPECT_EQ(fileDialogs.opened.back().folder, fullName("ann/Downloads"));
  clickIn(importDialog(), "cmdCancel");
  // After an import, view.ini records the folder of the chosen file in CRLF lines, while
  // dayvane.ini keeps its three settings.
  EXPECT_EQ(readFile("view.ini"), "ImportFolder=" + dataFolder.toStdString() + "\r\n");
  EXPECT_EQ(readFile("dayvane.ini"), "events.dat\r\n30\r\nFalse\r\n");

  // After a restart, with the file dialog cancelled, the remembered folder is offered.
  program.reset();
  startInEditView({kAlpha});
  fileDialogs.choices.push_back(std::nullopt);
  menuItem("ImportBirthdays")->trigger();
  EXPECT_EQ(fileDialogs.opened.back().folder, dataFolder);

  // With neither the remembered folder nor Downloads left, the dialog falls back to home.
  std::filesystem::remove(path("view.ini"));
  std::filesystem::remove(path("ann/Downloads"));
  program.reset();
  startInEditView({kAlpha});
  fileDialogs.choices.push_back(std::nullopt);
  menuItem("ImportBirthdays")->trigger();
  EXPECT_EQ(fileDialogs.opened.back().folder, fullName("ann"));
  // Across all three openings, the dialog never opened in the test's own folder.
  for (const FileDialogRequest& request : fileDialogs.opened) EXPECT_NE(request.folder, dir.path());
}

// Checks the order of choice: the last folder, then Downloads, then home. A path that is gone,
// that is a file, or that is empty is passed over.
TEST(AddressBookFolder, isTheFirstOfTheThreeThatIsAFolder) {
  QTemporaryDir dir;
  const QString last = dir.filePath("last"), downloads = dir.filePath("Downloads"), home = dir.filePath("home");
  for (const QString& folder : {last, downloads}) QDir().mkdir(folder);
  QFile file(dir.filePath("a file"));
  // Creates "a file" so that one row can name a path that exists but is not a folder.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  const std::filesystem::path lastPath = last.toStdString();
  const struct {
    const char* what;
    std::filesystem::path last;
    QString downloads;
    QString chosen;
  } rows[] = {
      {"the last one", lastPath, downloads, last},
      {"none imported yet", {}, downloads, downloads},
      {"the last one gone", dir.filePath("gone").toStdString(), downloads, downloads},
      {"the last one a file now", dir.filePath("a file").toStdString(), downloads, downloads},
      {"no Downloads either", {}, dir.filePath("gone"), home},
      {"no downloads folder known", {}, QString(), home},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(addressBookFolder(row.last, row.downloads, home), row.chosen);
  }
}

// A cancelled file dialog creates no import dialog. A cancelled import dialog adds nothing and
// leaves the list unchanged.
TEST_F(CalendarExchangeTest, cancel_andACancelledFileDialog_addNothing) {
  startInEditView({kAlpha});
  fileDialogs.choices.push_back(std::nullopt);
  menuItem("ImportBirthdays")->trigger();
  EXPECT_EQ(importDialog(), nullptr);

  importFrom(kThunderbird);
  clickIn(importDialog(), "cmdCancel");
  EXPECT_FALSE(importDialog()->isVisible());
  EXPECT_EQ(eventLines(program->document()), std::vector<std::string>{kAlpha});
  EXPECT_FALSE(program->document().isModified());
  EXPECT_TRUE(messages.shown.isEmpty());
}

// An address book of `contacts` cards, each with a birthday.
std::vector<std::string> manyContacts(int contacts) {
  // Card i gets year 1950 + i % 50, month 1 + i % 9 and day 10 + i % 10. For example, i = 12 gives
  // BDAY:1962-04-12.
  std::vector<std::string> lines;
  for (int i = 0; i < contacts; ++i) {
    lines.insert(lines.end(), {"BEGIN:VCARD", "VERSION:3.0", "FN:Contact " + std::to_string(i),
                               "BDAY:" + std::to_string(1950 + i % 50) + "-0" + std::to_string(1 + i % 9) + "-1" +
                                   std::to_string(i % 10),
                               "END:VCARD"});
  }
  return lines;
}

TEST_F(CalendarExchangeTest, aLargeAddressBook_isReadWhileItsProgressShows_andCancelImportsNothing) {
  // No delay before a reading shows its progress dialog.
  progressAfter = std::chrono::milliseconds{0};
  startInEditView({kAlpha});
  writeFile("many.vcf", manyContacts(20'000));

  // Read to the end: the import dialog lists every date.
  importFrom(fullName("many.vcf"));
  ASSERT_NE(importDialog(), nullptr);
  // Each of the 20,000 cards has a birthday, so each one makes a row.
  EXPECT_EQ(control<QTreeWidget>(importDialog(), "lstImport")->topLevelItemCount(), 20'000);
  clickIn(importDialog(), "cmdCancel");

  // Cancelled while it reads: no import dialog, no message, nothing added.
  startImportFrom(fullName("many.vcf"));
  ASSERT_NE(program->addressBookReading(), nullptr);
  QProgressDialog* progress = program->addressBookReading()->progressDialog();
  // The progress dialog is owned by the main window.
  EXPECT_EQ(progress->parentWidget(), &mainWindow());
  QPushButton* cancel = nullptr;
  for (QPushButton* button : progress->findChildren<QPushButton*>())
    if (button->text() == "Cancel") cancel = button;
  ASSERT_NE(cancel, nullptr);
  // The dialog kept from the first import. After the cancel, no new one replaces it and it stays
  // hidden.
  const ImportDialog* before = importDialog();
  cancel->click();
  QElapsedTimer waited;
  waited.start();
  while (program->addressBookReading() && waited.elapsed() < 10'000) QTest::qWait(5);
  EXPECT_EQ(program->addressBookReading(), nullptr);
  EXPECT_EQ(importDialog(), before);
  EXPECT_FALSE(importDialog()->isVisible());
  EXPECT_EQ(eventLines(program->document()), std::vector<std::string>{kAlpha});
  EXPECT_FALSE(program->document().isModified());
  EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('|').toStdString();
}

// Two failures, a file holding no vCard and a missing file, each give one message whose details
// name the path and the reason.
TEST_F(CalendarExchangeTest, anUnreadableOrInvalidFile_isNotOpenedWithItsPathAndReason) {
  startInEditView({kAlpha});
  writeFile("notes.vcf", {"Dear Ann,", "happy birthday"});
  struct Row { std::string file; QString reason; };
  for (const Row& row : {Row{"notes.vcf", "no vCard in the file"}, Row{"missing.vcf", "No such file or directory"}}) {
    messages.shown.clear();
    messages.details.clear();
    importFrom(fullName(row.file));
    EXPECT_EQ(messages.shown, QStringList{"File not opened"});
    ASSERT_EQ(messages.details.size(), 1);
    EXPECT_TRUE(messages.details[0].contains(fullName(row.file))) << messages.details[0].toStdString();
    EXPECT_TRUE(messages.details[0].contains(row.reason)) << messages.details[0].toStdString();
    EXPECT_EQ(importDialog(), nullptr);
  }
  EXPECT_EQ(eventLines(program->document()), std::vector<std::string>{kAlpha});
  EXPECT_FALSE(program->document().isModified());
}

// The list already holds 999 records and the import brings three checked ones, so one fits to
// reach 1000. Anna's birthday, in the first row, becomes event 999, and the two others are counted
// as left out.
TEST_F(CalendarExchangeTest, pastTheLimit_theImportStopsAtTheThousandthAndSaysHowManyWereLeftOut) {
  std::vector<std::string> records(999, kAlpha);
  startInEditView(records);
  importFrom(kThunderbird);
  setWarningDays(10);
  clickIn(importDialog(), "cmdImport");
  EXPECT_EQ(program->document().count(), 1000);
  EXPECT_EQ(program->document().event(999).line, kThunderbirdRecords[0]);
  EXPECT_EQ(mainWindow().header(), "1 Event Imported");
  EXPECT_EQ(messages.shown,
            QStringList{"The event list is full (1000 events).  2 checked events were left out"});
}

// Every VEVENT of an iCalendar text, as libical reads it.
int eventsReadBack(const std::string& text) {
  // Returns -1 when libical cannot parse the text, otherwise the number of VEVENT components. The
  // parsed tree is freed before returning.
  icalcomponent* calendar = icalparser_parse_string(text.c_str());
  if (!calendar) return -1;
  const int events = icalcomponent_count_components(calendar, ICAL_VEVENT_COMPONENT);
  icalcomponent_free(calendar);
  return events;
}

// Export from the reminder view: of four lines, two are exported, one disabled event and one
// damaged line are left out, and the list stays unmodified.
TEST_F(CalendarExchangeTest, export_writesACalendarReadableBackAndSaysWhatWentWhere) {
  writeSettings("events.dat", "30", "False");
  writeFile("events.dat", {kAlpha, kBeta, kGamma, "not a date    Damaged"});
  start();
  const QString target = fullName("family.ics");
  fileDialogs.choices.push_back(target);
  menuItem("ExportCalendar")->trigger();  // in the reminder view too

  ASSERT_EQ(fileDialogs.saved.size(), 1u);
  EXPECT_EQ(fileDialogs.saved[0].title, "Export Calendar");
  // The suggested name ends in events.ics.
  EXPECT_TRUE(fileDialogs.saved[0].initialName.endsWith("/events.ics")) << fileDialogs.saved[0].initialName.toStdString();
  const std::string text = readFile("family.ics");
  EXPECT_EQ(eventsReadBack(text), 2);
  EXPECT_NE(text.find("SUMMARY:Alpha"), std::string::npos);
  EXPECT_EQ(messages.shown,
            QStringList{"2 events exported to " + target + "\n\nLeft out: 1 disabled event and 1 damaged line"});
  EXPECT_FALSE(program->document().isModified());

  // Into a folder that is not there: nothing written, and why.
  messages.shown.clear();
  // A target in a folder that does not exist gives a "File not saved" message with the reason in
  // its details.
  fileDialogs.choices.push_back(fullName("gone/family.ics"));
  menuItem("ExportCalendar")->trigger();
  EXPECT_EQ(messages.shown, QStringList{"File not saved"});
  ASSERT_FALSE(messages.details.isEmpty());
  EXPECT_TRUE(messages.details.back().startsWith("The calendar file " + fullName("gone/family.ics")))
      << messages.details.back().toStdString();
}

// libical is loaded with its module at the first export: without the module (not installed, or
// damaged) the export says why before asking for a file, and the program goes on.
TEST_F(CalendarExchangeTest, export_withoutItsModule_saysWhyAsksNothingAndTheProgramGoesOn) {
  writeSettings("events.dat", "30", "False");
  writeFile("events.dat", {kAlpha, kBeta});
  std::filesystem::create_directory(path("modules"));
  // The file the program looks for in its module folder. Each row places a different fault there.
  const std::filesystem::path module = path("modules") / "libdayvane_calendar_export.so";
  for (const auto& row : dayvane::testing::kModuleFaults) {
    SCOPED_TRACE(row.what);
    dayvane::testing::placeModuleFault(row, module);
    // The program started next looks for modules in this folder.
    moduleFolder = path("modules");
    start();
    messages.shown.clear();
    messages.details.clear();
    menuItem("ExportCalendar")->trigger();

    EXPECT_EQ(messages.shown, QStringList{"Calendar not exported"});
    ASSERT_EQ(messages.details.size(), 1);
    EXPECT_TRUE(messages.details[0].startsWith("The calendar export module could not be loaded: " +
                                               QString::fromStdString(module.string())))
        << messages.details[0].toStdString();
    EXPECT_TRUE(messages.details[0].endsWith(row.reason)) << messages.details[0].toStdString();
    // The failure is reported before any save dialog is shown.
    EXPECT_TRUE(fileDialogs.saved.empty()) << "no file is asked for";
    EXPECT_FALSE(programEnd.ended()) << "the program goes on";
    EXPECT_TRUE(mainWindow().isVisible());
    EXPECT_EQ(eventLines(program->document()), (std::vector<std::string>{kAlpha, kBeta}));
  }
}

// Answering the save dialog's "replace?" for the events file once turned it into iCalendar, and
// every event was gone.
TEST_F(CalendarExchangeTest, export_ontoTheFilesInUse_isRefusedAndSaysWhy) {
  // calendar.ics is a link to events.dat, so naming it targets the data file too.
  writeSettings("events.dat", "30", "False");
  writeFile("events.dat", {kAlpha, kBeta});
  std::filesystem::create_symlink(path("events.dat"), path("calendar.ics"));
  start();
  // Kept to prove that every refused export leaves both files byte for byte.
  const std::string events = readFile("events.dat"), settings = readFile("dayvane.ini");
  const struct {
    std::string name;
    QString reason;
  } rows[] = {{"events.dat", "it is Dayvane's data file in use: choose another name"},
              {"calendar.ics", "it is Dayvane's data file in use: choose another name"},
              {"dayvane.ini", "it is Dayvane's settings file in use: choose another name"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    messages.shown.clear();
    messages.details.clear();
    fileDialogs.choices.push_back(fullName(row.name));
    menuItem("ExportCalendar")->trigger();
    EXPECT_EQ(messages.shown, QStringList{"File not saved"});
    EXPECT_EQ(messages.details,
              QStringList{"The calendar file " + fullName(row.name) + " could not be written.\n" + row.reason});
  }
  EXPECT_EQ(readFile("events.dat"), events);
  EXPECT_EQ(readFile("dayvane.ini"), settings);
  // The link itself is left as a link.
  EXPECT_TRUE(std::filesystem::is_symlink(path("calendar.ics")));
  EXPECT_EQ(eventLines(program->document()), (std::vector<std::string>{kAlpha, kBeta}));
}

// Each File menu shortcut must trigger its item in the edit view, but in the reminder view only
// where the row allows it.
TEST_F(CalendarExchangeTest, theFileMenusKeys_workOnlyWhereTheirItemsAreEnabled) {
  startInEditView({kAlpha});
  struct Row { const char* item; QKeySequence keys; bool inReminderView; };
  // Open last: the window leaves the edit view's commands for it before announcing it.
  const std::vector<Row> rows = {{"SaveDataFile", QKeySequence(Qt::CTRL | Qt::Key_S), false},
                                 {"SaveFileAs", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), false},
                                 {"PrintEvents", QKeySequence(Qt::CTRL | Qt::Key_P), true},
                                 {"Exit", QKeySequence(Qt::CTRL | Qt::Key_Q), true},
                                 {"OpenFile", QKeySequence(Qt::CTRL | Qt::Key_O), true}};
  // The shortcuts are given to the main window, so it is made the active window first.
  mainWindow().activateWindow();
  QApplication::setActiveWindow(&mainWindow());
  for (const bool edit : {false, true}) {
    // The first pass uses the reminder view and the second the edit view.
    edit ? click("cmdChange") : click("cmdRemind");
    for (const Row& row : rows) {
      QAction* item = menuItem(row.item);
      EXPECT_EQ(item->shortcut(), row.keys) << row.item;
      QSignalSpy triggered(item, &QAction::triggered);
      // The item's own command must not run: its signal is all this test watches.
      const QSignalBlocker quiet(&mainWindow());
      QTest::keySequence(&mainWindow(), row.keys);
      // Counts one trigger in the edit view, and in the reminder view only for rows marked
      // inReminderView.
      EXPECT_EQ(triggered.count(), edit || row.inReminderView ? 1 : 0)
          << row.item << (edit ? " in the edit view" : " in the reminder view");
    }
  }
}

}  // namespace
