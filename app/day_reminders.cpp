/*
 * Reads the settings and the events file as a start does, turns them into the day's due lines, and
 * hands those to standard output or to one desktop notification. readDueReminders fills either the
 * lines or a failure text, never both. listReminders and notifyReminders each report that failure
 * first and return 1, so the caller passes the result on unchecked.
 */
#include "app/day_reminders.hpp"

#include <algorithm>

#include "core/settings_file.hpp"
#include "core/settings.hpp"
#include "shell/document.hpp"
#include "shell/desktop_setup_files.hpp"
#include "shell/failure_report.hpp"
#include "shell/file_text.hpp"

namespace dayvane {

namespace fs = std::filesystem;

DueReminders readDueReminders(const fs::path& workingDirectory, const FirstRun& firstRun, Date today) {
  Settings settings(workingDirectory / kSettingsFileName);
  // A settings file that cannot be read stops here, before the data file it would name is looked
  // for; the detail is built with firstRun.
  if (const FileDone read = settings.load(); !read)
    return {{},
            failureText(QStringLiteral("Dayvane.ini not found"),
                        settingsFileNotReadAtStart(settings.file(), reasonText(read.failure()), firstRun))};
  Document document(workingDirectory);
  if (const FileDone opened = document.open(settings.dataFile()); !opened)
    return {{},
            failureText(QStringLiteral("Dayvane.ini not found in ") + fromPathText(workingDirectory.string()),
                        namedDataFileNotRead(document.locationOf(settings.dataFile()), settings.file(),
                                             reasonText(opened.failure())))};
  return {document.dueReminderLines(today), {}};
}

int listReminders(const DueReminders& due, std::FILE* out, const ErrorOutput& errors) {
  if (!due.failure.isEmpty()) {
    errors(due.failure.toStdString());
    return 1;
  }
  std::string text;
  for (const std::string& line : due.lines) text += terminalLine(line) + '\n';
  // The whole text goes out in one write; a short write or a failing flush both end with the
  // message below and exit status 1.
  if (std::fwrite(text.data(), 1, text.size(), out) != text.size() || std::fflush(out) != 0) {
    errors("dayvane: the reminders could not be written to standard output");
    return 1;
  }
  return 0;
}

DesktopNotification remindersNotification(const std::vector<std::string>& lines, BodyMarkup markup) {
  return {"Dayvane", kDesktopFileId, notificationSummary(lines.size()), notificationBody(lines, markup),
          kDesktopFileId};
}

int notifyReminders(const DueReminders& due, NotificationService& notifications, const ErrorOutput& errors) {
  if (!due.failure.isEmpty()) {
    errors(due.failure.toStdString());
    return 1;
  }
  // With nothing due no notification service is asked, so such a day succeeds even when no service
  // would answer.
  if (due.lines.empty()) return 0;
  const auto capabilities = notifications.capabilities();
  if (const ServiceFailure* failure = std::get_if<ServiceFailure>(&capabilities)) {
    errors("dayvane: the reminders could not be shown: " + failure->reason);
    return 1;
  }
  const std::vector<std::string>& names = std::get<std::vector<std::string>>(capabilities);
  // Markup is used only when the server lists the "body-markup" capability; otherwise the body is
  // built as plain text.
  const BodyMarkup markup =
      std::find(names.begin(), names.end(), "body-markup") != names.end() ? BodyMarkup::Yes : BodyMarkup::No;
  if (const ServiceDone failed = notifications.notify(remindersNotification(due.lines, markup))) {
    errors("dayvane: the reminders could not be shown: " + failed->reason);
    return 1;
  }
  return 0;
}

}  // namespace dayvane
