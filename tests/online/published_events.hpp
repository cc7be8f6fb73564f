#pragma once
// Resources as the program publishes them, made with libical, and what a published resource
// says when read back with libical: shared by the tests against each server.
#include <optional>
#include <ostream>
#include <string>

#include "online/calendar_server.hpp"

namespace dayvane::testing {

// One yearly all-day event with its alarm `warnDays` before, as the program publishes a record.
CalendarResource resource(const std::string& uid, const std::string& summary, int month, int day, int warnDays);

// What a published resource says, read back with libical.
struct ReadBack {
  std::string summary;
  bool yearly = false;
  int alarmDaysBefore = -1;
  bool operator==(const ReadBack&) const = default;
};
std::ostream& operator<<(std::ostream& out, const ReadBack& read);

// Nothing when the text is no calendar.
std::optional<ReadBack> readBackText(const std::string& icsText);

}  // namespace dayvane::testing
