#pragma once
// The four step buttons of the days-warning box. Each checks only the bound in its own
// direction, so a damaged record's 400 steps down to 399 but up to 365.
namespace dayvane {

inline constexpr int kMostWarningDays = 365;

constexpr int stepWarningDaysUp(int days, int by) {
  return days + by > kMostWarningDays ? kMostWarningDays : days + by;
}

constexpr int stepWarningDaysDown(int days, int by) { return days - by < 0 ? 0 : days - by; }

// The days as Update Record stores them: inside both bounds, whatever the days box was made to
// hold (it is disabled, but assistive technology can still set its text), so the record keeps
// its three columns.
constexpr int withinWarningBounds(int days) { return stepWarningDaysDown(stepWarningDaysUp(days, 0), 0); }

}  // namespace dayvane
