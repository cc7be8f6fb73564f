#pragma once
// The command line, read before any window exists: --help and --version, and the day's
// reminders for terminals, scripts and the daily timer (--list, --notify), and publishing into
// the online calendar (--publish), none of which needs a display.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/date_patterns.hpp"

namespace dayvane {

enum class CommandLineAction { Start, Help, Version, List, Notify, Publish, Refuse };

struct CommandLine {
  CommandLineAction action = CommandLineAction::Start;
  std::optional<Date> today;  // with List and Notify: the day --date names; nothing: the clock's
  std::string error;          // with Refuse: one line for standard error
};

// The arguments after the program's name.
CommandLine readCommandLine(std::span<const char* const> arguments);

// "2001-12-30": a day that exists, year 0001 to 9999; anything else is no date.
std::optional<Date> parseIsoDate(std::string_view text);

// What the program does, where it reads its settings, the command that sets up the samples to
// begin with, the options, and where to read more.
std::string usageText(const std::string& firstRunCommand);
std::string versionText();  // "Dayvane 1.0"

// Whether a window can be shown: a display named (DISPLAY or WAYLAND_DISPLAY), or a Qt platform
// chosen outright (QT_QPA_PLATFORM, as for the offscreen platform); each nothing when unset.
bool mayShowWindow(const char* display, const char* waylandDisplay, const char* qtPlatform);
// Why the window is not shown without one, for standard error.
std::string noGraphicalSessionText();

}  // namespace dayvane
