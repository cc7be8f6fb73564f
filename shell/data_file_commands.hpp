#pragma once
// The file commands of the main window. The data file in use is DataFilePath; ChangeMarker
// tells whether there are unsaved changes.
namespace dayvane {

class Program;

void SaveFile(Program& program);      // "Sa&ve File" and "&Save"
void saveFileAs(Program& program);    // "Save &As"
void openDataFile(Program& program);  // "&Open"
void exitProgram(Program& program);   // "E&xit" and the main window's close box

}  // namespace dayvane
