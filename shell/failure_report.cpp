#include "shell/failure_report.hpp"

#include <ostream>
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

QString howToBegin(const std::filesystem::path& examplesDirectory, const std::filesystem::path& workingDirectory) {
  return QStringLiteral("To begin, copy dayvane.ini and events.dat from ") + shown(examplesDirectory) +
         QStringLiteral(" into ") + shown(workingDirectory) + QStringLiteral(", then start Dayvane there again.");
}

QString settingsFileNotReadAtStart(const std::filesystem::path& settingsFile, const QString& reason,
                                   const std::filesystem::path& examplesDirectory) {
  const QString notRead = fileNotRead(FileKind::Settings, settingsFile, reason);
  std::error_code error;
  const bool missing = !std::filesystem::exists(settingsFile, error) && !error;
  if (!missing) return notRead;
  return notRead + QLatin1Char('\n') + howToBegin(examplesDirectory, settingsFile.parent_path());
}

QString failureText(const QString& headline, const QString& detail) {
  return detail.isEmpty() ? headline : headline + QLatin1Char('\n') + detail;
}

void writeFailure(std::ostream& errors, const QString& headline, const QString& detail) {
  errors << failureText(headline, detail).toStdString() << std::endl;
}

}  // namespace dayvane
