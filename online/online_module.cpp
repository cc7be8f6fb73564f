// The online module: the calendar server over WebDAV (Qt Network) and the keyring's passwords
// (qtkeychain), which only this module links.
#include "online/online_module.hpp"

#include "online/dav_calendar_server.hpp"
#include "services/keychain_password_store.hpp"
#include "services/private_module.hpp"

namespace {

std::unique_ptr<dayvane::CalendarServer> makeCalendarServer(dayvane::PublishedStateFile stateFile) {
  return std::make_unique<dayvane::DavCalendarServer>(std::move(stateFile));
}

std::unique_ptr<dayvane::PasswordStore> makePasswordStore() {
  return std::make_unique<dayvane::KeychainPasswordStore>();
}

// Run by the loader as the module is loaded.
__attribute__((constructor)) void announceModule() {
  static constexpr dayvane::OnlineModule module{
      .calendarServer = &makeCalendarServer,
      .passwordStore = &makePasswordStore,
  };
  dayvane::announceModule(module);
}

}  // namespace
