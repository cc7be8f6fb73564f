// Temporary: the file commands and printing are still being built. Removed as each one lands.
#include "shell/data_file_commands.hpp"
#include "shell/printing.hpp"
#include "shell/program.hpp"
#include "shell/qt_printing.hpp"

namespace dayvane {
void SaveFile(Program&) {}
void saveFileAs(Program&) {}
void openDataFile(Program&) {}
void exitProgram(Program& program) { program.end(0); }
void PrintInfo(Program&) {}
std::optional<int> QtPrintDialog::askCopies() { return std::nullopt; }
QtPrinter::QtPrinter(QPrinter& printer) : printer_(printer) {}
QtPrinter::~QtPrinter() = default;
void QtPrinter::setOrigin(int, int) {}
void QtPrinter::setFont(const QString&, int) {}
void QtPrinter::printLine(const QString&) {}
void QtPrinter::newPage() {}
bool QtPrinter::endDocument() { return false; }
}  // namespace dayvane
