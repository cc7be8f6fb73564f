#include "shell/data_file_in_use.hpp"

#include <filesystem>

#include "shell/failure_report.hpp"
#include "shell/main_window.hpp"
#include "shell/running_program.hpp"

namespace dayvane {

void reportFileNotSaved(RunningProgram& program, const std::string& name) {
  program.outside.messages.reportFailure(
      kFileNotSaved, fileNotWritten(FileKind::Data, dataFileLocation(program.state, name)));
}

void reportFileNotOpened(RunningProgram& program, const std::string& name, const QString& headline) {
  program.outside.messages.reportFailure(headline,
                                         fileNotRead(FileKind::Data, dataFileLocation(program.state, name)));
}

bool saveRecordsToFileInUse(RunningProgram& program) {
  AppState& state = program.state;
  if (!state.Records.writeDataFile(dataFileLocation(state))) return false;
  program.mainWindow().setHeader(QStringLiteral("Data File Saved"));
  state.ChangeMarker.clear();
  return true;
}

bool offerToSaveChanges(RunningProgram& program) {
  // "Add" counts as much as "Yes": an added event would otherwise be lost unasked.
  if (program.state.ChangeMarker.empty()) return true;
  switch (program.outside.messages.askYesNoCancel(QStringLiteral("Save Current File?"))) {
    case Answer::Yes:
      if (saveRecordsToFileInUse(program)) return true;
      reportFileNotSaved(program, program.state.DataFilePath);
      return false;
    case Answer::No:
      return true;
    default:
      return false;
  }
}

bool takeDataFileIntoUse(RunningProgram& program, const std::string& name) {
  AppState& state = program.state;
  RecordTable read;
  if (!read.readDataFile(dataFileLocation(state, name))) return false;
  state.Records = std::move(read);
  state.DataFilePath = name;
  // The table now holds this file's records alone: nothing is left to save into it.
  state.ChangeMarker.clear();
  return true;
}

}  // namespace dayvane
