#pragma once
// The main window's editing commands. In the edit view list line n shows slot n of the records.
namespace dayvane {

class EditingProgram;

void makeChanges(EditingProgram& program);  // "&Make Changes": every record in its columns
void addEvent(EditingProgram& program);     // "&Add": opens the add dialog
void editEvent(EditingProgram& program);    // "&Edit": opens the change dialog on the selected record
void deleteEvent(EditingProgram& program);  // "&Delete": removes the selected record after asking

}  // namespace dayvane
