// Exports one event into an iCalendar file through the calendar export module in FOLDER, loaded as
// the windows program in that folder loads it: the installed or packaged program can export.
// Usage: export_through_module FOLDER OUT.ics
#include <chrono>
#include <iostream>

#include "exchange/calendar_export_module.hpp"
#include "services/private_module.hpp"

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::cerr << "usage: export_through_module FOLDER OUT.ics\n";
    return 2;
  }
  const auto loaded = dayvane::loadModule<dayvane::CalendarExportModule>(
      std::filesystem::path(argv[1]) / DAYVANE_CALENDAR_EXPORT_MODULE_NAME);
  if (const auto* why = std::get_if<std::string>(&loaded)) {
    std::cerr << "the calendar export module could not be loaded: " << *why << '\n';
    return 1;
  }
  const dayvane::CalendarExportModule& module = *std::get<const dayvane::CalendarExportModule*>(loaded);
  dayvane::RecordTable records;
  records.setSlot(0, "14 Jan 1985   Dayvane exports                  010    1");
  const dayvane::CalendarExport exported =
      module.exportCalendar(records, {"dayvane-exports@dayvane"}, std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()));
  const auto saved = module.saveCalendarFile(argv[2], exported.text, dayvane::ExistingFile::Replace, {});
  if (!saved) {
    std::cerr << "the calendar was not saved\n";
    return 1;
  }
  return exported.events == 1 ? 0 : 1;
}
