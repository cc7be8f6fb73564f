#pragma once
// `dayvane --publish` (the daily timer runs it too): the data file dayvane.ini names, brought
// into the online calendar through the same publisher the window uses after a save; no window.
#include <filesystem>

#include "core/error_output.hpp"
#include "online/calendar_server.hpp"
#include "services/password_store.hpp"

namespace dayvane {

// Runs in the settings folder `workIn`, with the calendar export module in `moduleFolder`: 0
// when published, or when no calendar is set up (nothing to do, nothing said); 1 after the
// reason on `errors`.
int publishFromFiles(const std::filesystem::path& workIn, const std::filesystem::path& moduleFolder,
                     CalendarServer& server, PasswordStore& passwords, const ErrorOutput& errors);

}  // namespace dayvane
