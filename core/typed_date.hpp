#pragma once
// A date typed by the user, day first as everywhere in the program: "02011940", "2/1/1940",
// "2.1.1940", "2-1-1940", "02 Jan 1940", "2 january 1940" and, year first, "1940-01-02".
#include <optional>
#include <string>
#include <string_view>

#include "core/date_patterns.hpp"

namespace dayvane {

struct TypedDate {
  std::optional<Date> date;
  std::string whyNot;  // when there is no date, in words for the user: "there is no 31 February 1940"
};

// Only dates from `first` to `last` are taken (the calendar's range); the year must be typed
// with four digits, as "2.1.40" could mean two centuries.
TypedDate readTypedDate(std::string_view typed, Date first, Date last);

}  // namespace dayvane
