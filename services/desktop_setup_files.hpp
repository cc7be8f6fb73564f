#pragma once
// The files that start the program at login and run its daily reminder: an XDG autostart
// entry, and a systemd user service with the timer that starts it. Each names the program by
// its absolute path, written so that no character of a path can change what the file says.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace dayvane {

// The desktop-file id, which names the autostart entry as it names the menu's.
inline constexpr const char* kDesktopFileId = "io.github.dayvane.Dayvane";
// The two units share a name, so the timer starts the service.
inline constexpr const char* kDailyReminderService = "dayvane-reminder.service";
inline constexpr const char* kDailyReminderTimer = "dayvane-reminder.timer";

// <config>/autostart/io.github.dayvane.Dayvane.desktop and <config>/systemd/user, where
// <config> is $XDG_CONFIG_HOME or ~/.config.
std::filesystem::path autostartEntryFile(const std::filesystem::path& configHome);
std::filesystem::path userUnitFolder(const std::filesystem::path& configHome);

// Nothing for a path these files cannot hold: not absolute, not UTF-8, or holding a line
// break or another control character. A path with a "%" is started through /usr/bin/env, for
// GIO's sake (see desktop_setup_files.cpp).
std::optional<std::string> autostartEntry(const std::filesystem::path& program);
// A oneshot service running `program --notify` in the folder that holds dayvane.ini; nothing
// also for a program whose path holds a quote or a backslash, which systemd refuses to run,
// and for a folder that ends in a blank, which systemd would drop.
std::optional<std::string> dailyReminderService(const std::filesystem::path& program,
                                                const std::filesystem::path& settingsFolder);
// Every day at 09:00, or at the first moment after that the machine is awake.
std::string dailyReminderTimer();

// Whether a file of that name (or, without a "/", one in $PATH) can be run.
bool isProgram(const std::string& name);

// Whether the autostart entry, as the desktop reads it, starts the program: it neither hides
// itself nor is switched off in the desktop's own start-up settings, and the programs its
// Exec and TryExec name are there, looked for as GIO looks for them (Exec's first word with
// its quotes undone but a doubled "%" still doubled).
bool autostartEntryStartsProgram(const std::string& entry,
                                 const std::function<bool(const std::string&)>& runnable = isProgram);

}  // namespace dayvane
