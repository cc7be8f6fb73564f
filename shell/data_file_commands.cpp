#include "shell/data_file_commands.hpp"

#include "core/date_patterns.hpp"
#include "shell/data_file_in_use.hpp"
#include "shell/file_text.hpp"
#include "shell/main_window.hpp"
#include "shell/running_program.hpp"

namespace dayvane {

namespace {
const QString kDataFileFilter =
    QStringLiteral("Data Files (*.dat)|*.dat|Text Files (*.txt)|*.txt|All Files (*.*)|*.*");

void tell(RunningProgram& program, const QString& text) { program.outside.messages.inform(text); }
}  // namespace

void SaveFile(RunningProgram& program) {
  if (const FileDone saved = saveRecordsToFileInUse(program); !saved)
    reportFileNotSaved(program, program.state.DataFilePath, saved.failure());
}

void saveFileAs(RunningProgram& program) {
  AppState& state = program.state;
  const std::optional<QString> chosen = program.outside.fileDialogs.chooseFileToSave(
      {QStringLiteral("Save As"), kDataFileFilter, fromPathText(state.DataFilePath)});
  if (!chosen) {
    tell(program, kFileNotSaved);
    return;
  }
  if (chosen->isEmpty()) {
    tell(program, QStringLiteral("Data file not saved"));
    return;
  }
  // Only a bare file name in the settings can match here; a full path never does.
  if (*chosen == fromPathText(state.WorkDir + state.DataFilePath) &&
      program.outside.messages.askYesNo(QStringLiteral("Overwrite current data file?")) != Answer::Yes) {
    tell(program, kFileNotSaved);
    return;
  }
  // The new name becomes the file in use only once the records are in it; the file must
  // already exist, since data files are never created.
  if (const FileDone saved = saveRecordsAs(program, toPathText(*chosen)); !saved) {
    reportFileNotSaved(program, toPathText(*chosen), saved.failure());
    return;
  }
  tell(program, QStringLiteral("Data file saved.  Default data file location NOT updated"));
}

void openDataFile(RunningProgram& program) {
  MainWindow& window = program.mainWindow();
  window.setCommandStates(MainWindow::View::Reminder);
  window.stopCountdown();
  if (!offerToSaveChanges(program)) return;
  window.setHeader(QStringLiteral("Today is:  ") +
                   QString::fromStdString(formatDMmmYyyy(program.outside.clock.today())));
  const std::optional<QString> chosen =
      program.outside.fileDialogs.chooseFileToOpen({QStringLiteral("Open"), kDataFileFilter, QString()});
  if (chosen && chosen->isEmpty()) return;
  if (chosen) {
    if (const FileDone opened = takeDataFileIntoUse(program, toPathText(*chosen)); !opened)
      reportFileNotOpened(program, toPathText(*chosen), opened.failure());
  }
  window.Remind();
}

void exitProgram(RunningProgram& program) {
  // Unsaved changes are saved without a question; only a save that fails asks, and says why.
  if (!program.state.ChangeMarker.empty()) {
    const FileDone saved = saveRecordsToFileInUse(program);
    if (!saved && program.outside.messages.askYesNo(
                      QStringLiteral("File not saved.  Exit without saving?"), Answer::No,
                      fileNotSavedDetail(program, program.state.DataFilePath, saved.failure())) != Answer::Yes)
      return;
  }
  program.end(0);
}

void endByCountdown(RunningProgram& program) {
  if (!program.state.ChangeMarker.empty()) {
    if (const FileDone saved = saveRecordsToFileInUse(program); !saved) {
      program.mainWindow().stopCountdown();
      reportFileNotSaved(program, program.state.DataFilePath, saved.failure());
      return;
    }
  }
  program.end(0);
}

}  // namespace dayvane
