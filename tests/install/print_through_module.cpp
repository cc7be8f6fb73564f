// Prints one line into a PDF through the printing module in FOLDER, loaded as the windows program
// in that folder loads it: the installed or packaged program can print.
// Usage: print_through_module FOLDER OUT.pdf (on the offscreen platform)
#include <QApplication>
#include <iostream>

#include "printing/printing_on_demand.hpp"
#include "services/private_module.hpp"

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::cerr << "usage: print_through_module FOLDER OUT.pdf\n";
    return 2;
  }
  QApplication app(argc, argv);  // Qt's printer draws text, which needs the fonts of an application
  const auto loaded = dayvane::loadModule<dayvane::PrintingModule>(std::filesystem::path(argv[1]) / DAYVANE_PRINTING_MODULE_NAME);
  if (const auto* why = std::get_if<std::string>(&loaded)) {
    std::cerr << "the printing module could not be loaded: " << *why << '\n';
    return 1;
  }
  const std::unique_ptr<dayvane::Printer> printer =
      std::get<const dayvane::PrintingModule*>(loaded)->pdfPrinter(QString::fromLocal8Bit(argv[2]));
  printer->setOrigin(8, 5);
  printer->setFont(QStringLiteral("Courier New"), 12);
  printer->printLine(QStringLiteral("Dayvane prints"));
  return printer->endDocument() ? 0 : 1;
}
