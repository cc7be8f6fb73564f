#pragma once
// The dates the month calendar accepts, and the year buttons kept inside them.
#include "core/date_patterns.hpp"

namespace dayvane {

inline constexpr Date kFirstCalendarDate{std::chrono::year{1753}, std::chrono::January, std::chrono::day{1}};
inline constexpr Date kLastCalendarDate{std::chrono::year{9999}, std::chrono::December, std::chrono::day{31}};

constexpr bool inCalendarRange(Date date) {
  return date.ok() && kFirstCalendarDate <= date && date <= kLastCalendarDate;
}

// AddYears, stopped at the nearest end of the range instead of leaving it.
inline Date moveByYears(Date date, int years) {
  const Date moved = addYears(date, years);
  if (moved < kFirstCalendarDate) return kFirstCalendarDate;
  if (moved > kLastCalendarDate) return kLastCalendarDate;
  return moved;
}

}  // namespace dayvane
