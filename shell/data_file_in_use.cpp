#include "shell/data_file_in_use.hpp"

#include <filesystem>
#include <optional>
#include <system_error>

#include "core/file_stamp.hpp"
#include "shell/failure_report.hpp"
#include "shell/main_window.hpp"
#include "shell/running_program.hpp"

namespace dayvane {

namespace {
void markSaved(RunningProgram& program) {
  program.mainWindow().setHeader(QStringLiteral("Data File Saved"));
  program.state.ChangeMarker.clear();
}

// The file in use chosen again under another spelling (a full path for a bare name).
bool isFileInUse(const AppState& state, const std::filesystem::path& file) {
  std::error_code error;
  return std::filesystem::equivalent(file, dataFileLocation(state), error) && !error;
}

// Another program (a second copy of this one, a text editor) has changed the file in use since
// it was last read or saved: the user decides whether to write over it; No is the default.
bool mayWriteOverChangedFile(RunningProgram& program) {
  return program.outside.messages.askYesNo(
             QStringLiteral("The data file has been changed by another program.  Save over it?"), Answer::No) ==
         Answer::Yes;
}

// Writes the record list into the named file and only then makes it the file in use. Over the
// file in use, a save finds another program's change and the user is asked, with no save
// holding the file meanwhile; a Yes saves over what the file held when asked, and a change
// made while the question was shown is asked about again.
FileDone saveRecordsInto(RunningProgram& program, const std::string& name, SaveInto into) {
  AppState& state = program.state;
  const std::filesystem::path file = dataFileLocation(state, name);
  std::optional<FileStamp> expected;
  if (into == SaveInto::FileInUse) expected = state.DataFileStamp;
  for (;;) {
    const FileResult<FileStamp> saved = state.Records.saveDataFile(file, into, expected);
    if (!saved && saved.failure().stampFound) {
      if (!mayWriteOverChangedFile(program)) return because(reasons::kChangedByAnotherProgram);
      expected = saved.failure().stampFound;
      continue;
    }
    if (!saved) return saved.failure();
    state.DataFilePath = name;  // the same name again for a save into the file in use
    state.DataFileStamp = *saved;
    markSaved(program);
    return done();
  }
}
}  // namespace

QString fileNotSavedDetail(const RunningProgram& program, const std::string& name, const FileFailure& why) {
  return fileNotWritten(FileKind::Data, dataFileLocation(program.state, name), reasonText(why));
}

void reportFileNotSaved(RunningProgram& program, const std::string& name, const FileFailure& why) {
  program.outside.messages.reportFailure(kFileNotSaved, fileNotSavedDetail(program, name, why));
}

void reportFileNotOpened(RunningProgram& program, const std::string& name, const FileFailure& why,
                         const QString& headline) {
  program.outside.messages.reportFailure(
      headline, fileNotRead(FileKind::Data, dataFileLocation(program.state, name), reasonText(why)));
}

FileDone saveRecordsToFileInUse(RunningProgram& program) {
  return saveRecordsInto(program, program.state.DataFilePath, SaveInto::FileInUse);
}

FileDone saveRecordsAs(RunningProgram& program, const std::string& name) {
  // The file in use chosen in the dialog is still the file in use: what follows its first
  // empty line stays. Into any other file go the records alone.
  const bool fileInUse = isFileInUse(program.state, dataFileLocation(program.state, name));
  return saveRecordsInto(program, name, fileInUse ? SaveInto::FileInUse : SaveInto::AnotherFile);
}

bool offerToSaveChanges(RunningProgram& program) {
  // "Add" counts as much as "Yes": an added event would otherwise be lost unasked.
  if (program.state.ChangeMarker.empty()) return true;
  switch (program.outside.messages.askYesNoCancel(QStringLiteral("Save Current File?"))) {
    case Answer::Yes: {
      const FileDone saved = saveRecordsToFileInUse(program);
      if (saved) return true;
      reportFileNotSaved(program, program.state.DataFilePath, saved.failure());
      return false;
    }
    case Answer::No:
      return true;
    default:
      return false;
  }
}

FileDone takeDataFileIntoUse(RunningProgram& program, const std::string& name) {
  AppState& state = program.state;
  RecordTable read;
  const FileResult<FileStamp> loaded = read.loadDataFile(dataFileLocation(state, name));
  if (!loaded) return loaded.failure();
  state.Records = std::move(read);
  state.DataFilePath = name;
  state.DataFileStamp = *loaded;
  // The table now holds this file's records alone: nothing is left to save into it.
  state.ChangeMarker.clear();
  return done();
}

}  // namespace dayvane
