#pragma once
// The one way a failure is reported: the program's own text as the headline, exactly, and
// underneath what went wrong and where (the file looked at, and why when that is known).
// The message box shows both; standard error gets the same text. The words are those of
// core/failure_text.hpp, which the command line uses without Qt.
#include <QString>
#include <filesystem>

#include "core/error_output.hpp"
#include "core/failure_text.hpp"
#include "storage/file_result.hpp"
#include "services/outside.hpp"

namespace dayvane {

// "The settings file /home/ann/Events/dayvane.ini could not be read." and, when known, the
// reason on a line of its own ("No such file or directory").
QString fileNotRead(FileKind kind, const std::filesystem::path& file, const QString& reason = {});
QString fileNotWritten(FileKind kind, const std::filesystem::path& file, const QString& reason = {});
// The data file as the settings file names it, at start-up.
QString namedDataFileNotRead(const std::filesystem::path& file, const std::filesystem::path& settingsFile,
                             const QString& reason = {});

// A reason from the file operations, as the builders take it.
QString reasonText(const FileFailure& failure);

// For a start without a settings file: the other folder looked in, and the one command that
// copies the samples into it (or, with no configuration folder, where to copy them from).
QString howToBegin(const std::filesystem::path& workingDirectory, const FirstRun& firstRun);

// The settings file's failure at start-up, with its reason; a missing one also says how to begin.
QString settingsFileNotReadAtStart(const std::filesystem::path& settingsFile, const QString& reason,
                                   const FirstRun& firstRun);

// The first start's question, under the headline "Dayvane.ini not found", for a box with Yes
// and No: the folders looked in, whether to create Dayvane's files in the configuration folder
// and start with an empty list, and the copy command as the way to start from the samples.
// Only for a start with a configuration folder (firstRun.configDirectory not empty).
QString firstStartQuestion(const std::filesystem::path& workingDirectory, const FirstRun& firstRun);

// The headline, then the detail: what the box shows and what standard error gets.
QString failureText(const QString& headline, const QString& detail);
void writeFailure(const ErrorOutput& errors, const QString& headline, const QString& detail);

}  // namespace dayvane
