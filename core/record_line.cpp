#include "core/record_line.hpp"

#include <algorithm>

#include "core/date_patterns.hpp"
#include "core/text_patterns.hpp"
#include "text/unicode_text.hpp"
#include "text/utf8.hpp"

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
  // The usual record is ASCII, where its columns are its bytes: cut so, without counting
  // characters from the start of the line for each field.
  const std::string_view record = line.substr(0, std::min(line.size(), kRecordLineWidth));
  const bool bytesAreColumns = asciiPrefixLength(record) == record.size();
  const auto column = [&](std::size_t first, std::size_t width) {
    if (!bytesAreColumns) return columns(line, first, width);
    return first <= line.size() ? line.substr(first - 1, width) : std::string_view();
  };
  return RecordFields{
      .dateText = std::string(column(1, kDateWidth)),
      .eventText = std::string(column(15, kEventTextWidth)),
      .warningDays = leadingNumberValue(column(48, 3)),
      .warningType = leadingNumberValue(column(55, 1)),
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
