#pragma once
// The data file in use and the records in the table belong together: these are the only ways
// to save the one into the other or to switch files, so one file's records never reach another.
#include <QString>
#include <string>

#include "core/file_result.hpp"

namespace dayvane {

class RunningProgram;

inline const QString kFileNotSaved = QStringLiteral("File not saved");
inline const QString kFileNotOpened = QStringLiteral("File not opened");

// "File not saved" and "File not opened" (or a headline starting with it), with the file
// named underneath and the reason.
void reportFileNotSaved(RunningProgram& program, const std::string& name, const FileFailure& why);
void reportFileNotOpened(RunningProgram& program, const std::string& name, const FileFailure& why,
                         const QString& headline = kFileNotOpened);
// The detail of "File not saved" on its own, for a question that reports the failure itself.
QString fileNotSavedDetail(const RunningProgram& program, const std::string& name, const FileFailure& why);

// Writes the record list to the file in use, keeping what follows its first empty line; then
// the header says "Data File Saved" and no change is left unsaved. When another program has
// changed the file since it was last read or saved, the user is asked first; a No is a
// failure ("changed by another program"). On failure nothing is changed and the reason says why.
FileDone saveRecordsToFileInUse(RunningProgram& program);

// Save As: writes the record list into the named file, which must already exist, and only
// then makes it the file in use. The file in use itself, chosen again, is saved into as above.
// On failure the file in use stays as it was.
FileDone saveRecordsAs(RunningProgram& program, const std::string& name);

// Asks "Save Current File?" when there are unsaved changes. False when the command must stop:
// the user cancelled, or the save failed (the user has been told).
bool offerToSaveChanges(RunningProgram& program);

// Reads the named file whole and only then makes it the file in use: its records in the table
// and no unsaved changes. On failure (missing, unreadable, more than 1000 lines, ...) the table
// and the file in use stay untouched and the reason says why.
FileDone takeDataFileIntoUse(RunningProgram& program, const std::string& name);

}  // namespace dayvane
