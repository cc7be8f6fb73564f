#pragma once
// The records as an iCalendar file (.ics) that any calendar program reads: one all-day event
// a year for each record that is reminded, written with Debian's libical. No Qt here.
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>


#include "storage/file_result.hpp"
#include "storage/file_stamp.hpp"
#include "core/record_table.hpp"
#include "storage/text_file.hpp"

namespace dayvane {

struct CalendarResource;  // online/calendar_server.hpp

struct CalendarExport {
  std::string text;  // UTF-8, CR LF line ends
  int events = 0;    // records of type 1 and 2
  int disabled = 0;  // type 3: never reminded, so left out
  int damaged = 0;   // no readable date, or a type that is none of 1, 2, 3: left out
};

// Each event: DTSTART on the record's date (all day), RRULE yearly (29 February: the last day
// of February, so 28 February in common years, as the reminders do), SUMMARY the text in UTF-8,
// a VALARM that many days before when the warning days are more than 0, DTSTAMP `now`.
// UID: the record's identity (record_identity.hpp), one per record in file order, so that
// exporting the same file again gives every event the UID it had and a calendar that imports it
// again updates instead of doubling, a renamed record among them.
CalendarExport exportCalendar(const RecordTable& records, const std::vector<std::string>& uids,
                              std::chrono::sys_seconds now);
// With the UIDs the records' contents give (formulaUids): a record as it was never renamed.
CalendarExport exportCalendar(const RecordTable& records, std::chrono::sys_seconds now);

// The same events, each in a VCALENDAR of its own: what an online calendar holds, one resource
// per reminded record.
std::vector<CalendarResource> calendarResources(const RecordTable& records, const std::vector<std::string>& uids,
                                                std::chrono::sys_seconds now);

// The files the program works with, which an export never writes over, under any name or
// through any link. An empty path is none.
struct FilesInUse {
  std::filesystem::path dataFile;         // the data file open in the window
  std::filesystem::path settingsFile;     // dayvane.ini
  std::filesystem::path defaultDataFile;  // the data file dayvane.ini names
};

namespace reasons {
inline constexpr std::string_view kDataFileInUse = "it is Dayvane's data file in use: choose another name";
inline constexpr std::string_view kSettingsFileInUse = "it is Dayvane's settings file in use: choose another name";
inline constexpr std::string_view kDefaultDataFile = "it is the data file dayvane.ini names: choose another name";
}  // namespace reasons

// Writes the text through the data file's safe save (createTextFile: a temporary file beside it,
// flushed, then given the name), creating the file when it does not exist yet. A file of that
// name, or one that takes it meanwhile, is kept or replaced as `existing` says: Replace only
// when the user has agreed to write over it. A symbolic link of that name is replaced by the new
// file, and the file it points to stays as it was. A name that is, or leads to, one of the files
// in use (the same device and inode) is refused before anything is written. A failed save
// leaves an existing file as it was and no new file behind. Reasons: the three above, and
// createTextFile's.
FileResult<FileStamp> saveCalendarFile(const std::filesystem::path& path, const std::string& text,
                                       ExistingFile existing, const FilesInUse& inUse);

}  // namespace dayvane
