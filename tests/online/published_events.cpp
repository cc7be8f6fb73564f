/*
 * Builds iCalendar text for one yearly event with a display alarm through libical, and reads such
 * text back into a ReadBack of summary, yearly flag and alarm lead in days. Each function frees
 * the libical tree it builds or parses before returning, so callers deal only in std::string.
 */
#include "published_events.hpp"

#include <libical/ical.h>

namespace dayvane::testing {

CalendarResource resource(const std::string& uid, const std::string& summary, int month, int day, int warnDays) {
  icalcomponent* calendar = icalcomponent_new(ICAL_VCALENDAR_COMPONENT);
  icalcomponent_add_property(calendar, icalproperty_new_version("2.0"));
  icalcomponent_add_property(calendar, icalproperty_new_prodid("-//Dayvane//Tests//EN"));
  icalcomponent* event = icalcomponent_new(ICAL_VEVENT_COMPONENT);
  icalcomponent_add_property(event, icalproperty_new_uid(uid.c_str()));
  // A date value with no time of day; the year is fixed at 2001, so only month and day come from
  // the caller.
  icaltimetype start = icaltime_null_date();
  start.year = 2001;
  start.month = month;
  start.day = day;
  icalcomponent_add_property(event, icalproperty_new_dtstart(start));
  // A fixed stamp (Unix time 1000000000, UTC) keeps the text the same on every run.
  icalcomponent_add_property(event, icalproperty_new_dtstamp(icaltime_from_timet_with_zone(1000000000, 0, icaltimezone_get_utc_timezone())));
  icalrecurrencetype rule;
  // Clearing first leaves every other rule field unset, so the rule carries only the yearly
  // frequency.
  icalrecurrencetype_clear(&rule);
  rule.freq = ICAL_YEARLY_RECURRENCE;
  icalcomponent_add_property(event, icalproperty_new_rrule(rule));
  icalcomponent_add_property(event, icalproperty_new_summary(summary.c_str()));
  icalcomponent* alarm = icalcomponent_new(ICAL_VALARM_COMPONENT);
  icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
  icalcomponent_add_property(alarm, icalproperty_new_description(summary.c_str()));
  icaltriggertype trigger{};
  trigger.time = icaltime_null_time();
  // Negative, so the alarm fires before the start: warnDays 10 gives -864000 seconds.
  trigger.duration = icaldurationtype_from_int(-warnDays * 86400);
  icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
  icalcomponent_add_component(event, alarm);
  icalcomponent_add_component(calendar, event);
  // The text is copied into the std::string before the tree is freed below.
  CalendarResource made{uid, icalcomponent_as_ical_string(calendar)};
  icalcomponent_free(calendar);
  return made;
}

std::ostream& operator<<(std::ostream& out, const ReadBack& read) {
  return out << "{" << read.summary << ", yearly " << read.yearly << ", alarm " << read.alarmDaysBefore << "}";
}

// Returns nullopt only when parsing yields no component; a calendar without a VEVENT, RRULE or
// alarm keeps ReadBack's defaults for those parts.
std::optional<ReadBack> readBackText(const std::string& icsText) {
  icalcomponent* calendar = icalparser_parse_string(icsText.c_str());
  if (!calendar) return std::nullopt;
  ReadBack read;
  icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
  if (event) {
    read.summary = icalcomponent_get_summary(event) ? icalcomponent_get_summary(event) : "";
    if (icalproperty* rrule = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY))
      read.yearly = icalproperty_get_rrule(rrule).freq == ICAL_YEARLY_RECURRENCE;
    if (icalcomponent* alarm = icalcomponent_get_first_component(event, ICAL_VALARM_COMPONENT))
      if (icalproperty* trigger = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY))
        read.alarmDaysBefore = -icaldurationtype_as_int(icalproperty_get_trigger(trigger).duration) / 86400;
  }
  icalcomponent_free(calendar);
  return read;
}

}  // namespace dayvane::testing
