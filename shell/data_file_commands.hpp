#pragma once
// The file commands of the main window. The data file in use is DataFilePath; ChangeMarker
// tells whether there are unsaved changes.
namespace dayvane {

class RunningProgram;

void SaveFile(RunningProgram& program);      // "Sa&ve File" and "&Save"
void saveFileAs(RunningProgram& program);    // "Save &As"
void openDataFile(RunningProgram& program);  // "&Open"
void exitProgram(RunningProgram& program);   // "E&xit" and the main window's close box
// The countdown at zero: unsaved changes are saved as Exit saves them, then the program ends.
// A save that fails (or is refused over another program's change) keeps the program open with
// the countdown stopped, and says why.
void endByCountdown(RunningProgram& program);

}  // namespace dayvane
