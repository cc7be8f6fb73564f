/*
 * The File menu commands, built on Document for reading and writing and on the outside world's
 * dialogs and message boxes for the user. Save and Save As pass through the data_file_in_use
 * helpers, which ask before writing over another program's change and report failures with the
 * file named and the reason. Open, Exit and the end of the session each return whether the caller
 * may go on. Only saveAtSessionEnd asks no question, and it writes its failures to the error
 * output.
 */
#include "document/data_file_commands.hpp"

#include "document/data_file_in_use.hpp"
#include "document/document.hpp"
#include "document/failure_report.hpp"
#include "document/file_text.hpp"
#include "services/outside.hpp"

namespace dayvane {

namespace {
const QString kDataFileFilter =
    QStringLiteral("Data Files (*.dat)|*.dat|Text Files (*.txt)|*.txt|All Files (*.*)|*.*");
}  // namespace

void saveFile(Document& document, MessageBoxes& messages) {
  if (const FileDone saved = saveIntoFileInUse(document, messages); !saved)
    reportFileNotSaved(messages, document, document.fileName(), saved.failure());
}

void saveFileAs(Document& document, Outside& outside) {
  MessageBoxes& messages = outside.messages;
  const std::optional<QString> chosen = outside.fileDialogs.chooseFileToSave(
      {QStringLiteral("Save As"), kDataFileFilter, fromPathText(document.fileName())});
  // With no name handed back, the result is "File not saved". An empty name gets its own message
  // below.
  if (!chosen) {
    messages.inform(kFileNotSaved);
    return;
  }
  if (chosen->isEmpty()) {
    messages.inform(QStringLiteral("Data file not saved"));
    return;
  }
  // Only a file in use named in the settings by a bare (relative) name is recognised here; a
  // full path never is.
  const bool namedRelative = std::filesystem::path(document.fileName()).is_relative();
  // The match is on text, so the file in use named by another spelling of its path is not asked
  // about here. Any answer other than Yes stops the save.
  if (namedRelative && *chosen == fromPathText(document.location().string()) &&
      messages.askYesNo(QStringLiteral("Overwrite current data file?")) != Answer::Yes) {
    messages.inform(kFileNotSaved);
    return;
  }
  // The new name becomes the file in use only once the events are in it; a new name makes a
  // new file.
  if (const FileDone saved = saveAsNamed(document, messages, toPathText(*chosen)); !saved) {
    // The failure names the file that was chosen, not the file still in use.
    reportFileNotSaved(messages, document, toPathText(*chosen), saved.failure());
    return;
  }
  messages.inform(QStringLiteral("Data file saved.  Default data file location NOT updated"));
}

bool openChosenDataFile(Document& document, Outside& outside) {
  const std::optional<QString> chosen =
      outside.fileDialogs.chooseFileToOpen({QStringLiteral("Open"), kDataFileFilter, QString()});
  // An empty name gives false. No name at all still gives true, with nothing opened.
  if (chosen && chosen->isEmpty()) return false;
  if (chosen) {
    // A failed open leaves the previous file in use, so only a report follows.
    if (const FileDone opened = document.open(toPathText(*chosen)); !opened)
      reportFileNotOpened(outside.messages, document, toPathText(*chosen), opened.failure());
  }
  return true;
}

bool mayExit(Document& document, MessageBoxes& messages) {
  if (!document.isModified()) return true;
  const FileDone saved = saveIntoFileInUse(document, messages);
  // A successful save ends the question. On failure No is the default, so the program ends only on
  // an explicit Yes.
  return saved || messages.askYesNo(QStringLiteral("File not saved.  Exit without saving?"), Answer::No,
                                    fileNotSavedDetail(document, document.fileName(), saved.failure())) ==
                      Answer::Yes;
}

bool saveAtSessionEnd(Document& document, const ErrorOutput& errors) {
  if (!document.isModified()) return true;
  // The overwrite question always answers false, so a file another program changed makes the save
  // fail instead of being written over.
  const FileDone saved = document.save([] { return false; });
  if (saved) return true;
  writeFailure(errors, kFileNotSaved, fileNotSavedDetail(document, document.fileName(), saved.failure()));
  return false;
}

}  // namespace dayvane
