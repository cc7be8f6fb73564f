// Date texts: whatever parses is a real date, and writing it in any of the program's date
// forms parses back to the same day. The date arithmetic the reminders use runs on it too.
#include <cstdlib>
#include <string_view>

#include "core/date_patterns.hpp"
#include "core/record_line.hpp"
#include "reminders/reminder_list.hpp"
#include "fuzz/check.hpp"

using namespace dayvane;
using fuzzing::check;
using namespace std::chrono;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<Date> date = parseDateText(text);
  if (!date) return 0;

  check(date->ok() && yearOf(*date) >= 1 && yearOf(*date) <= 9999);
  check(formatDdMmmYyyy(*date).size() == 11);
  check(parseDateText(formatDdMmmYyyy(*date)) == date);
  check(parseDateText(formatDMmmYyyy(*date)) == date);
  check(parseDateText(todayAsDateText(*date)) == date);

  for (const Date today : {year{1} / 1 / 1, year{2000} / 2 / 29, year{9999} / 12 / 31}) {
    const RecordFields record{.dateText = std::string(text), .eventText = "Fuzzed",
                              .warningDays = 365, .warningType = AnnualWithYear};
    reminderLineFor(record, today);
    check(addYears(*date, yearsBetween(*date, today)).ok());
  }
  return 0;
}
