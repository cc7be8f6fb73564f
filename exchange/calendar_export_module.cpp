// The calendar export module: the export to iCalendar through libical, which only this module links.
#include "exchange/calendar_export_module.hpp"

#include "services/private_module.hpp"

namespace {
// Run by the loader as the module is loaded.
__attribute__((constructor)) void announceModule() {
  static constexpr dayvane::CalendarExportModule module{
      .exportCalendar = &dayvane::exportCalendar,
      .calendarResources = &dayvane::calendarResources,
      .saveCalendarFile = &dayvane::saveCalendarFile,
  };
  dayvane::announceModule(module);
}
}  // namespace
