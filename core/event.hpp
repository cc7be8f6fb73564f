#pragma once
// One event of the data file, typed, together with its line as stored: a line read from the
// file stays exactly as it was (a damaged one too) until the user changes the event.
#include <cstdint>
#include <string>

#include "core/record_line.hpp"

namespace dayvane {

struct Event {
  std::string dateText;          // "dd mmm yyyy" as it stands (UTF-8, as all text here)
  std::string text;              // thirty characters, trailing blanks included
  std::int16_t warningDays = 0;
  std::int16_t warningType = AnnualWithYear;
  std::string line;              // the record line as stored

  // The fields of a stored line, which is kept as it is.
  static Event fromLine(std::string line);
  // A new or changed event: its line is built from the fields ("000" days, thirty columns).
  static Event fromFields(std::string dateText, std::string text, int warningDays, int warningType);

  // The edit view's form: a type-2 date shows no year.
  std::string listLine() const;

  friend bool operator==(const Event&, const Event&) = default;
};

}  // namespace dayvane
