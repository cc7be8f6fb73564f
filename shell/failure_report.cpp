#include "shell/failure_report.hpp"

#include <system_error>

#include "shell/file_text.hpp"

namespace dayvane {

namespace {
QString shown(const std::filesystem::path& file) {
  return fromPathText(file.lexically_normal().string());
}

QString what(FileKind kind) {
  return kind == FileKind::Settings ? QStringLiteral("The settings file ") : QStringLiteral("The data file ");
}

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
bool sameFolder(const std::filesystem::path& one, const std::filesystem::path& other) {
  std::error_code error;
  // With a trailing separator on both, "/a/b" and "/a/b/" are the same folder.
  return (one / "").lexically_normal() == (other / "").lexically_normal() ||
         std::filesystem::equivalent(one, other, error);
}
}  // namespace

QString howToBegin(const std::filesystem::path& workingDirectory, const FirstRun& firstRun) {
  if (firstRun.configDirectory.empty())
    return QStringLiteral("To begin, copy dayvane.ini and events.dat from ") + shown(firstRun.examplesDirectory) +
           QStringLiteral(" into ") + shown(workingDirectory) + QStringLiteral(", then start Dayvane there again.");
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
  const bool missing = !std::filesystem::exists(settingsFile, error) && !error;
  if (!missing) return notRead;
  return notRead + QLatin1Char('\n') + howToBegin(settingsFile.parent_path(), firstRun);
}

QString failureText(const QString& headline, const QString& detail) {
  return detail.isEmpty() ? headline : headline + QLatin1Char('\n') + detail;
}

void writeFailure(const ErrorOutput& errors, const QString& headline, const QString& detail) {
  errors(failureText(headline, detail).toStdString());
}

}  // namespace dayvane
