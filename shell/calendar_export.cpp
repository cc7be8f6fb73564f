/*
 * Turns the record table into iCalendar text with libical and saves it as a file. Each annual
 * record becomes an all-day yearly event, with a display alarm when it has warning days; disabled
 * records, and records with an unreadable date or another type, are only counted. Each UID hashes
 * the record's date, trimmed text and type, plus how many identical records came before.
 */
#include "shell/calendar_export.hpp"

#include <libical/ical.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "core/cp1252.hpp"
#include "core/date_patterns.hpp"
#include "core/record_line.hpp"
#include "core/text_file.hpp"

namespace dayvane {

namespace {

using namespace std::chrono;

// Frees the calendar, and with it every event and alarm added under it, on any return.
struct ComponentDeleter {
  void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentDeleter>;

// Encodes as UTF-8 in one to three bytes: é (0xE9) gives 0xC3 0xA9.
std::string utf8Of(std::string_view cp1252) {
  std::string text;
  for (const char32_t c : decodeCp1252(cp1252)) {
    if (c < 0x80) {
      text += static_cast<char>(c);
    } else if (c < 0x800) {
      text += static_cast<char>(0xC0 | (c >> 6));
      text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      text += static_cast<char>(0xE0 | (c >> 12));
      text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      text += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return text;
}

// Strips spaces only, not tabs, so "  Party " and "Party" give the same UID.
std::string trimmed(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return std::string(text);
}

// FNV-1a, 64 bits: the same content gives the same UID on every machine and in every version.
std::uint64_t contentHash(std::string_view content) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (const char c : content) {
    // Taken unsigned, so bytes above 0x7F hash alike whatever char's signedness.
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

// is_date makes this a DATE value: year, month and day, with no time or zone.
icaltimetype allDay(Date date) {
  icaltimetype time = icaltime_null_date();
  time.year = static_cast<int>(date.year());
  time.month = static_cast<int>(static_cast<unsigned>(date.month()));
  time.day = static_cast<int>(static_cast<unsigned>(date.day()));
  time.is_date = 1;
  return time;
}

// Yearly on the start's month and day; 29 February becomes BYMONTH=2;BYMONTHDAY=-1, the last day
// of February, so common years show it on the 28th. ICAL_RECURRENCE_ARRAY_MAX ends each list.
icalrecurrencetype yearlyOn(Date date) {
  icalrecurrencetype rule;
  icalrecurrencetype_clear(&rule);
  rule.freq = ICAL_YEARLY_RECURRENCE;
  if (date.month() == February && date.day() == day{29}) {
    rule.by_month[0] = 2;
    rule.by_month[1] = ICAL_RECURRENCE_ARRAY_MAX;
    rule.by_month_day[0] = -1;
    rule.by_month_day[1] = ICAL_RECURRENCE_ARRAY_MAX;
  }
  return rule;
}

// A negative duration of whole days: 3 gives TRIGGER:-P3D, three days before the start.
icalcomponent* alarmBefore(int days, const std::string& summary) {
  icalcomponent* alarm = icalcomponent_new(ICAL_VALARM_COMPONENT);
  icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
  icalcomponent_add_property(alarm, icalproperty_new_description(summary.c_str()));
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
  icalcomponent_add_property(event, icalproperty_new_dtstart(allDay(date)));
  // DTEND the next day: the form older readers need to see a one-day event.
  icalcomponent_add_property(event, icalproperty_new_dtend(allDay(Date{sys_days{date} + days{1}})));
  icalcomponent_add_property(event, icalproperty_new_rrule(yearlyOn(date)));
  icalcomponent_add_property(event, icalproperty_new_summary(summary.c_str()));
  icalcomponent_add_property(event, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));  // never "busy"
  if (warningDays > 0) icalcomponent_add_component(event, alarmBefore(warningDays, summary));
  return event;
}

// Splits at each CRLF: "A\r\nB\r\n" gives A and B with no empty last line; empty text gives none.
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

// DTSTAMP is `now` in UTC, the same for every event of one export.
CalendarExport exportCalendar(const RecordTable& records, sys_seconds now) {
  CalendarExport result;
  Component calendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
  icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
  icalcomponent_add_property(calendar.get(), icalproperty_new_prodid("-//Dayvane//Dayvane 1.0//EN"));
  icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
  const icaltimetype stamp =
      icaltime_from_timet_with_zone(static_cast<time_t>(now.time_since_epoch().count()), 0,
                                    icaltimezone_get_utc_timezone());

  std::vector<std::string> contents;  // of the records exported so far, for the UID's count
  for (int slot = 0; slot < records.firstEmptySlot(); ++slot) {
    const RecordFields fields = parseRecordLine(records.slot(slot));
    const std::optional<Date> date = parseDateText(fields.dateText);
    // Checked before the date, so a disabled record with an unreadable date counts as disabled.
    if (fields.warningType == Disabled) {
      ++result.disabled;
      continue;
    }
    if (!date || (fields.warningType != AnnualWithYear && fields.warningType != AnnualNoYear)) {
      ++result.damaged;
      continue;
    }
    const std::string text = trimmed(fields.eventText);
    // Warning days are not part of it, so changing only the warning keeps the UID.
    const std::string content = formatDdMmmYyyy(*date) + '\n' + text + '\n' + std::to_string(fields.warningType);
    // Counting earlier equal contents keeps UIDs distinct: a third identical record gets count 2,
    // ending -2@dayvane.
    const auto earlier = std::count(contents.begin(), contents.end(), content);
    contents.push_back(content);
    // At most 45 characters: 16 hex digits, a dash, the count and the suffix.
    char uid[64];
    std::snprintf(uid, sizeof uid, "%016llx-%ld@dayvane", static_cast<unsigned long long>(contentHash(content)),
                  static_cast<long>(earlier));
    icalcomponent_add_component(calendar.get(),
                                eventFor(*date, utf8Of(text), fields.warningDays, uid, stamp));
    ++result.events;
  }

  // The _r form returns a buffer the caller owns, copied into result.text before it is freed.
  char* text = icalcomponent_as_ical_string_r(calendar.get());
  result.text = text;
  icalmemory_free_buffer(text);
  return result;
}

FileResult<FileStamp> saveCalendarFile(const std::filesystem::path& path, const std::string& text,
                                       ExistingFile existing) {
  return createTextFile(path, crLfLines(text), existing);
}

}  // namespace dayvane
