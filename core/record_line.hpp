#pragma once
// One event as a line of 55 fixed columns of characters (Unicode code points, whatever their
// bytes in UTF-8):
//   1-11 date "dd mmm yyyy", 12-14 blanks, 15-44 event text (thirty characters),
//   45-47 blanks, 48-50 days of warning "000", 51-54 blanks, 55 warning type digit.
#include <cstdint>
#include <string>
#include <string_view>

namespace dayvane {

enum WarningType : std::int16_t {
  AnnualWithYear = 1,  // reminded every year, with the years since the date
  AnnualNoYear = 2,    // reminded every year; the edit view hides the year
  Disabled = 3,        // never reminded
};

inline constexpr std::size_t kRecordLineWidth = 55;
inline constexpr std::size_t kEventTextWidth = 30;

struct RecordFields {
  std::string dateText;   // columns 1-11 as they stand
  std::string eventText;  // columns 15-44 with their trailing blanks
  std::int16_t warningDays = 0;  // leading-number value of columns 48-50
  std::int16_t warningType = 0;  // leading-number value of column 55 (0 when missing)
};

// Columns beyond the end of a short line count as empty.
RecordFields parseRecordLine(std::string_view line);

// The store form (the file and the record table): the date always with its year.
// `eventText` is used as given (callers hand over thirty characters); `warningText` goes
// through "000". A date text that does not parse is kept as it stands, fitted to 11 columns.
std::string buildStoreLine(std::string_view dateText, std::string_view eventText,
                           std::string_view warningText, int warningType);

// The edit-view form: as the store form, but a type-2 date shows "dd mmm" and five blanks, and
// the event text is filled to thirty display cells (a wide character takes two) so that the
// numbers after it stay in their columns on screen.
std::string buildListLine(std::string_view dateText, std::string_view eventText,
                          std::string_view warningText, int warningType);

}  // namespace dayvane
