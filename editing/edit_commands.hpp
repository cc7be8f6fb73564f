#pragma once
// The main window's editing commands. In the edit view list line n shows slot n of the records.
namespace dayvane {

class Program;

void makeChanges(Program& program);  // "&Make Changes": every record in its columns
void addEvent(Program& program);     // "&Add": opens the add dialog
void editEvent(Program& program);    // "&Edit": opens the change dialog on the selected record
void deleteEvent(Program& program);  // "&Delete": removes the selected record after asking

}  // namespace dayvane
