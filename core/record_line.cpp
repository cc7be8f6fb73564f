#include "core/record_line.hpp"

#include "core/date_patterns.hpp"
#include "core/text_patterns.hpp"
#include "text/unicode_text.hpp"

namespace dayvane {

namespace {

constexpr std::size_t kDateWidth = 11;
constexpr std::size_t kGap = 3;

// Columns are numbered from 1 and hold one character each, whatever its bytes; what lies
// beyond the end of the line is simply missing.
std::string_view columns(std::string_view line, std::size_t first, std::size_t width) {
  const std::string_view before = firstCharacters(line, first - 1);
  return firstCharacters(line.substr(before.size()), width);
}

// A date that does not parse stays as the user's file had it, so nothing is lost on saving.
std::string dateColumns(std::string_view dateText, bool hideYear) {
  if (const std::optional<Date> date = parseDateText(dateText)) {
    return hideYear ? formatDdMmmBlanks(*date) : formatDdMmmYyyy(*date);
  }
  return fitToCharacters(dateText, kDateWidth);
}

std::string joinFields(std::string dateField, std::string_view eventText,
                       std::string_view warningText, int warningType) {
  return dateField + blanks(kGap) + std::string(eventText) + blanks(kGap) +
         zeroFill3(warningText) + blanks(kGap) + signedDecimal(warningType);
}

}  // namespace

RecordFields parseRecordLine(std::string_view line) {
  return RecordFields{
      .dateText = std::string(columns(line, 1, kDateWidth)),
      .eventText = std::string(columns(line, 15, kEventTextWidth)),
      .warningDays = leadingNumberValue(columns(line, 48, 3)),
      .warningType = leadingNumberValue(columns(line, 55, 1)),
  };
}

std::string buildStoreLine(std::string_view dateText, std::string_view eventText,
                           std::string_view warningText, int warningType) {
  return joinFields(dateColumns(dateText, false), eventText, warningText, warningType);
}

std::string buildListLine(std::string_view dateText, std::string_view eventText,
                          std::string_view warningText, int warningType) {
  const bool hideYear = warningType == AnnualNoYear;
  return joinFields(dateColumns(dateText, hideYear), padToCells(eventText, kEventTextWidth), warningText, warningType);
}

}  // namespace dayvane
