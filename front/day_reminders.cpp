/*
 * Reads the settings and the events file the way a start does and turns them into the day's
 * reminder lines, or into the failure text a start would show. listReminders then writes either
 * the lines to a stream or the failure to the error callback, and returns the exit status.
 * Failures travel as text inside DueReminders rather than being thrown.
 */
#include "front/day_reminders.hpp"

#include <ctime>

#include "core/record_table.hpp"
#include "core/settings.hpp"
#include "core/settings_file.hpp"
#include "core/working_folder.hpp"
#include "reminders/reminder_list.hpp"
#include "reminders/reminder_text.hpp"

namespace dayvane {

namespace fs = std::filesystem;

Date localToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // tm_year counts from 1900 and tm_mon from 0, hence the offsets below.
  localtime_r(&now, &local);
  return Date{std::chrono::year{local.tm_year + 1900}, std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
              std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
}

DueReminders readDueReminders(const fs::path& workingDirectory, const FirstRun& firstRun, Date today,
                              ReminderOrder order) {
  const WorkingFolder folder(workingDirectory);
  Settings settings(folder.settingsFile());
  // The settings are read first, because the events file's name comes from them.
  if (const FileDone read = settings.load(); !read)
    return {{},
            failureText("Dayvane.ini not found",
                        settingsFileNotReadAtStartText(settings.file(), read.failure().reason, firstRun))};
  // A relative name is taken from the folder the settings file is in, as the windows take it.
  const fs::path dataFile = folder.locationOf(dataFileName(settings));
  // Read as a start reads it, but only looked at: the lines stay views into the file's text.
  const FileResult<TextLineViews> records = RecordTable::readRecordLines(dataFile);
  if (!records)
    return {{},
            failureText("File not opened",
                        namedDataFileNotReadText(dataFile, settings.file(), records.failure().reason))};
  // An empty failure is what marks success for listReminders.
  return {dueReminderLines(records->lines, today, order), {}};
}

int listReminders(const DueReminders& due, std::FILE* out, const ErrorOutput& errors) {
  if (!due.failure.empty()) {
    errors(due.failure);
    return 1;
  }
  std::string text;
  // The whole text is built first, so it goes out in one write and one flush.
  for (const std::string& line : due.lines) text += terminalLine(line) + '\n';
  if (std::fwrite(text.data(), 1, text.size(), out) != text.size() || std::fflush(out) != 0) {
    errors("dayvane: the reminders could not be written to standard output");
    return 1;
  }
  return 0;
}

}  // namespace dayvane
