/*
 * Builds iCalendar text with libical from the table's record lines. forEachEvent parses each slot
 * up to the first empty one, counts disabled and damaged records, and hands each reminded record's
 * VEVENT to a callback. exportCalendar collects these events into one VCALENDAR. calendarResources
 * wraps each in its own VCALENDAR with its UID. saveCalendarFile refuses a path that leads to a
 * file in use, then writes the text as UTF-8 lines through createTextFile.
 */
#include "exchange/calendar_export.hpp"

#include <libical/ical.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "core/date_patterns.hpp"
#include "core/record_identity.hpp"
#include "core/record_line.hpp"
#include "online/calendar_server.hpp"
#include "storage/text_file.hpp"
#include "text/visible_text.hpp"

namespace dayvane {

namespace {

using namespace std::chrono;

struct ComponentDeleter {
  // Freeing the top component also frees every property and subcomponent added to it, so the
  // events need no owner of their own.
  void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentDeleter>;

// Only spaces are cut: " Ann  " becomes "Ann".
std::string trimmed(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return std::string(text);
}

// An all-day date property. libical's own date values stop at the year 3000 (a later one comes
// out as 00000000, which other readers reject), while its parser and writer take any four-digit
// year: so the date goes in as its text.
icalproperty* allDay(icalproperty_kind kind, Date date) {
  char text[16];
  // 4 July 3050 gives "30500704".
  std::snprintf(text, sizeof text, "%04d%02u%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  icalproperty* property = icalproperty_new(kind);
  icalproperty_set_value(property, icalvalue_new_from_string(ICAL_DATE_VALUE, text));
  return property;
}

icalrecurrencetype yearlyOn(Date date) {
  icalrecurrencetype rule;
  icalrecurrencetype_clear(&rule);
  rule.freq = ICAL_YEARLY_RECURRENCE;
  // A 29 February date gets BYMONTH=2 and BYMONTHDAY=-1, the last day of February. The MAX entry
  // ends each list.
  if (date.month() == February && date.day() == day{29}) {
    rule.by_month[0] = 2;
    rule.by_month[1] = ICAL_RECURRENCE_ARRAY_MAX;
    rule.by_month_day[0] = -1;
    rule.by_month_day[1] = ICAL_RECURRENCE_ARRAY_MAX;
  }
  return rule;
}

icalcomponent* alarmBefore(int days, const std::string& summary) {
  icalcomponent* alarm = icalcomponent_new(ICAL_VALARM_COMPONENT);
  icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
  icalcomponent_add_property(alarm, icalproperty_new_description(summary.c_str()));
  // A negative duration of the warning days before the all-day start: 7 days gives TRIGGER -P7D.
  icaltriggertype trigger{};
  trigger.time = icaltime_null_time();
  trigger.duration = icaldurationtype_null_duration();
  trigger.duration.is_neg = 1;
  trigger.duration.days = static_cast<unsigned>(days);
  icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
  return alarm;
}

icalcomponent* eventFor(Date date, const std::string& summary, int warningDays, const std::string& uid,
                        icaltimetype stamp) {
  icalcomponent* event = icalcomponent_new(ICAL_VEVENT_COMPONENT);
  icalcomponent_add_property(event, icalproperty_new_uid(uid.c_str()));
  icalcomponent_add_property(event, icalproperty_new_dtstamp(stamp));
  icalcomponent_add_property(event, allDay(ICAL_DTSTART_PROPERTY, date));
  // DTEND the next day: the form older readers need to see a one-day event. After 31 Dec 9999
  // there is no date to write: that day's event lasts its one day by DURATION.
  if (const Date next{sys_days{date} + days{1}}; next.year() <= year{9999}) {
    icalcomponent_add_property(event, allDay(ICAL_DTEND_PROPERTY, next));
  } else {
    icaldurationtype oneDay = icaldurationtype_null_duration();
    oneDay.days = 1;
    icalcomponent_add_property(event, icalproperty_new_duration(oneDay));
  }
  icalcomponent_add_property(event, icalproperty_new_rrule(yearlyOn(date)));
  icalcomponent_add_property(event, icalproperty_new_summary(summary.c_str()));
  icalcomponent_add_property(event, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));  // never "busy"
  if (warningDays > 0) icalcomponent_add_component(event, alarmBefore(warningDays, summary));
  return event;
}

// Splits on CR LF with no empty last line: "A\r\nB\r\n" and "A\r\nB" both give {"A", "B"}.
std::vector<std::string> crLfLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find("\r\n");
    lines.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 2);
  }
  return lines;
}

}  // namespace

namespace {

Component newCalendar() {
  Component calendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
  icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
  icalcomponent_add_property(calendar.get(), icalproperty_new_prodid("-//Dayvane//Dayvane 1.0//EN"));
  icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
  return calendar;
}

std::string textOf(const Component& calendar) {
  // The _r form returns a buffer the caller owns, so it is copied and then freed with libical's
  // own free.
  char* text = icalcomponent_as_ical_string_r(calendar.get());
  std::string result = text;
  icalmemory_free_buffer(text);
  return result;
}

// Each reminded record's event, in file order, with its identity; the others counted.
template <class Take>
void forEachEvent(const RecordTable& records, const std::vector<std::string>& uids, sys_seconds now,
                  CalendarExport& counts, Take take) {
  // One DTSTAMP in UTC for every event of this export.
  const icaltimetype stamp =
      icaltime_from_timet_with_zone(static_cast<time_t>(now.time_since_epoch().count()), 0,
                                    icaltimezone_get_utc_timezone());
  for (int slot = 0; slot < records.firstEmptySlot(); ++slot) {
    const RecordFields fields = parseRecordLine(records.slot(slot));
    const std::optional<Date> date = parseDateText(fields.dateText);
    // Disabled is checked before the date, so a disabled record with an unreadable date counts as
    // disabled, not damaged.
    if (fields.warningType == Disabled) {
      ++counts.disabled;
      continue;
    }
    if (!date || (fields.warningType != AnnualWithYear && fields.warningType != AnnualNoYear)) {
      ++counts.damaged;
      continue;
    }
    // uids needs an entry for each slot up to the first empty one; a shorter vector makes at()
    // throw std::out_of_range.
    const std::string& uid = uids.at(static_cast<std::size_t>(slot));
    // The identity serves as both the callback's key and the event's UID. The trimmed, visible
    // text becomes the summary and the alarm's description.
    take(uid, eventFor(*date, visibleUtf8(trimmed(fields.eventText)), fields.warningDays, uid, stamp));
    ++counts.events;
  }
}

}  // namespace

CalendarExport exportCalendar(const RecordTable& records, sys_seconds now) {
  return exportCalendar(records, formulaUids(records), now);
}

CalendarExport exportCalendar(const RecordTable& records, const std::vector<std::string>& uids, sys_seconds now) {
  CalendarExport result;
  Component calendar = newCalendar();
  forEachEvent(records, uids, now, result, [&calendar](const std::string&, icalcomponent* event) {
    // Adding the event passes it to the calendar, which frees it with itself.
    icalcomponent_add_component(calendar.get(), event);
  });
  result.text = textOf(calendar);
  return result;
}

std::vector<CalendarResource> calendarResources(const RecordTable& records, const std::vector<std::string>& uids,
                                                sys_seconds now) {
  std::vector<CalendarResource> resources;
  CalendarExport counts;
  // The counts are discarded here; only the resources are returned.
  forEachEvent(records, uids, now, counts, [&resources](const std::string& uid, icalcomponent* event) {
    Component calendar = newCalendar();
    icalcomponent_add_component(calendar.get(), event);
    resources.push_back({uid, textOf(calendar)});
  });
  return resources;
}

FileResult<FileStamp> saveCalendarFile(const std::filesystem::path& path, const std::string& text,
                                       ExistingFile existing, const FilesInUse& inUse) {
  // equivalent() follows every link and compares device and inode: any name of the file counts.
  const auto leadsTo = [&path](const std::filesystem::path& file) {
    std::error_code error;
    // An empty path, or one that cannot be compared, counts as no match.
    return !file.empty() && std::filesystem::equivalent(path, file, error) && !error;
  };
  // When a path leads to several files in use, the data file's reason is the one given.
  if (leadsTo(inUse.dataFile)) return because(reasons::kDataFileInUse);
  if (leadsTo(inUse.settingsFile)) return because(reasons::kSettingsFileInUse);
  if (leadsTo(inUse.defaultDataFile)) return because(reasons::kDefaultDataFile);
  // iCalendar text is UTF-8, without a mark.
  TextForm utf8 = TextForm::Utf8;
  // The text is passed as lines without their CR LF. Replace becomes ReplaceLinkItself, so a link
  // of that name is replaced and its target left alone.
  return createTextFile(path, crLfLines(text),
                        existing == ExistingFile::Keep ? ExistingFile::Keep : ExistingFile::ReplaceLinkItself, {},
                        &utf8);
}

}  // namespace dayvane
