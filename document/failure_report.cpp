/*
 * These are Qt-side wrappers over the plain-text failure messages. Each one converts a QString
 * reason to UTF-8 and calls the matching builder from core/failure_text.hpp. It then decodes the
 * result as Qt decodes file names, so path bytes survive as the file system spells them.
 * failureText joins a headline and its detail, and writeFailure sends that same joined text to the
 * given error output.
 */
#include "document/failure_report.hpp"

#include "document/file_text.hpp"

namespace dayvane {

namespace {
// The texts are UTF-8 built from the paths' bytes, the reasons and the program's own words.
QString fromText(const std::string& text) { return fromPathText(text); }
// toStdString yields UTF-8, the encoding the builders take.
std::string toText(const QString& text) { return text.toStdString(); }
}  // namespace

QString fileNotRead(FileKind kind, const std::filesystem::path& file, const QString& reason) {
  return fromText(fileNotReadText(kind, file, toText(reason)));
}

QString fileNotWritten(FileKind kind, const std::filesystem::path& file, const QString& reason) {
  return fromText(fileNotWrittenText(kind, file, toText(reason)));
}

QString namedDataFileNotRead(const std::filesystem::path& file, const std::filesystem::path& settingsFile,
                             const QString& reason) {
  return fromText(namedDataFileNotReadText(file, settingsFile, toText(reason)));
}

// The reason is plain UTF-8, not a path, so it skips the file-name decoding.
QString reasonText(const FileFailure& failure) { return QString::fromStdString(failure.reason); }

QString howToBegin(const std::filesystem::path& workingDirectory, const FirstRun& firstRun) {
  return fromText(howToBeginText(workingDirectory, firstRun));
}

QString settingsFileNotReadAtStart(const std::filesystem::path& settingsFile, const QString& reason,
                                   const FirstRun& firstRun) {
  return fromText(settingsFileNotReadAtStartText(settingsFile, toText(reason), firstRun));
}

QString firstStartQuestion(const std::filesystem::path& workingDirectory, const FirstRun& firstRun) {
  return fromText(firstStartQuestionText(workingDirectory, firstRun));
}

QString failureText(const QString& headline, const QString& detail) {
  // An empty detail leaves the headline alone, with no trailing newline.
  return detail.isEmpty() ? headline : headline + QLatin1Char('\n') + detail;
}

void writeFailure(const ErrorOutput& errors, const QString& headline, const QString& detail) {
  // The joined text goes out as UTF-8.
  errors(failureText(headline, detail).toStdString());
}

}  // namespace dayvane
