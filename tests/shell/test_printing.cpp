// Printing the list: the printed lines, a page per copy in one job, the printing module loaded at
// the first print, and a real PDF through Qt in that module.
#include <dlfcn.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <cmath>
#include <string>

#include "printing/printing.hpp"
#include "printing/printing_on_demand.hpp"
#include "exchange/calendar_export_module.hpp"
#include "services/private_module.hpp"
#include "tests/shell/program_fixture.hpp"

using namespace dayvane;
using namespace dayvane::testing;

namespace {

// The heading title, set in by 20 spaces, as printedLines writes it.
const QString kTitle = QString(20, ' ') + "Tessrik Dayvane 1.0";
const std::string kCar = recordLine("30 Dec 1990", "Car service", "000", '2');
const std::string kWedding = recordLine("05 Jan 1975", "Mum and Dad wedding", "014", '1');

// One case for printedLines: a gtest name, the list rows, the day for the date line, and the
// expected output.
struct PrintedCase {
  const char* title;
  QStringList list;
  Date today;
  QStringList printed;
};

class PrintedLines : public ::testing::TestWithParam<PrintedCase> {};

// The output is a blank line, the title, a blank line, the date line set in by 25 spaces, and two
// more blanks; then every list row follows with five spaces in front. An empty list gives those
// six lines. A single "abc" row gives seven.
TEST_P(PrintedLines, headingThenEveryListLineSetInByFiveBlanks) {
  const PrintedCase& c = GetParam();
  EXPECT_EQ(printedLines(c.list, c.today), c.printed);
}

using std::chrono::year;
const QString kFive(5, ' ');
const QString kTodayLine = QString(25, ' ') + "Today is ";

// Each case's title becomes its test name, so titles may only use letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintedLines,
    ::testing::Values(
        PrintedCase{"emptyList", {}, year{2001} / 1 / 5, {"", kTitle, "", kTodayLine + "05 Jan 2001", "", ""}},
        PrintedCase{"twoDigitDay",
                    {"abc"},
                    year{2000} / 12 / 30,
                    {"", kTitle, "", kTodayLine + "30 Dec 2000", "", "", kFive + "abc"}},
        PrintedCase{"emptyLinesKept",
                    {"", "", QString(26, ' ') + "No Reminders Today", "", ""},
                    year{2024} / 2 / 29,
                    {"", kTitle, "", kTodayLine + "29 Feb 2024", "", "", kFive, kFive,
                     kFive + QString(26, ' ') + "No Reminders Today", kFive, kFive}},
        // A control character would be an instruction to the printer's driver, not a letter.
        PrintedCase{"controlCharactersShownAsReplacements",
                    {QStringLiteral("Ann") + QChar(0) + QStringLiteral("Bob") + QChar(0x1B) + QStringLiteral("[2J") +
                     QChar(0x07) + QChar(0x7F) + QChar(0x81) + QChar(0x9D) + QStringLiteral("\u20AC \u00EB\u0178")},
                    year{2000} / 12 / 30,
                    {"", kTitle, "", kTodayLine + "30 Dec 2000", "", "",
                     kFive + QStringLiteral("Ann\uFFFDBob\uFFFD[2J\uFFFD\uFFFD\uFFFD\uFFFD\u20AC \u00EB\u0178")}}),
    [](const ::testing::TestParamInfo<PrintedCase>& info) { return std::string(info.param.title); });

// Starts the program with a 30-second countdown and the recording printer and scripted print
// dialog that the fixture provides.
class Printing : public ProgramFixture {
 protected:
  void startWith(const std::vector<std::string>& records) {
    writeSettings("events.dat", "30", "False");
    writeFile("events.dat", records);
    start();
    ASSERT_NE(programWindow<MainWindow>("frmRemind"), nullptr);
  }
};

// Two copies must come out as two identical pages that end a single document, whether printing
// starts from the button or the menu. The recorder is reset before each way so that the counts do
// not add up.
TEST_F(Printing, twoCopies_printTwoEqualPagesInOneJob) {
  startWith({kCar, kWedding});
  printDialog.copies = 2;
  for (const char* way : {"button", "menu"}) {
    SCOPED_TRACE(way);
    printer.pages.clear();
    printer.documentsEnded = 0;
    std::string(way) == "menu" ? menuItem("PrintEvents")->trigger() : click("cmdPrint");

    ASSERT_EQ(printer.pages.size(), 2u);
    EXPECT_EQ(printer.documentsEnded, 1);
    const QStringList expected = printedLines(listLines(), clock.today());
    for (const RecordingPrinter::Page& page : printer.pages) {
      EXPECT_EQ(page.lines, expected);
      EXPECT_EQ(page.originLeft, 8);
      EXPECT_EQ(page.originTop, 5);
      EXPECT_EQ(page.fontFamily, "Courier New");
      EXPECT_EQ(page.fontPoints, 12);
    }
    // Eight lines: six heading lines plus the two reminders. Index 6 is the first list row, so it
    // starts with the five-space indent.
    EXPECT_EQ(printer.pages[0].lines.size(), 8);
    EXPECT_TRUE(printer.pages[0].lines[6].startsWith(kFive + "***   Today is Dec 30: Car service"));
  }
  EXPECT_TRUE(control<QTimer>("Timer1")->isActive()) << "printing leaves the countdown running";
  EXPECT_TRUE(messages.shown.isEmpty());
}

// Opening the edit view with three events and going back leaves one reminder and two blanked rows.
// The printout skips the six heading lines and must contain all three rows, blanks included.
TEST_F(Printing, theListIsPrintedAsShownTrailingEmptyLinesIncluded) {
  // Three events in the edit view, then one reminder: two blanked lines stay below it.
  startWith({kCar, recordLine("05 Jan 1975", "Mum and Dad wedding", "000", '1'),
             recordLine("15 Aug 1985", "Gamma", "000", '1')});
  click("cmdChange");
  click("cmdRemind");
  click("cmdPrint");
  ASSERT_EQ(printer.pages.size(), 1u);
  const QStringList printed = printer.pages[0].lines.mid(6);
  ASSERT_EQ(printed.size(), 3);
  EXPECT_TRUE(printed[0].startsWith(kFive + "***   Today is Dec 30: Car service"));
  EXPECT_EQ(printed.mid(1), QStringList({kFive, kFive}));
  EXPECT_EQ(printer.documentsEnded, 1);
}

TEST_F(Printing, cancelledDialog_printsNothingAndSaysNothing) {
  startWith({kCar});
  // No number of copies means the dialog was cancelled. It is shown once, but nothing is printed
  // and no document is ended.
  printDialog.copies = std::nullopt;
  click("cmdPrint");
  EXPECT_EQ(printDialog.shown, 1);
  EXPECT_TRUE(printer.pages.empty());
  EXPECT_EQ(printer.documentsEnded, 0);
  EXPECT_TRUE(messages.shown.isEmpty());
}

// Empty when pdftotext is not on the PATH; the PDF tests skip in that case.
QString pdftotext() { return QStandardPaths::findExecutable(QStringLiteral("pdftotext")); }

// What pdftotext reads in the file, each page ended by a form feed.
QString pdfText(const QString& pdf) {
  // -layout keeps the columns, and "-" sends the text to standard output. If the tool runs for
  // more than 30 seconds, an empty string is returned, so every count in the caller fails.
  QProcess process;
  process.start(pdftotext(), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  if (!process.waitForFinished(30000)) return {};
  return QString::fromUtf8(process.readAllStandardOutput());
}

// The printing module built beside the program; nothing, after a test failure saying why, when it
// does not load.
const PrintingModule* builtModule() {
  // loadModule returns either the module or the loader's reason as text. The reason is reported as
  // a test failure, and the caller gets nullptr.
  const std::variant<const PrintingModule*, std::string> loaded = loadModule<PrintingModule>(DAYVANE_PRINTING_MODULE_FILE);
  if (const auto* why = std::get_if<std::string>(&loaded)) {
    ADD_FAILURE() << "the printing module does not load: " << *why;
    return nullptr;
  }
  return std::get<const PrintingModule*>(loaded);
}

// Runs the program with the module's real PDF printer in place of the recording one, while the
// scripted dialog still asks for two copies. Every expected text therefore appears twice, and the
// PDF has two form feeds.
TEST_F(Printing, throughQtsPrinterInTheModule_theHeadingAndTheListReachThePdf) {
  if (pdftotext().isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  writeSettings("events.dat", "30", "False");
  writeFile("events.dat", {kCar, kWedding});

  const PrintingModule* module = builtModule();
  ASSERT_NE(module, nullptr);
  const QString pdf = dir.filePath(QStringLiteral("list.pdf"));
  const std::unique_ptr<Printer> pdfPrinter = module->pdfPrinter(pdf);
  printDialog.copies = 2;
  program = std::make_unique<Program>(Outside{clock, messages, fileDialogs, printDialog, *pdfPrinter, programEnd,
                                              systemd, workingFolders.emplace_back(dir.path().toStdString()),
                                              firstRun, pause});
  program->start();
  ASSERT_NE(programWindow<MainWindow>("frmRemind"), nullptr);
  click("cmdPrint");

  const QString text = pdfText(pdf);
  EXPECT_EQ(text.count(QStringLiteral("Tessrik Dayvane 1.0")), 2) << text.toStdString();
  EXPECT_EQ(text.count(QStringLiteral("Today is 30 Dec 2000")), 2);
  EXPECT_EQ(text.count(QStringLiteral("Today is Dec 30: Car service")), 2);
  EXPECT_EQ(text.count(QStringLiteral("Mum and Dad wedding")), 2);
  EXPECT_EQ(text.count(QChar('\f')), 2) << "two pages";
}

// Two hundred 12-point lines must spill over onto further pages, which shows up as at least three
// form feeds. Both the first line and the last line must reach the PDF.
TEST(QtPrinterTest, aListLongerThanThePage_goesOnOverTheNextOne) {
  if (pdftotext().isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  const PrintingModule* module = builtModule();
  ASSERT_NE(module, nullptr);
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("long.pdf"));
  const std::unique_ptr<Printer> printer = module->pdfPrinter(pdf);
  printer->setOrigin(8, 5);
  printer->setFont(QStringLiteral("Courier New"), 12);
  for (int i = 1; i <= 200; ++i) printer->printLine(QStringLiteral("line %1 of 200").arg(i));
  ASSERT_TRUE(printer->endDocument());

  const QString text = pdfText(pdf);
  EXPECT_GE(text.count(QChar('\f')), 3) << "200 lines of 12 points take several pages";
  EXPECT_TRUE(text.contains(QStringLiteral("line 1 of 200")));
  EXPECT_TRUE(text.contains(QStringLiteral("line 200 of 200"))) << "nothing is lost below the page";
}

// A module that gives the scripted dialog and the recording printer, and counts its loads.
class ScriptedModule : public PrintingModule {
 public:
  ScriptedModule(ScriptedPrintDialog& dialog, RecordingPrinter& printer) : dialog_(dialog), printer_(printer) {}
  std::unique_ptr<SystemPrinting> systemPrinting() const override { return std::make_unique<Scripted>(*this); }
  std::unique_ptr<Printer> pdfPrinter(const QString&) const override { return nullptr; }

 private:
  // Holds a reference to its module, so the module must outlive every Scripted object it hands
  // out.
  struct Scripted : SystemPrinting {
    explicit Scripted(const ScriptedModule& module) : module(module) {}
    PrintDialog& printDialog() override { return module.dialog_; }
    Printer& printer() override { return module.printer_; }
    const ScriptedModule& module;
  };
  ScriptedPrintDialog& dialog_;
  RecordingPrinter& printer_;
};

// The loader lambda counts every call and returns loadFailure whenever it is not empty. Otherwise
// it returns the scripted module. Each reported error is appended as a line of its own.
class PrintingOnDemandTest : public Printing {
 protected:
  ScriptedModule module{printDialog, printer};
  int loads = 0;
  std::string loadFailure;  // empty: the module loads
  std::string errors;
  // Declared after module, loads and loadFailure, so everything the loader uses is already built.
  PrintingOnDemand onDemand{[this]() -> std::variant<const PrintingModule*, std::string> {
                              ++loads;
                              if (!loadFailure.empty()) return loadFailure;
                              return &module;
                            },
                            [this](std::string_view text) { (errors += text) += '\n'; }};

  void startOnDemand() {
    writeSettings("events.dat", "30", "False");
    writeFile("events.dat", {kCar, kWedding});
    // The program receives onDemand's dialog and printer instead of the fixture's, so any use of
    // them goes through the loader.
    program = std::make_unique<Program>(Outside{clock, messages, fileDialogs, onDemand.printDialog(),
                                                onDemand.printer(), programEnd, systemd,
                                                workingFolders.emplace_back(dir.path().toStdString()), firstRun, pause});
    program->start();
    ASSERT_NE(programWindow<MainWindow>("frmRemind"), nullptr);
  }
};

// The start alone must not load the module. The first print loads it once and prints two pages. A
// second print from the menu reuses it, so the load count stays at 1 while documentsEnded rises to
// 2.
TEST_F(PrintingOnDemandTest, theModuleIsLoadedAtTheFirstPrintAndOnlyThen) {
  startOnDemand();
  EXPECT_EQ(loads, 0) << "a start loads no printing";
  printDialog.copies = 2;
  click("cmdPrint");
  EXPECT_EQ(loads, 1);
  ASSERT_EQ(printer.pages.size(), 2u);
  EXPECT_EQ(printer.pages[1].lines, printedLines(listLines(), clock.today()));
  EXPECT_EQ(printer.documentsEnded, 1);

  menuItem("PrintEvents")->trigger();
  EXPECT_EQ(loads, 1) << "loaded once for the whole run";
  EXPECT_EQ(printer.documentsEnded, 2);
  EXPECT_TRUE(errors.empty());
}

// When loading fails, the dialog is never shown and nothing is printed. The reason is reported as
// exactly one line, and the countdown keeps running. A failed load is not remembered: the next
// print calls the loader again, so the count reaches 2.
TEST_F(PrintingOnDemandTest, aModuleThatCannotBeLoaded_endsThePrintUnprintedAndSaysWhyInOneLine) {
  startOnDemand();
  loadFailure = "libQt6PrintSupport.so.6: cannot open shared object file: No such file or directory";
  click("cmdPrint");
  EXPECT_EQ(printDialog.shown, 0);
  EXPECT_TRUE(printer.pages.empty());
  EXPECT_EQ(printer.documentsEnded, 0);
  EXPECT_EQ(errors, "Nothing printed: the printing module could not be loaded: " + loadFailure + "\n");
  EXPECT_TRUE(messages.shown.isEmpty()) << "as any failed print, without a message box";
  EXPECT_TRUE(control<QTimer>("Timer1")->isActive()) << "the program goes on";

  loadFailure.clear();  // installed meanwhile: the next print tries again
  click("cmdPrint");
  EXPECT_EQ(loads, 2);
  EXPECT_EQ(printer.pages.size(), 1u);
}

// The reason names the path and carries the loader's own message for a missing file.
TEST(LoadModule, aMissingModule_isNamedWithTheLoadersReason) {
  const auto loaded = loadModule<PrintingModule>("/nonexistent/libdayvane_printing.so");
  ASSERT_TRUE(std::holds_alternative<std::string>(loaded));
  const std::string& why = std::get<std::string>(loaded);
  EXPECT_NE(why.find("/nonexistent/libdayvane_printing.so"), std::string::npos) << why;
  EXPECT_NE(why.find("No such file"), std::string::npos) << why;
}

// Loading the same file twice returns the same module pointer.
TEST(LoadModule, loadedTwice_givesTheSameModule) {
  const auto first = loadModule<PrintingModule>(DAYVANE_PRINTING_MODULE_FILE);
  const auto second = loadModule<PrintingModule>(DAYVANE_PRINTING_MODULE_FILE);
  ASSERT_TRUE(std::holds_alternative<const PrintingModule*>(first)) << std::get<std::string>(first);
  ASSERT_TRUE(std::holds_alternative<const PrintingModule*>(second)) << std::get<std::string>(second);
  EXPECT_EQ(std::get<const PrintingModule*>(first), std::get<const PrintingModule*>(second));
}

// A text file and an empty file, written under the module's file name in turn, are both refused.
// The reason names the path.
TEST(LoadModule, aFileThatIsNoModule_isRefusedWithTheLoadersReason) {
  QTemporaryDir dir;
  for (const char* content : {"not a shared object at all, just some text to fill more than a header", ""}) {
    const std::filesystem::path file = dir.filePath(QStringLiteral("libdayvane_printing.so")).toStdString();
    std::ofstream(file, std::ios::trunc) << content;
    const auto loaded = loadModule<PrintingModule>(file);
    ASSERT_TRUE(std::holds_alternative<std::string>(loaded)) << content;
    EXPECT_NE(std::get<std::string>(loaded).find(file.string()), std::string::npos) << std::get<std::string>(loaded);
  }
}

// The file a loaded function lies in.
std::string fileOf(const void* function) {
  Dl_info info{};
  return dladdr(function, &info) != 0 && info.dli_fname ? info.dli_fname : "";
}

TEST(LoadModule, aSharedObjectThatAnnouncesNoModuleOrAnother_isRefused) {
  // libm is a shared object of the system, but no module of Dayvane's; the real one loaded first
  // must not be taken for it, nor one module for another.
  ASSERT_TRUE(std::holds_alternative<const PrintingModule*>(loadModule<PrintingModule>(DAYVANE_PRINTING_MODULE_FILE)));
  // static_cast picks the double overload of cos, so the address is that of the C library
  // function. Its file is the system's maths library, which must be given as an absolute path.
  const std::string libm = fileOf(reinterpret_cast<const void*>(static_cast<double (*)(double)>(&::cos)));
  ASSERT_TRUE(std::filesystem::path(libm).is_absolute()) << libm;
  const struct {
    std::variant<const PrintingModule*, std::string> loaded;
    std::string why;
  } rows[] = {{loadModule<PrintingModule>(libm), libm + " is not Dayvane's printing module"},
              {loadModule<PrintingModule>(DAYVANE_CALENDAR_EXPORT_MODULE_FILE),
               DAYVANE_CALENDAR_EXPORT_MODULE_FILE " is not Dayvane's printing module"}};
  for (const auto& row : rows) {
    ASSERT_TRUE(std::holds_alternative<std::string>(row.loaded)) << row.why;
    EXPECT_EQ(std::get<std::string>(row.loaded), row.why);
  }
  // The check also works the other way round: the printing module is refused as a calendar export
  // module, while the calendar module loads as its own kind.
  const auto calendar = loadModule<CalendarExportModule>(DAYVANE_PRINTING_MODULE_FILE);
  ASSERT_TRUE(std::holds_alternative<std::string>(calendar));
  EXPECT_EQ(std::get<std::string>(calendar), DAYVANE_PRINTING_MODULE_FILE " is not Dayvane's calendar export module");
  EXPECT_TRUE(std::holds_alternative<const CalendarExportModule*>(
      loadModule<CalendarExportModule>(DAYVANE_CALENDAR_EXPORT_MODULE_FILE)));
}

// A bare name would be looked for in the folders LD_LIBRARY_PATH names: only a full path is loaded.
TEST(LoadModule, aNameWithoutItsFolder_isNotLookedFor) {
  // A bare file name is refused before any search, with a reason saying it is not a full path.
  const auto loaded = loadModule<PrintingModule>("libdayvane_printing.so");
  ASSERT_TRUE(std::holds_alternative<std::string>(loaded));
  EXPECT_EQ(std::get<std::string>(loaded), "libdayvane_printing.so is not a full path");
}

}  // namespace
