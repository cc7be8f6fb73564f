// Temporary: the editing windows are still being built. Removed as each one lands.
#include "editing/calendar_dialog.hpp"
#include "editing/edit_commands.hpp"
#include "editing/event_dialog.hpp"

namespace dayvane {
void makeChanges(Program&) {}
void addEvent(Program&) {}
void editEvent(Program&) {}
void deleteEvent(Program&) {}
EventDialog::EventDialog(Program& program, Variant variant) : program_(program), variant_(variant) {}
void EventDialog::load() {}
CalendarDialog::CalendarDialog(Program& program) : program_(program) {}
void CalendarDialog::load() {}
}  // namespace dayvane
