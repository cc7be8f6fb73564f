#pragma once
// The program's words for a file it could not read or write, in UTF-8: the headline, then what
// went wrong and where (the file looked at, and why when that is known). The windows show them
// in a message box; `dayvane --list`, which loads no window library, writes them to standard
// error. Paths are written as the file system spells them.
#include <filesystem>
#include <string>

namespace dayvane {

enum class FileKind { Settings, Data, AddressBook, Calendar };

// Where a start looks for the settings file, and how a new user puts the samples there.
struct FirstRun {
  std::filesystem::path examplesDirectory;  // the installed sample files
  std::filesystem::path configDirectory;    // looked in after the folder started in; empty: none
  std::string command;                      // copies the samples into configDirectory
};

// "The settings file /home/ann/Events/dayvane.ini could not be read." and, when known, the
// reason on a line of its own ("No such file or directory").
std::string fileNotReadText(FileKind kind, const std::filesystem::path& file, const std::string& reason = {});
std::string fileNotWrittenText(FileKind kind, const std::filesystem::path& file, const std::string& reason = {});
// The data file as the settings file names it, at start-up.
std::string namedDataFileNotReadText(const std::filesystem::path& file, const std::filesystem::path& settingsFile,
                                     const std::string& reason = {});

// For a start without a settings file: the other folder looked in, and the one command that
// copies the samples into it (or, with no configuration folder, where to copy them from).
std::string howToBeginText(const std::filesystem::path& workingDirectory, const FirstRun& firstRun);

// The settings file's failure at start-up, with its reason; a missing one also says how to begin.
std::string settingsFileNotReadAtStartText(const std::filesystem::path& settingsFile, const std::string& reason,
                                           const FirstRun& firstRun);

// The first start's question, under the headline "Dayvane.ini not found", for a box with Yes
// and No: the folders looked in, whether to create Dayvane's files in the configuration folder
// and start with an empty list, and the copy command as the way to start from the samples.
// Only for a start with a configuration folder (firstRun.configDirectory not empty).
std::string firstStartQuestionText(const std::filesystem::path& workingDirectory, const FirstRun& firstRun);

// The headline, then the detail: what the box shows and what standard error gets.
std::string failureText(const std::string& headline, const std::string& detail);

}  // namespace dayvane
