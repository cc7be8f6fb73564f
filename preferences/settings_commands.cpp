#include "preferences/settings_commands.hpp"

#include "core/settings.hpp"
#include "shell/data_file_in_use.hpp"
#include "shell/document.hpp"
#include "shell/failure_report.hpp"
#include "shell/file_text.hpp"
#include "shell/outside.hpp"

namespace dayvane {

namespace {
// A failed write (the settings file removed meanwhile) leaves the new value in force for this
// run; the user must know it will not be there at the next start, and why.
void tellIfNotWritten(MessageBoxes& messages, const Settings& settings, const FileDone& written) {
  if (!written)
    messages.reportFailure(QStringLiteral("Settings not saved"),
                           fileNotWritten(FileKind::Settings, settings.file(), reasonText(written.failure())));
}
}  // namespace

void applyTimerLength(Settings& settings, MessageBoxes& messages, std::int16_t length) {
  tellIfNotWritten(messages, settings, settings.setTimerLength(length));
}

void applyFlashScreen(Settings& settings, MessageBoxes& messages, bool shown) {
  tellIfNotWritten(messages, settings, settings.setFlashScreen(shown));
}

bool chooseDefaultDataFile(Document& document, Settings& settings, Outside& outside) {
  const std::optional<QString> chosen = outside.fileDialogs.chooseFileToOpen(
      {QStringLiteral("Open"), QStringLiteral("dat Files (*.dat)|*.dat"), fromPathText(document.fileName())});
  if (!chosen) return false;  // cancelled: no word
  if (chosen->isEmpty()) {
    outside.messages.inform(QStringLiteral("Default data file not changed"));
    return false;
  }
  // The chosen file becomes the file in use now, so that no later save can write the events
  // of the old one into it.
  if (!offerToSaveChanges(document, outside.messages)) return false;
  const std::string name = toPathText(*chosen);
  if (const FileDone opened = document.open(name); !opened) {
    reportFileNotOpened(outside.messages, document, name, opened.failure(),
                        kFileNotOpened + QStringLiteral(".  Default data file not changed"));
    return false;
  }
  tellIfNotWritten(outside.messages, settings, settings.setDataFile(name));
  return true;
}

}  // namespace dayvane
