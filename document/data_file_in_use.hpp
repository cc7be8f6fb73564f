#pragma once
// Saving the document into its file as the user expects it: another program's change is asked
// about first, and every failure is reported with the file named and the reason.
#include <QString>
#include <string>

#include "storage/file_result.hpp"

namespace dayvane {

class Document;
class MessageBoxes;

inline const QString kFileNotSaved = QStringLiteral("File not saved");
inline const QString kFileNotOpened = QStringLiteral("File not opened");

// "File not saved" and "File not opened" (or a headline starting with it), with the file
// named underneath and the reason.
void reportFileNotSaved(MessageBoxes& messages, const Document& document, const std::string& name,
                        const FileFailure& why);
void reportFileNotOpened(MessageBoxes& messages, const Document& document, const std::string& name,
                         const FileFailure& why, const QString& headline = kFileNotOpened);
// The detail of "File not saved" on its own, for a question that reports the failure itself.
QString fileNotSavedDetail(const Document& document, const std::string& name, const FileFailure& why);

// Saves into the file in use. When another program has changed it since it was last read or
// saved, the user is asked first (No the default); a No is a failure ("changed by another
// program"). On failure nothing is changed and the reason says why.
FileDone saveIntoFileInUse(Document& document, MessageBoxes& messages);

// Save As into the named file, created when there is none; the file in use chosen again is saved
// into as above. On failure the file in use stays as it was.
FileDone saveAsNamed(Document& document, MessageBoxes& messages, const std::string& name);

// Asks "Save Current File?" when there are unsaved changes. False when the command must stop:
// the user cancelled, or the save failed (the user has been told).
bool offerToSaveChanges(Document& document, MessageBoxes& messages);

}  // namespace dayvane
