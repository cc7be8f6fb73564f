#pragma once
// The data file in use and the records in the table belong together: these are the only ways
// to save the one into the other or to switch files, so one file's records never reach another.
#include <QString>
#include <string>

namespace dayvane {

class RunningProgram;

inline const QString kFileNotSaved = QStringLiteral("File not saved");
inline const QString kFileNotOpened = QStringLiteral("File not opened");

// "File not saved" and "File not opened" (or a headline starting with it), with the file
// named underneath.
void reportFileNotSaved(RunningProgram& program, const std::string& name);
void reportFileNotOpened(RunningProgram& program, const std::string& name,
                         const QString& headline = kFileNotOpened);

// Writes the record list to the file in use; then the header says "Data File Saved" and no
// change is left unsaved. False, with nothing changed, when the write fails.
bool saveRecordsToFileInUse(RunningProgram& program);

// Asks "Save Current File?" when there are unsaved changes. False when the command must stop:
// the user cancelled, or the save failed (the user has been told).
bool offerToSaveChanges(RunningProgram& program);

// Reads the named file whole and only then makes it the file in use: its records in the table
// and no unsaved changes. False, with the table and the file in use untouched, when it cannot
// be read (missing, unreadable, or more than 1000 lines).
bool takeDataFileIntoUse(RunningProgram& program, const std::string& name);

}  // namespace dayvane
