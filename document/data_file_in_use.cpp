#include "document/data_file_in_use.hpp"

#include "document/document.hpp"
#include "document/failure_report.hpp"
#include "services/outside.hpp"

namespace dayvane {

namespace {
// Another program (a second copy of this one, a text editor) has changed the file in use since
// it was last read or saved: the user decides whether to write over it; No is the default.
Document::OverwriteQuestion askToWriteOverChange(MessageBoxes& messages) {
  return [&messages] {
    return messages.askYesNo(QStringLiteral("The data file has been changed by another program.  Save over it?"),
                             Answer::No) == Answer::Yes;
  };
}
}  // namespace

QString fileNotSavedDetail(const Document& document, const std::string& name, const FileFailure& why) {
  return fileNotWritten(FileKind::Data, document.locationOf(name), reasonText(why));
}

void reportFileNotSaved(MessageBoxes& messages, const Document& document, const std::string& name,
                        const FileFailure& why) {
  messages.reportFailure(kFileNotSaved, fileNotSavedDetail(document, name, why));
}

void reportFileNotOpened(MessageBoxes& messages, const Document& document, const std::string& name,
                         const FileFailure& why, const QString& headline) {
  messages.reportFailure(headline, fileNotRead(FileKind::Data, document.locationOf(name), reasonText(why)));
}

FileDone saveIntoFileInUse(Document& document, MessageBoxes& messages) {
  return document.save(askToWriteOverChange(messages));
}

FileDone saveAsNamed(Document& document, MessageBoxes& messages, const std::string& name) {
  return document.saveAs(name, askToWriteOverChange(messages));
}

bool offerToSaveChanges(Document& document, MessageBoxes& messages) {
  if (!document.isModified()) return true;
  switch (messages.askYesNoCancel(QStringLiteral("Save Current File?"))) {
    case Answer::Yes: {
      const FileDone saved = saveIntoFileInUse(document, messages);
      if (saved) return true;
      reportFileNotSaved(messages, document, document.fileName(), saved.failure());
      return false;
    }
    case Answer::No:
      return true;
    default:
      return false;
  }
}

}  // namespace dayvane
