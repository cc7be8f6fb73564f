#pragma once
// What the calendar export module offers the program: the functions of calendar_export.hpp,
// each passed through as it is. Only the module links libical, which would cost every start
// 1.5 M instructions to load and relocate though few starts export: the program loads the module
// at the first export (services/private_module.hpp). A function added to calendar_export.hpp
// reaches the program with one line here and one in calendar_export_module.cpp.
#include "exchange/calendar_export.hpp"

namespace dayvane {

struct CalendarExportModule {
  static constexpr const char* kModuleName = "calendar export module";

  CalendarExport (*exportCalendar)(const RecordTable&, const std::vector<std::string>& uids, std::chrono::sys_seconds);
  decltype(&dayvane::calendarResources) calendarResources;
  decltype(&dayvane::saveCalendarFile) saveCalendarFile;
};

}  // namespace dayvane
