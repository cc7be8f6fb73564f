// Dayvane: started in a directory holding "dayvane.ini", it shows the day's reminders.
#include <QApplication>
#include <QDir>
#include <iostream>
#include <memory>

#include "app/application_identity.hpp"
#include "app/command_line.hpp"
#include "app/installed_examples.hpp"
#include "app/printing_module_files.hpp"
#include "app/program.hpp"
#include "shell/file_text.hpp"
#include "shell/qt_outside.hpp"
#include "shell/printing_on_demand.hpp"

int main(int argc, char* argv[]) {
  const std::filesystem::path examples = dayvane::installedExamplesDirectory(dayvane::runningProgramDirectory());
  // Before QApplication: --help and --version need no display.
  switch (const dayvane::CommandLine command = dayvane::readCommandLine({argv + 1, argv + argc}); command.action) {
    case dayvane::CommandLineAction::Help:
      std::cout << dayvane::usageText(examples);
      return 0;
    case dayvane::CommandLineAction::Version:
      std::cout << dayvane::versionText();
      return 0;
    case dayvane::CommandLineAction::Refuse:
      std::cerr << command.error << '\n';
      return 2;
    case dayvane::CommandLineAction::Start:
      break;
  }

  QApplication app(argc, argv);
  dayvane::setApplicationIdentity();

  dayvane::SystemClock clock;
  dayvane::QtMessageBoxes messages(std::cerr);
  dayvane::QtFileDialogs fileDialogs;
  // Printing is rare: its module, and QtPrintSupport with it, is loaded when the user first prints.
  dayvane::PrintingOnDemand printing(
      [files = dayvane::printingModuleFiles(dayvane::runningProgramDirectory())] {
        return dayvane::loadFirstPrintingModule(files);
      },
      std::cerr);
  dayvane::QtProgramEnd programEnd;

  dayvane::Program program(dayvane::Outside{clock, messages, fileDialogs, printing.printDialog(), printing.printer(),
                                            programEnd, dayvane::toPathText(QDir::currentPath()), examples});
  program.start();
  // A start that failed has already said why; there is no event loop to leave.
  if (programEnd.ended()) return programEnd.exitCode();
  return app.exec();
}
