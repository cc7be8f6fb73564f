// Dayvane: started in a directory holding "dayvane.ini", it shows the day's reminders.
#include <QApplication>
#include <QDir>
#include <QPrinter>
#include <iostream>
#include <memory>

#include "app/application_identity.hpp"
#include "app/installed_examples.hpp"
#include "shell/file_text.hpp"
#include "app/program.hpp"
#include "shell/qt_outside.hpp"
#include "shell/qt_printing.hpp"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  dayvane::setApplicationIdentity();

  dayvane::SystemClock clock;
  dayvane::QtMessageBoxes messages(std::cerr);
  dayvane::QtFileDialogs fileDialogs;
  std::unique_ptr<QPrinter> systemPrinter;
  const dayvane::PrinterSource printerOnFirstUse = [&systemPrinter]() -> QPrinter& {
    if (!systemPrinter) systemPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *systemPrinter;
  };
  dayvane::QtPrintDialog printDialog(printerOnFirstUse);
  dayvane::QtPrinter printer(printerOnFirstUse);
  dayvane::QtProgramEnd programEnd;

  dayvane::Program program(dayvane::Outside{clock, messages, fileDialogs, printDialog, printer,
                                            programEnd, dayvane::toPathText(QDir::currentPath()),
                                            dayvane::installedExamplesDirectory(dayvane::toPathText(
                                                QCoreApplication::applicationDirPath()))});
  program.start();
  // A start that failed has already said why; there is no event loop to leave.
  if (programEnd.ended()) return programEnd.exitCode();
  return app.exec();
}
