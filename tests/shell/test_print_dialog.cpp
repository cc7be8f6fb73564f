// Printing to a file: the print dialog proposes a PDF named after the data file in the user's
// documents folder, else the home folder; never "print.pdf" in the hidden settings folder.
#include <QDir>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "document/document_file_proposal.hpp"
#include "printing/qt_printing.hpp"

using namespace dayvane;

namespace {

// The proposal is the data file's base name with its last suffix replaced by ".pdf", placed in the
// documents folder, or in the home folder when that argument is empty. The rows show that inner
// dots stay, that a path in backslash form is cut to its file name, that a name without a suffix
// gains ".pdf", and that an empty name gets a fixed default name.
TEST(ProposedPdfFile, isTheDataFilesNameWithPdfInTheDocumentsFolderElseTheHomeFolder) {
  const struct {
    QString documentName;
    QString documentsFolder;
    QString expected;
  } rows[] = {
      {"events.dat", "/home/ann/Documents", "/home/ann/Documents/events.pdf"},
      {"events.dat", "", "/home/ann/events.pdf"},
      {"/media/usb/family.2024.dat", "/home/ann/Documents", "/home/ann/Documents/family.2024.pdf"},
      {"D:\\Other\\work.dat", "/home/ann/Documents", "/home/ann/Documents/work.pdf"},
      {"birthdays", "/home/ann/Dokumente", "/home/ann/Dokumente/birthdays.pdf"},
      {"", "/home/ann/Documents", "/home/ann/Documents/dayvane.pdf"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.documentName.toStdString());
    EXPECT_EQ(proposedPdfFile(row.documentName, row.documentsFolder, "/home/ann").toStdString(),
              row.expected.toStdString());
  }
}

// The home folder and the XDG configuration of a test, put back when it ends.
class UserFolders {
 public:
  // Points HOME and XDG_CONFIG_HOME at the temporary folder, so the lookup of the documents folder
  // sees only what the test creates there. The destructor writes the earlier values back.
  explicit UserFolders(const QString& home)
      : oldHome_(qgetenv("HOME")), oldConfig_(qgetenv("XDG_CONFIG_HOME")) {
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home + "/.config").toLocal8Bit());
  }
  ~UserFolders() {
    qputenv("HOME", oldHome_);
    qputenv("XDG_CONFIG_HOME", oldConfig_);
  }

 private:
  QByteArray oldHome_, oldConfig_;
};

// Reads the file name shown in QPrintDialog's internal line edit, found by its object name
// "filename". If there is no such field, it returns a marker text, so the comparison fails and
// shows why.
QString dialogsFileName(QPrinter& printer) {
  QPrintDialog dialog(&printer);
  const QLineEdit* field = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
  return field ? field->text() : QStringLiteral("(no file name field)");
}

// The rows share one home folder and build on each other. The second row creates Documents. The
// third row then writes user-dirs.dirs naming another folder, which must take priority even though
// Documents already exists.
TEST(PrintDialog, proposesThePdfInTheDocumentsFolderTheUserHasElseTheHomeFolder) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  const UserFolders folders(home.path());
  QDir(home.path()).mkpath(".config");
  const struct {
    const char* name;
    QString userDirs;  // .config/user-dirs.dirs; empty: none
    QString makeFolder;
    QString expected;
  } rows[] = {
      {"no documents folder", "", "", home.filePath("events.pdf")},
      {"the usual one", "", "Documents", home.filePath("Documents/events.pdf")},
      {"the one user-dirs.dirs names", "XDG_DOCUMENTS_DIR=\"$HOME/Papiere\"\n", "Papiere",
       home.filePath("Papiere/events.pdf")},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    if (!row.userDirs.isEmpty()) {
      QFile userDirs(home.filePath(".config/user-dirs.dirs"));
      ASSERT_TRUE(userDirs.open(QIODevice::WriteOnly));
      userDirs.write(row.userDirs.toUtf8());
    }
    if (!row.makeFolder.isEmpty()) QDir(home.path()).mkpath(row.makeFolder);

    QPrinter printer(QPrinter::HighResolution);
    // The output format is recorded before preparePrinterForDialog, to show that preparing only
    // sets the file and the job name and does not switch to PDF output.
    const QPrinter::OutputFormat format = printer.outputFormat();
    preparePrinterForDialog(printer, "events.dat");
    EXPECT_EQ(printer.outputFileName().toStdString(), row.expected.toStdString());
    EXPECT_EQ(dialogsFileName(printer).toStdString(), row.expected.toStdString());
    EXPECT_EQ(printer.outputFormat(), format) << "the printer chosen stays chosen";
    EXPECT_EQ(printer.docName(), "events.dat") << "the job is named after the data file";
  }
}

}  // namespace
