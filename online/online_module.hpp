#pragma once
// What the online module offers the program: the calendar server over WebDAV and the passwords
// in the desktop's keyring. Only the module links Qt Network and qtkeychain, which would cost
// every start of the windows and of the notification to load and relocate, though few starts
// speak to a server: the program loads the module at the first call (online_on_demand.hpp).
#include <filesystem>
#include <functional>
#include <memory>

#include "online/calendar_server.hpp"
#include "services/password_store.hpp"

namespace dayvane {

// What the calendar server is made from: what DavCalendarServer's constructor takes, where it
// keeps what was published, asked at each use (the first start moves the settings folder).
using PublishedStateFile = std::function<std::filesystem::path()>;

struct OnlineModule {
  static constexpr const char* kModuleName = "online module";

  std::unique_ptr<CalendarServer> (*calendarServer)(PublishedStateFile stateFile);
  std::unique_ptr<PasswordStore> (*passwordStore)();
};

}  // namespace dayvane
