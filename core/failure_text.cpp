/*
 * Composes the messages for file failures and for a start without a settings file. Each builds a
 * headline from the file's kind and its normalised path, and withReason adds a reason on its own
 * line only when one is known. For a missing settings file, howToBeginText picks one of two
 * routes: copy into the folder started in, or run the configuration folder's copy command. Which
 * one depends on whether a configuration folder is set and can exist, and sameFolder keeps one
 * folder from being named twice.
 */
#include "core/failure_text.hpp"

#include <optional>
#include <system_error>

namespace dayvane {

namespace fs = std::filesystem;

namespace {
// lexically_normal tidies the path without touching the disk, so "/a/./b" is shown as "/a/b".
std::string shown(const fs::path& file) { return file.lexically_normal().string(); }

std::string what(FileKind kind) {
  switch (kind) {
    case FileKind::Settings: return "The settings file ";
    case FileKind::AddressBook: return "The address book ";
    case FileKind::Calendar: return "The calendar file ";
    case FileKind::Data: break;
  }
  // Data, and any value outside the four named kinds, gets the data file's words.
  return "The data file ";
}

std::string withReason(const std::string& sentence, const std::string& reason) {
  // An empty reason leaves the sentence alone, so no empty line ends the message.
  return reason.empty() ? sentence : sentence + '\n' + reason;
}

bool sameFolder(const fs::path& one, const fs::path& other) {
  // With an error code, equivalent gives false instead of throwing when a path is not there; then
  // only the lexical comparison counts.
  std::error_code error;
  // With a trailing separator on both, "/a/b" and "/a/b/" are the same folder.
  return (one / "").lexically_normal() == (other / "").lexically_normal() || fs::equivalent(one, other, error);
}

// The nearest folder up from `folder` that is there, when it is a file instead of a folder:
// then `folder` can never be made ($XDG_CONFIG_HOME naming a file).
std::optional<fs::path> fileInTheWay(const fs::path& folder) {
  std::error_code error;
  // Stops at the empty path or at the root, whose parent is itself; a relative "a/b" is tried as
  // "a/b", then "a", then the loop ends.
  for (fs::path up = folder; !up.empty() && up != up.parent_path(); up = up.parent_path()) {
    const fs::file_status status = fs::status(up, error);
    if (fs::exists(status)) {
      if (fs::is_directory(status)) return std::nullopt;
      return up;
    }
  }
  return std::nullopt;
}

std::string copyIntoFolderStartedIn(const fs::path& workingDirectory, const FirstRun& firstRun) {
  return "To begin, copy dayvane.ini and events.dat from " + shown(firstRun.examplesDirectory) + " into " +
         shown(workingDirectory) + ", then start Dayvane there again.";
}
}  // namespace

std::string fileNotReadText(FileKind kind, const fs::path& file, const std::string& reason) {
  return withReason(what(kind) + shown(file) + " could not be read.", reason);
}

std::string fileNotWrittenText(FileKind kind, const fs::path& file, const std::string& reason) {
  return withReason(what(kind) + shown(file) + " could not be written.", reason);
}

std::string namedDataFileNotReadText(const fs::path& file, const fs::path& settingsFile, const std::string& reason) {
  return withReason(what(FileKind::Data) + shown(file) + ", named in " + shown(settingsFile) + ", could not be read.",
                    reason);
}

std::string howToBeginText(const fs::path& workingDirectory, const FirstRun& firstRun) {
  // With no configuration folder, the only way to begin is to copy the samples into the folder
  // started in.
  if (firstRun.configDirectory.empty()) return copyIntoFolderStartedIn(workingDirectory, firstRun);
  if (const std::optional<fs::path> file = fileInTheWay(firstRun.configDirectory)) {
    return "There is no configuration folder " + shown(firstRun.configDirectory) + ": " + shown(*file) +
           " is a file, not a folder.\n" + copyIntoFolderStartedIn(workingDirectory, firstRun);
  }
  std::string text;
  // The configuration folder is reported as lacking the file as well only when it differs from the
  // folder started in.
  if (!sameFolder(workingDirectory, firstRun.configDirectory))
    text = "There is none in " + shown(firstRun.configDirectory) + " either.\n";
  return text + "To begin, copy the sample files into " + shown(firstRun.configDirectory) +
         ", then start Dayvane again:\n" + firstRun.command;
}

std::string settingsFileNotReadAtStartText(const fs::path& settingsFile, const std::string& reason,
                                           const FirstRun& firstRun) {
  const std::string notRead = fileNotReadText(FileKind::Settings, settingsFile, reason);
  std::error_code error;
  // Only a file known to be absent counts as missing; an error while asking leaves the plain
  // message.
  const bool missing = !fs::exists(settingsFile, error) && !error;
  if (!missing) return notRead;
  // The folder started in was deleted while the program was being started from it.
  const fs::path folder = settingsFile.parent_path();
  // exists clears the reused error code when it succeeds, so !error here speaks only of this
  // second check.
  if (!folder.empty() && !fs::exists(folder, error) && !error) {
    return notRead + "\nDayvane was started in " + shown(folder) + ", which no longer exists.\n" +
           howToBeginText(folder, firstRun);
  }
  return notRead + '\n' + howToBeginText(folder, firstRun);
}

std::string firstStartQuestionText(const fs::path& workingDirectory, const FirstRun& firstRun) {
  const std::string config = shown(firstRun.configDirectory);
  // When the two folders are the same, only one is named: "There is no dayvane.ini in /x."
  std::string text = "There is no dayvane.ini in " +
                     (sameFolder(workingDirectory, firstRun.configDirectory)
                          ? config
                          : shown(workingDirectory) + ", nor in " + config) +
                     ".\nCreate Dayvane's files in " + config + " and start with an empty list?";
  // Without a copy command there is no sample route to offer, so the question ends after its first
  // part.
  if (!firstRun.command.empty()) {
    text += "\n\nTo start from the sample files instead, answer No, copy them and start Dayvane again:\n" +
            firstRun.command;
  }
  return text;
}

std::string failureText(const std::string& headline, const std::string& detail) {
  return detail.empty() ? headline : headline + '\n' + detail;
}

}  // namespace dayvane
