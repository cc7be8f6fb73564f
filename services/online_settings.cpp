/*
 * Reads and writes online.ini as key=value lines and derives the keyring key from the settings.
 * Reading accepts at most 100 lines and returns default settings when the file cannot be read.
 * Writing always emits the four keys in a fixed order as UTF-8, replacing any existing file.
 */
#include "services/online_settings.hpp"

#include <string>
#include <vector>

#include "services/password_store.hpp"
#include "storage/text_file.hpp"

namespace dayvane {

namespace {
constexpr std::size_t kMostLines = 100;

QString valueOf(const std::string& line, const char* key) {
  const std::string prefix = std::string(key) + '=';
  // The line must begin with the exact key and "=": "user=ann" gives "ann", while "username=ann"
  // or "user = ann" give empty.
  if (line.compare(0, prefix.size(), prefix) != 0) return {};
  return QString::fromStdString(line.substr(prefix.size()));
}

// A value holds no line end: one typed with one is written without it.
std::string line(const char* key, const QString& value) {
  QString oneLine = value;
  // For example, "ann\r\nx" is written as "annx", so a value cannot start a line of its own.
  oneLine.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
  return std::string(key) + '=' + oneLine.toStdString();
}
}  // namespace

OnlineSettings readOnlineSettings(const std::filesystem::path& file) {
  OnlineSettings settings;
  const FileResult<TextLines> read = readTextLines(file, kMostLines, "too many lines");
  // A missing or unreadable file, or one over 100 lines, yields empty settings, whose publishes()
  // is false.
  if (!read) return settings;
  for (const std::string& text : read->lines) {
    // A later line for the same key replaces an earlier one; an empty value keeps what was there.
    if (const QString v = valueOf(text, "server"); !v.isEmpty()) settings.server = QUrl(v);
    if (const QString v = valueOf(text, "user"); !v.isEmpty()) settings.user = v;
    if (const QString v = valueOf(text, "calendar"); !v.isEmpty()) settings.calendar = QUrl(v);
    if (const QString v = valueOf(text, "addressbook"); !v.isEmpty()) settings.addressBook = QUrl(v);
  }
  return settings;
}

FileDone writeOnlineSettings(const std::filesystem::path& file, const OnlineSettings& settings) {
  TextForm utf8 = TextForm::Utf8;
  const FileResult<FileStamp> written =
      createTextFile(file,
                     {line("server", settings.server.toString()), line("user", settings.user),
                      line("calendar", settings.calendar.toString()),
                      line("addressbook", settings.addressBook.toString())},
                     ExistingFile::Replace, {}, &utf8);
  if (!written) return written.failure();
  return done();
}

PasswordKey passwordKeyOf(const OnlineSettings& settings) {
  return PasswordKey{settings.server.toString(QUrl::RemoveUserInfo), settings.user};
}

}  // namespace dayvane
