#pragma once
// The File menu's work on the document, through the outside world's dialogs and messages.
// What the main window shows around it is the program's to decide (app/).
#include "core/error_output.hpp"

namespace dayvane {

class Document;
class MessageBoxes;
struct Outside;

// "Sa&ve File" and "&Save": a failure is reported.
void saveFile(Document& document, MessageBoxes& messages);
// "Save &As": asks for the name and says how it went.
void saveFileAs(Document& document, Outside& outside);
// "&Open" after any unsaved changes are dealt with: asks for the file and takes it into use,
// or says why not. False when the dialog handed back an empty name: nothing more happens.
bool openChosenDataFile(Document& document, Outside& outside);
// "E&xit": unsaved changes are saved without a question; only a save that fails asks, and
// says why. True when the program may end.
bool mayExit(Document& document, MessageBoxes& messages);
// The end of the session: unsaved changes are saved as Exit saves them, without a question, as
// no one may be there to answer: a file another program has changed is not written over. False
// when the save failed: "File not saved", the file and the reason go to `errors`, and the file
// stays as it was.
bool saveAtSessionEnd(Document& document, const ErrorOutput& errors);

}  // namespace dayvane
