#include "preferences/settings_commands.hpp"

#include "core/settings_file.hpp"
#include "preferences/timer_dialog.hpp"
#include "shell/data_file_in_use.hpp"
#include "shell/failure_report.hpp"
#include "shell/file_text.hpp"
#include "shell/main_window.hpp"
#include "preferences/preferences_program.hpp"

namespace dayvane {

namespace {
// A failed write (the settings file removed meanwhile) leaves the new value in force for
// this run; the user must know it will not be there at the next start, and why.
void tellIfNotWritten(PreferencesProgram& program, const FileResult<FileStamp>& written) {
  if (!written)
    program.outside.messages.reportFailure(
        QStringLiteral("Settings not saved"),
        fileNotWritten(FileKind::Settings, program.state.SettingsPath, reasonText(written.failure())));
}

void writeValuesInForce(PreferencesProgram& program) {
  const AppState& state = program.state;
  tellIfNotWritten(program, saveCurrentSettings(state.SettingsPath, {state.DataFilePath, state.TimerLength,
                                                                     state.FlashScreen}));
}
}  // namespace

void timerLength(PreferencesProgram& program) {
  program.mainWindow().stopCountdown();
  TimerDialog& dialog = program.timerDialog();  // the first touch runs its load
  if (dialog.isVisible()) dialog.raise();        // asked for again while it is open
  dialog.show();
  dialog.activateWindow();
}

void applyTimerLength(PreferencesProgram& program, std::int16_t length) {
  program.state.TimerLength = length;
  writeValuesInForce(program);
  program.mainWindow().Remind();
}

void toggleFlashScreen(PreferencesProgram& program) {
  AppState& state = program.state;
  const bool wasOn = state.FlashScreen == "True";
  state.FlashScreen = wasOn ? "False" : "True";
  program.mainWindow().setFlashScreenCaption(wasOn ? QStringLiteral("&Flash Screen Disabled")
                                                   : QStringLiteral("&Flash Screen Enabled"));
  writeValuesInForce(program);
}

void chooseDefaultDataFile(PreferencesProgram& program) {
  AppState& state = program.state;
  program.mainWindow().stopCountdown();
  const std::optional<QString> chosen = program.outside.fileDialogs.chooseFileToOpen(
      {QStringLiteral("Open"), QStringLiteral("dat Files (*.dat)|*.dat"), fromPathText(state.DataFilePath)});
  if (!chosen) return;  // cancelled: no word, the countdown stays stopped
  if (chosen->isEmpty()) {
    program.outside.messages.inform(QStringLiteral("Default data file not changed"));
    return;
  }
  // The chosen file becomes the file in use now, so that no later save can write the
  // records of the old one into it.
  if (!offerToSaveChanges(program)) return;
  if (const FileDone opened = takeDataFileIntoUse(program, toPathText(*chosen)); !opened) {
    reportFileNotOpened(program, toPathText(*chosen), opened.failure(),
                        kFileNotOpened + QStringLiteral(".  Default data file not changed"));
    return;
  }
  tellIfNotWritten(program, saveStartupSettings(state.SettingsPath, state.SettingsLines, state.DataFilePath));
  program.mainWindow().Remind();
}

}  // namespace dayvane
