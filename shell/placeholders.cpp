// Temporary: commands whose windows are still being built. Removed as each one lands.
#include "editing/calendar_dialog.hpp"
#include "editing/edit_commands.hpp"
#include "editing/event_dialog.hpp"
#include "preferences/settings_commands.hpp"
#include "preferences/timer_dialog.hpp"
#include "shell/data_file_commands.hpp"
#include "shell/printing.hpp"
#include "shell/program.hpp"

namespace dayvane {
void makeChanges(Program&) {}
void addEvent(Program&) {}
void editEvent(Program&) {}
void deleteEvent(Program&) {}
EventDialog::EventDialog(Program& program, Variant variant) : program_(program), variant_(variant) {}
void EventDialog::load() {}
CalendarDialog::CalendarDialog(Program& program) : program_(program) {}
void CalendarDialog::load() {}
void timerLength(Program&) {}
void chooseDefaultDataFile(Program&) {}
void toggleFlashScreen(Program&) {}
TimerDialog::TimerDialog(Program& program) : program_(program) {}
void TimerDialog::load() {}
void SaveFile(Program&) {}
void saveFileAs(Program&) {}
void openDataFile(Program&) {}
void exitProgram(Program& program) { program.end(0); }
void PrintInfo(Program&) {}
}  // namespace dayvane
#include "shell/qt_printing.hpp"
namespace dayvane {
std::optional<int> QtPrintDialog::askCopies() { return std::nullopt; }
QtPrinter::QtPrinter(QPrinter& printer) : printer_(printer) {}
QtPrinter::~QtPrinter() = default;
void QtPrinter::setOrigin(int, int) {}
void QtPrinter::setFont(const QString&, int) {}
void QtPrinter::printLine(const QString&) {}
void QtPrinter::newPage() {}
bool QtPrinter::endDocument() { return false; }
}  // namespace dayvane
