// Printing the list: the printed lines, a page per copy in one job, and a real PDF through Qt.
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include "shell/printing.hpp"
#include "shell/qt_printing.hpp"
#include "tests/shell/program_fixture.hpp"

using namespace dayvane;
using namespace dayvane::testing;

namespace {

const QString kTitle = QString(20, ' ') + "Tessrik Dayvane 1.0";
const std::string kCar = recordLine("30 Dec 1990", "Car service", "000", '2');
const std::string kWedding = recordLine("05 Jan 1975", "Mum and Dad wedding", "014", '1');

struct PrintedCase {
  const char* title;
  QStringList list;
  Date today;
  QStringList printed;
};

class PrintedLines : public ::testing::TestWithParam<PrintedCase> {};

TEST_P(PrintedLines, headingThenEveryListLineSetInByFiveBlanks) {
  const PrintedCase& c = GetParam();
  EXPECT_EQ(printedLines(c.list, c.today), c.printed);
}

using std::chrono::year;
const QString kFive(5, ' ');
const QString kTodayLine = QString(25, ' ') + "Today is ";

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
                     kFive + QString(26, ' ') + "No Reminders Today", kFive, kFive}}),
    [](const ::testing::TestParamInfo<PrintedCase>& info) { return std::string(info.param.title); });

class Printing : public ProgramFixture {
 protected:
  void startWith(const std::vector<std::string>& records) {
    writeSettings("events.dat", "30", "False");
    writeFile("events.dat", records);
    start();
    ASSERT_NE(program->createdMainWindow(), nullptr);
  }
};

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
    EXPECT_EQ(printer.pages[0].lines.size(), 8);
    EXPECT_TRUE(printer.pages[0].lines[6].startsWith(kFive + "***   Today is Dec 30: Car service"));
  }
  EXPECT_TRUE(control<QTimer>("Timer1")->isActive()) << "printing leaves the countdown running";
  EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(Printing, theListIsPrintedAsShownTrailingEmptyLinesIncluded) {
  startWith({kCar, kWedding});
  mainWindow().writeListLine(0, QStringLiteral("30 Dec 1990   Car service"));
  mainWindow().writeListLine(1, QString());
  click("cmdPrint");
  ASSERT_EQ(printer.pages.size(), 1u);
  EXPECT_EQ(printer.pages[0].lines.mid(6), QStringList({kFive + "30 Dec 1990   Car service", kFive}));
  EXPECT_EQ(printer.documentsEnded, 1);
}

TEST_F(Printing, cancelledDialog_printsNothingAndSaysNothing) {
  startWith({kCar});
  printDialog.copies = std::nullopt;
  click("cmdPrint");
  EXPECT_EQ(printDialog.shown, 1);
  EXPECT_TRUE(printer.pages.empty());
  EXPECT_EQ(printer.documentsEnded, 0);
  EXPECT_TRUE(messages.shown.isEmpty());
}

QString pdftotext() { return QStandardPaths::findExecutable(QStringLiteral("pdftotext")); }

// What pdftotext reads in the file, each page ended by a form feed.
QString pdfText(const QString& pdf) {
  QProcess process;
  process.start(pdftotext(), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  if (!process.waitForFinished(30000)) return {};
  return QString::fromUtf8(process.readAllStandardOutput());
}

TEST_F(Printing, throughQtsPrinter_theHeadingAndTheListReachThePdf) {
  if (pdftotext().isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  writeSettings("events.dat", "30", "False");
  writeFile("events.dat", {kCar, kWedding});

  QPrinter qprinter(QPrinter::HighResolution);
  qprinter.setOutputFormat(QPrinter::PdfFormat);
  const QString pdf = dir.filePath(QStringLiteral("list.pdf"));
  qprinter.setOutputFileName(pdf);
  QtPrinter qtPrinter(qprinter);
  printDialog.copies = 2;
  program = std::make_unique<Program>(Outside{clock, messages, fileDialogs, printDialog, qtPrinter, programEnd,
                                              dir.path().toStdString(), firstRun});
  program->start();
  ASSERT_NE(program->createdMainWindow(), nullptr);
  click("cmdPrint");

  const QString text = pdfText(pdf);
  EXPECT_EQ(text.count(QStringLiteral("Tessrik Dayvane 1.0")), 2) << text.toStdString();
  EXPECT_EQ(text.count(QStringLiteral("Today is 30 Dec 2000")), 2);
  EXPECT_EQ(text.count(QStringLiteral("Today is Dec 30: Car service")), 2);
  EXPECT_EQ(text.count(QStringLiteral("Mum and Dad wedding")), 2);
  EXPECT_EQ(text.count(QChar('\f')), 2) << "two pages";
}

TEST(QtPrinterTest, aListLongerThanThePage_goesOnOverTheNextOne) {
  if (pdftotext().isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  QTemporaryDir dir;
  QPrinter qprinter(QPrinter::HighResolution);
  qprinter.setOutputFormat(QPrinter::PdfFormat);
  const QString pdf = dir.filePath(QStringLiteral("long.pdf"));
  qprinter.setOutputFileName(pdf);
  QtPrinter printer(qprinter);
  printer.setOrigin(8, 5);
  printer.setFont(QStringLiteral("Courier New"), 12);
  for (int i = 1; i <= 200; ++i) printer.printLine(QStringLiteral("line %1 of 200").arg(i));
  ASSERT_TRUE(printer.endDocument());

  const QString text = pdfText(pdf);
  EXPECT_GE(text.count(QChar('\f')), 3) << "200 lines of 12 points take several pages";
  EXPECT_TRUE(text.contains(QStringLiteral("line 1 of 200")));
  EXPECT_TRUE(text.contains(QStringLiteral("line 200 of 200"))) << "nothing is lost below the page";
}

}  // namespace
