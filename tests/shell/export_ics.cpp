// Exports a data file to an .ics file as the program does, for the check with another reader
// (check_ics.py). Usage: export_ics DATA_FILE OUT.ics
#include <cstdio>

#include "exchange/calendar_export.hpp"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  dayvane::RecordTable records;
  if (const auto loaded = records.loadDataFile(argv[1]); !loaded) {
    std::fprintf(stderr, "%s\n", loaded.reason().c_str());
    return 1;
  }
  const dayvane::CalendarExport exported =
      dayvane::exportCalendar(records, std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()));
  if (const auto saved = dayvane::saveCalendarFile(argv[2], exported.text, dayvane::ExistingFile::Replace, {}); !saved) {
    std::fprintf(stderr, "%s\n", saved.reason().c_str());
    return 1;
  }
  std::printf("%d %d %d\n", exported.events, exported.disabled, exported.damaged);
  return 0;
}
