/*
 * Turns a stored line into a typed event, and fields into one; in both cases the fields are the
 * parse of the event's line.
 */
#include "core/event.hpp"

#include "core/text_patterns.hpp"

namespace dayvane {

Event Event::fromLine(std::string line) {
  RecordFields fields = parseRecordLine(line);
  return Event{std::move(fields.dateText), std::move(fields.eventText), fields.warningDays, fields.warningType,
               std::move(line)};
}

Event Event::fromFields(std::string dateText, std::string text, int warningDays, int warningType) {
  // Going back through fromLine gives the stored form of each field: date text "5 Jan 2001" comes
  // back as "05 Jan 2001".
  std::string line = buildStoreLine(dateText, text, zeroFill3(warningDays), warningType);
  return fromLine(std::move(line));
}

std::string Event::listLine() const {
  return buildListLine(dateText, text, signedDecimal(warningDays), warningType);
}

}  // namespace dayvane
