/*
 * Wires the import and export menu steps to the outside world's dialogs and messages. Importing is
 * a chain the caller runs in order: chooseAddressBookFile, then addressBookWork in an
 * AddressBookReading, then reportAddressBookNotRead on failure or importedEvents on success, with
 * the header and limit texts for the list. Exporting is one call. It loads the libical module,
 * asks for a path, builds the text from the document's records and identities, refuses the files
 * in use, saves, and reports counts.
 */
#include "exchange/calendar_exchange.hpp"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>

#include "core/settings.hpp"
#include "core/text_patterns.hpp"
#include "core/vcard.hpp"
#include "exchange/calendar_export_module.hpp"
#include "document/data_file_in_use.hpp"
#include "document/document.hpp"
#include "document/document_file_proposal.hpp"
#include "document/failure_report.hpp"
#include "document/file_text.hpp"
#include "services/outside.hpp"
#include "services/private_module.hpp"

namespace dayvane {

namespace {
const QString kAddressBookFilter = QStringLiteral("vCard Files (*.vcf)|*.vcf|All Files (*)|*");
const QString kCalendarFilter = QStringLiteral("iCalendar Files (*.ics)|*.ics|All Files (*)|*");
const QString kCalendarNotExported = QStringLiteral("Calendar not exported");

// counted(1, "event", "events") gives "1 event"; counted(12, ...) gives "12 events".
QString counted(int count, const char* one, const char* many) {
  return QStringLiteral("%1 %2").arg(count).arg(QString::fromLatin1(count == 1 ? one : many));
}

// A file meant for other programs goes where the user keeps documents, not beside the data
// file, which new users keep in a hidden folder.

// The local time of the clock as the UTC time iCalendar stamps with.
std::chrono::sys_seconds utcOf(DateTime local) {
  // The time is split into a day and the rest of that day. A QDateTime built from those fields is
  // local time, so toSecsSinceEpoch gives the UTC instant: 14:30 local at UTC+1 becomes 13:30 UTC.
  const auto day = std::chrono::floor<std::chrono::days>(local);
  const std::chrono::year_month_day date{day};
  const std::chrono::hh_mm_ss time{local - day};
  const QDateTime at(QDate(static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
                           static_cast<int>(static_cast<unsigned>(date.day()))),
                     QTime(static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                           static_cast<int>(time.seconds().count())));
  return std::chrono::sys_seconds{std::chrono::seconds{at.toSecsSinceEpoch()}};
}
}  // namespace

QString addressBookFolder(const std::filesystem::path& lastImportedFrom, const QString& downloads, const QString& home) {
  // An empty lastImportedFrom becomes an empty entry that isEmpty skips. A folder removed since
  // then fails isDir, and the downloads folder is tried next.
  for (const QString& folder : {lastImportedFrom.empty() ? QString() : fromPathText(lastImportedFrom.string()), downloads})
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) return folder;
  return home;
}

std::optional<std::filesystem::path> chooseAddressBookFile(const Document& document, Outside& outside,
                                                           const std::filesystem::path& lastImportedFrom) {
  const QString folder = addressBookFolder(
      lastImportedFrom, QStandardPaths::writableLocation(QStandardPaths::DownloadLocation), QDir::homePath());
  const std::optional<QString> chosen = outside.fileDialogs.chooseFileToOpen(
      {QStringLiteral("Import Birthdays"), kAddressBookFilter, QString(), folder});
  // A cancelled dialog and an empty choice both give nothing; otherwise the text is turned into a
  // path through the document.
  if (!chosen || chosen->isEmpty()) return std::nullopt;
  return document.locationOf(toPathText(*chosen));
}

AddressBookReading::Work addressBookWork(std::filesystem::path file, RecordTable records) {
  // The file and records move into the lambda, so the thread works on its own copies and not on
  // the document, which may change meanwhile.
  return [file = std::move(file), records = std::move(records)](const KeepGoing& keepGoing) -> FileResult<ImportPlan> {
    // Reading takes most of the time: it shows as the first nine tenths.
    const FileResult<AddressBook> book =
        readVCardFile(file, [&keepGoing](double share) { return keepGoing(share * 0.9); });
    if (!book) return book.failure();
    std::optional<ImportPlan> plan = planImportUnlessStopped(
        *book, records, [&keepGoing](double share) { return keepGoing(0.9 + share * 0.1); });
    // No plan means keepGoing said stop.
    if (!plan) return because(kStopped);
    return std::move(*plan);
  };
}

void reportAddressBookNotRead(const std::filesystem::path& file, const FileFailure& failure, MessageBoxes& messages) {
  messages.reportFailure(kFileNotOpened, fileNotRead(FileKind::AddressBook, file, reasonText(failure)));
}

std::vector<Event> importedEvents(const ImportChoice& choice) {
  // Each made as the add dialog makes an event: the text cut to thirty characters, the days
  // within 0 to 365.
  const int warningDays = std::clamp(choice.warningDays, 0, 365);
  std::vector<Event> events;
  events.reserve(choice.events.size());
  for (const ImportCandidate& candidate : choice.events)
    events.push_back(Event::fromFields(formatDdMmmYyyy(*candidate.date), fitTo30(candidate.eventText), warningDays,
                                       candidate.warningType));
  return events;
}

QString eventsImportedHeader(int count) { return counted(count, "Event Imported", "Events Imported"); }

QString leftOutAtLimitMessage(int leftOut) {
  // For 3 events left out: "The event list is full (1000 events).  3 checked events were left
  // out".
  return QStringLiteral("The event list is full (1000 events).  %1 left out").arg(counted(leftOut, "checked event was", "checked events were"));
}

void exportCalendarFile(const Document& document, const Settings& settings, Outside& outside) {
  // libical is loaded at the first export, not at every start; without it nothing is asked.
  const std::variant<const CalendarExportModule*, std::string> module =
      loadModule<CalendarExportModule>(outside.moduleFolder / DAYVANE_CALENDAR_EXPORT_MODULE_NAME);
  // The module is loaded before the save dialog, so a missing module costs the user no choice of
  // file.
  if (const auto* why = std::get_if<std::string>(&module)) {
    outside.messages.reportFailure(kCalendarNotExported, QStringLiteral("The calendar export module could not be loaded: ") +
                                                             fromPathText(*why));
    return;
  }
  const CalendarExportModule& calendarExport = *std::get<const CalendarExportModule*>(module);
  const QString proposed = proposedFileFor(fromPathText(document.fileName()), QStringLiteral(".ics"),
                                           existingDocumentsFolder(), QDir::homePath());
  const std::optional<QString> chosen = outside.fileDialogs.chooseFileToSave(
      {QStringLiteral("Export Calendar"), kCalendarFilter, proposed});
  if (!chosen || chosen->isEmpty()) return;
  const std::filesystem::path path = document.locationOf(toPathText(*chosen));
  const CalendarExport calendar =
      calendarExport.exportCalendar(document.records(), document.identities(), utcOf(outside.clock.now()));
  // The save dialog has asked before letting the user pick a file that exists.
  const FilesInUse inUse{document.location(), settings.file(),
                         settings.dataFile().empty() ? std::filesystem::path() : document.locationOf(settings.dataFile())};
  // Replace, because the dialog has already confirmed any overwrite.
  if (const FileResult<FileStamp> saved = calendarExport.saveCalendarFile(path, calendar.text, ExistingFile::Replace, inUse); !saved) {
    outside.messages.reportFailure(kFileNotSaved, fileNotWritten(FileKind::Calendar, path, reasonText(saved.failure())));
    return;
  }
  // For example: "12 events exported to x.ics", then "Left out: 1 disabled event and 2 damaged
  // lines" after a blank line. Each part is added only when its count is above 0.
  QString said = QStringLiteral("%1 exported to %2").arg(counted(calendar.events, "event", "events"),
                                                         fromPathText(path.string()));
  QStringList leftOut;
  if (calendar.disabled > 0) leftOut << counted(calendar.disabled, "disabled event", "disabled events");
  if (calendar.damaged > 0) leftOut << counted(calendar.damaged, "damaged line", "damaged lines");
  if (!leftOut.isEmpty()) said += QStringLiteral("\n\nLeft out: ") + leftOut.join(QStringLiteral(" and "));
  outside.messages.inform(said);
}

}  // namespace dayvane
