/*
 * Builds the texts shown when a file cannot be read or written, and the guidance for a first start
 * without a settings file. Each failure text is one sentence naming the kind of file and its
 * normalized path, with the reason on a line below when there is one. The first-start texts
 * compare the folder started in with the configuration folder, so one folder is not named twice,
 * and failureText joins a headline and detail as writeFailure sends them out.
 */
#include "shell/failure_report.hpp"

#include <optional>
#include <system_error>

#include "shell/file_text.hpp"

namespace dayvane {

namespace {
// lexically_normal only tidies the spelling, without the disk: "/a/./b/../c" shows as "/a/c".
QString shown(const std::filesystem::path& file) {
  return fromPathText(file.lexically_normal().string());
}

// Data, and any value outside the named kinds, falls through to the data-file wording.
QString what(FileKind kind) {
  switch (kind) {
    case FileKind::Settings: return QStringLiteral("The settings file ");
    case FileKind::AddressBook: return QStringLiteral("The address book ");
    case FileKind::Calendar: return QStringLiteral("The calendar file ");
    case FileKind::Data: break;
  }
  return QStringLiteral("The data file ");
}

// An empty reason adds no line.
QString withReason(const QString& sentence, const QString& reason) {
  return reason.isEmpty() ? sentence : sentence + QLatin1Char('\n') + reason;
}
}  // namespace

QString fileNotRead(FileKind kind, const std::filesystem::path& file, const QString& reason) {
  return withReason(what(kind) + shown(file) + QStringLiteral(" could not be read."), reason);
}

QString fileNotWritten(FileKind kind, const std::filesystem::path& file, const QString& reason) {
  return withReason(what(kind) + shown(file) + QStringLiteral(" could not be written."), reason);
}

QString namedDataFileNotRead(const std::filesystem::path& file, const std::filesystem::path& settingsFile,
                             const QString& reason) {
  return withReason(what(FileKind::Data) + shown(file) + QStringLiteral(", named in ") + shown(settingsFile) +
                        QStringLiteral(", could not be read."),
                    reason);
}

QString reasonText(const FileFailure& failure) { return QString::fromStdString(failure.reason); }

namespace {
// Equal once normalized, or the same folder on disk by another spelling; a failed equivalent()
// counts as different.
bool sameFolder(const std::filesystem::path& one, const std::filesystem::path& other) {
  std::error_code error;
  // With a trailing separator on both, "/a/b" and "/a/b/" are the same folder.
  return (one / "").lexically_normal() == (other / "").lexically_normal() ||
         std::filesystem::equivalent(one, other, error);
}
}  // namespace

namespace {
// The nearest folder up from `folder` that is there, when it is a file instead of a folder:
// then `folder` can never be made ($XDG_CONFIG_HOME naming a file).
std::optional<std::filesystem::path> fileInTheWay(const std::filesystem::path& folder) {
  std::error_code error;
  // Climbs towards the root and the first existing part decides: with /home/u/cfg a file,
  // /home/u/cfg/dayvane gives /home/u/cfg. A part whose status cannot be read counts as absent;
  // the loop ends at the root or when a relative path runs out.
  for (std::filesystem::path up = folder; !up.empty() && up != up.parent_path(); up = up.parent_path()) {
    const std::filesystem::file_status status = std::filesystem::status(up, error);
    if (std::filesystem::exists(status)) {
      if (std::filesystem::is_directory(status)) return std::nullopt;
      return up;
    }
  }
  return std::nullopt;
}

QString copyIntoFolderStartedIn(const std::filesystem::path& workingDirectory, const FirstRun& firstRun) {
  return QStringLiteral("To begin, copy dayvane.ini and events.dat from ") + shown(firstRun.examplesDirectory) +
         QStringLiteral(" into ") + shown(workingDirectory) + QStringLiteral(", then start Dayvane there again.");
}
}  // namespace

// With no configuration folder, or a file blocking it, the advice is to copy into the folder
// started in; otherwise into the configuration folder, then run firstRun.command, saying first
// that it has none when it is a different folder.
QString howToBegin(const std::filesystem::path& workingDirectory, const FirstRun& firstRun) {
  if (firstRun.configDirectory.empty()) return copyIntoFolderStartedIn(workingDirectory, firstRun);
  if (const std::optional<std::filesystem::path> file = fileInTheWay(firstRun.configDirectory)) {
    return QStringLiteral("There is no configuration folder ") + shown(firstRun.configDirectory) +
           QStringLiteral(": ") + shown(*file) + QStringLiteral(" is a file, not a folder.\n") +
           copyIntoFolderStartedIn(workingDirectory, firstRun);
  }
  QString text;
  if (!sameFolder(workingDirectory, firstRun.configDirectory))
    text = QStringLiteral("There is none in ") + shown(firstRun.configDirectory) + QStringLiteral(" either.\n");
  return text + QStringLiteral("To begin, copy the sample files into ") + shown(firstRun.configDirectory) +
         QStringLiteral(", then start Dayvane again:\n") + QString::fromStdString(firstRun.command);
}

QString settingsFileNotReadAtStart(const std::filesystem::path& settingsFile, const QString& reason,
                                   const FirstRun& firstRun) {
  const QString notRead = fileNotRead(FileKind::Settings, settingsFile, reason);
  std::error_code error;
  // Only a settings file surely absent adds guidance; one that exists, or cannot be checked, gets
  // the plain text.
  const bool missing = !std::filesystem::exists(settingsFile, error) && !error;
  if (!missing) return notRead;
  // The folder started in was deleted while the program was being started from it.
  const std::filesystem::path folder = settingsFile.parent_path();
  // A bare file name has an empty parent and skips this check.
  if (!folder.empty() && !std::filesystem::exists(folder, error) && !error) {
    return notRead + QStringLiteral("\nDayvane was started in ") + shown(folder) +
           QStringLiteral(", which no longer exists.\n") + howToBegin(folder, firstRun);
  }
  return notRead + QLatin1Char('\n') + howToBegin(folder, firstRun);
}

QString firstStartQuestion(const std::filesystem::path& workingDirectory, const FirstRun& firstRun) {
  const QString config = shown(firstRun.configDirectory);
  QString text = QStringLiteral("There is no dayvane.ini in ") +
                 (sameFolder(workingDirectory, firstRun.configDirectory)
                      ? config
                      : shown(workingDirectory) + QStringLiteral(", nor in ") + config) +
                 QStringLiteral(".\nCreate Dayvane's files in ") + config +
                 QStringLiteral(" and start with an empty list?");
  // Without a command the question offers no way back to the sample files.
  if (!firstRun.command.empty()) {
    text += QStringLiteral("\n\nTo start from the sample files instead, answer No, copy them and start Dayvane "
                           "again:\n") +
            QString::fromStdString(firstRun.command);
  }
  return text;
}

QString failureText(const QString& headline, const QString& detail) {
  return detail.isEmpty() ? headline : headline + QLatin1Char('\n') + detail;
}

// toStdString encodes as UTF-8 before the text goes to the error output.
void writeFailure(const ErrorOutput& errors, const QString& headline, const QString& detail) {
  errors(failureText(headline, detail).toStdString());
}

}  // namespace dayvane
