/*
 * Reads and writes the state file line by line. On reading, each calendar line selects the map
 * entry that the four-field lines after it are appended to. Writing does the reverse and skips
 * calendars that have no resources left. Every field is percent-encoded, so a tab or line break
 * inside a value cannot split a line. calendarKey gives the map key, so one calendar spelled two
 * ways maps to one entry.
 */
#include "online/publish_state.hpp"

#include <QStringList>
#include <cerrno>
#include <system_error>

#include "storage/text_file.hpp"

namespace dayvane {
namespace {

// A file longer than this is not parsed: readTextLines is given the cap and the reason to report.
constexpr std::size_t kMaxLines = 200000;
const QString kCalendarLine = QStringLiteral("calendar");
const std::string kHeading = "# What Dayvane published into online calendars, so that it sends only what changed.";

// Percent-encoding yields only ASCII, so the Latin-1 round trip loses nothing. The encoded bytes
// are UTF-8, which fromPercentEncoding decodes again.
QString encoded(const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); }
QString decoded(const QString& text) { return QUrl::fromPercentEncoding(text.toLatin1()); }

}  // namespace

QString calendarKey(const QUrl& calendar) { return calendar.adjusted(QUrl::NormalizePathSegments).toString(QUrl::FullyEncoded); }

std::optional<PublishState> readPublishState(const std::filesystem::path& path, QString* why) {
  std::error_code ec;
  // No file yet means nothing was published, which gives an empty state rather than a failure.
  if (!std::filesystem::exists(path, ec)) return PublishState{};
  auto read = readTextLines(path, kMaxLines, "more lines than any calendar needs");
  if (!read) {
    *why = QStringLiteral("the list of what was published cannot be read: %1").arg(QString::fromStdString(read.reason()));
    return std::nullopt;
  }
  PublishState state;
  std::vector<PublishedResource>* current = nullptr;
  int number = 0;
  for (const std::string& line : read->lines) {
    ++number;
    if (line.starts_with('#')) continue;
    const QStringList fields = QString::fromStdString(line).split(QLatin1Char('\t'));
    bool ok = false;
    // operator[] makes the entry when it is absent, so a second line for the same calendar appends
    // to the first one's list. Pointers into a std::map stay valid as other keys are added.
    if (fields.size() == 2 && fields[0] == kCalendarLine) {
      current = &state[decoded(fields[1])];
      continue;
    }
    // A resource line before any calendar line, a blank line, or a hash that is not hexadecimal
    // all fall through and count as damage.
    if (current && fields.size() == 4) {
      const std::uint64_t hash = fields[3].toULongLong(&ok, 16);
      if (ok) {
        current->push_back({decoded(fields[0]).toStdString(), decoded(fields[1]), decoded(fields[2]), hash});
        continue;
      }
    }
    *why = QStringLiteral("the list of what was published is damaged (line %1): %2")
               .arg(number)
               .arg(QString::fromStdString(path.string()));
    return std::nullopt;
  }
  return state;
}

std::optional<QString> writePublishState(const std::filesystem::path& path, const PublishState& state) {
  std::vector<std::string> lines{kHeading};
  for (const auto& [calendar, resources] : state) {
    // A calendar whose list has emptied is left out, so it is gone at the next read.
    if (resources.empty()) continue;
    lines.push_back((kCalendarLine + QLatin1Char('\t') + encoded(calendar)).toStdString());
    for (const auto& resource : resources)
      lines.push_back(QStringList{encoded(QString::fromStdString(resource.uid)), encoded(resource.href),
                                  encoded(resource.etag), QString::number(resource.hash, 16)}
                          .join(QLatin1Char('\t'))
                          .toStdString());
  }
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  TextForm form = TextForm::Utf8;
  auto written = createTextFile(path, lines, ExistingFile::Replace, {}, &form);
  if (!written) return QStringLiteral("the list of what was published cannot be written: %1").arg(QString::fromStdString(written.reason()));
  return std::nullopt;
}

}  // namespace dayvane
