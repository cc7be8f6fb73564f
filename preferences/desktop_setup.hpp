#pragma once
// Starting at login and the daily reminder: what the two Settings items switch on and off,
// and what they show, taken from the files on disk each time. Everything they depend on comes
// in as an argument, so tests run them on a temporary home with a fake systemd.
#include <filesystem>
#include <optional>
#include <string>

#include "services/desktop_services.hpp"

namespace dayvane {

// Why a switch failed, and the file or folder concerned (empty where systemd itself refused).
struct SetupFailure {
  std::string reason;
  std::filesystem::path path;
  bool operator==(const SetupFailure&) const = default;
};
// Nothing when done. A failure leaves everything as it was.
using SetupDone = std::optional<SetupFailure>;

// The reason given when nothing answers for the user's systemd.
inline constexpr const char* kNoUserSystemd = "No user systemd on the session bus";

// `configHome` is $XDG_CONFIG_HOME, or ~/.config; `program` the running program's absolute path.
bool startsAtLogin(const std::filesystem::path& configHome);
SetupDone setStartAtLogin(bool on, const std::filesystem::path& configHome, const std::filesystem::path& program);

// On: both units written and the timer enabled. Switching on writes the units (the service
// runs `program --notify` in `settingsFolder`), then has systemd reload, enable and start the
// timer; off stops and disables it and removes the two files.
bool remindsDaily(const std::filesystem::path& configHome);
SetupDone setDailyReminder(bool on, const std::filesystem::path& configHome, const std::filesystem::path& program,
                           const std::filesystem::path& settingsFolder, UserSystemd& systemd);

}  // namespace dayvane
