// The data file as the program takes it in: read into the record table, turned into the
// reminder list, shown line by line in the edit view, and saved back unchanged.
#include <cstdlib>

#include "core/cp1252.hpp"
#include "core/record_line.hpp"
#include "core/record_table.hpp"
#include "core/text_patterns.hpp"
#include "fuzz/input_file.hpp"
#include "reminders/reminder_list.hpp"

using namespace dayvane;
using namespace std::chrono;

namespace {

// Ordinary days, a leap day, and both ends of the years a date can hold.
const Date kTodays[] = {year{2000} / 12 / 30, year{2000} / 2 / 29, year{2001} / 2 / 28,
                        year{1} / 1 / 1, year{9999} / 12 / 31};

void check(bool holds) {
  if (!holds) std::abort();
}

void showEditView(const RecordTable& table) {
  for (int slot = 0; slot < table.firstEmptySlot(); ++slot) {
    const RecordFields fields = parseRecordLine(table.slot(slot));
    const std::string line = buildListLine(fields.dateText, fields.eventText,
                                           signedDecimal(fields.warningDays), fields.warningType);
    decodeCp1252(line);
    // A full-width record with ordinary numbers keeps its 55 columns in the list.
    if (table.slot(slot).size() >= 44 && fields.warningDays >= 0 && fields.warningDays <= 999 &&
        fields.warningType >= 0 && fields.warningType <= 9) {
      check(line.size() == kRecordLineWidth);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzzing::InputFile input("events.dat");
  RecordTable table;
  if (!table.readDataFile(input.write(data, size))) return 0;

  for (const Date today : kTodays) {
    for (const std::string& line : reminderLines(table, today)) decodeCp1252(line);
  }
  showEditView(table);

  // Saving what was read and reading it again gives the same records.
  check(table.writeDataFile(input.path()));
  RecordTable again;
  check(again.readDataFile(input.path()));
  for (int slot = 0; slot < RecordTable::kSlots; ++slot) check(again.slot(slot) == table.slot(slot));
  return 0;
}
