/*
 * Turns the program's arguments into one CommandLine action with an optional day, or into a
 * refusal that carries a one-line message. It also supplies the help and version texts and the
 * check for a graphical session. readCommandLine first looks at the first argument for the options
 * that must stand alone. It then walks all the arguments, allowing at most one of --list and
 * --notify and a single --date, and parses the date only at the end, so errors about argument
 * combinations are reported before a malformed date.
 */
#include "front/command_line.hpp"

#include <algorithm>

namespace dayvane {

namespace {

CommandLine refuse(const std::string& why) {
  // Every refusal ends with the pointer to --help, for example "dayvane: --date is given twice
  // (dayvane --help tells what it takes)".
  return {CommandLineAction::Refuse, std::nullopt, "dayvane: " + why + " (dayvane --help tells what it takes)"};
}

CommandLine refuseArgument(std::string_view argument) {
  return refuse("unexpected argument '" + std::string(argument) + "'");
}

bool isDigits(std::string_view text) {
  // An empty view counts as digits. parseIsoDate's fixed widths mean it never passes an empty one.
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int number(std::string_view digits) {
  int value = 0;
  // Called only with at most four digits, so the value stays within 9999 and cannot overflow.
  for (const char c : digits) value = value * 10 + (c - '0');
  return value;
}

}  // namespace

std::optional<Date> parseIsoDate(std::string_view text) {
  // The layout is fixed: exactly ten characters, with dashes at positions 4 and 7. "2001-1-30"
  // fails on length alone.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const std::string_view year = text.substr(0, 4), month = text.substr(5, 2), day = text.substr(8, 2);
  // Year 0000 is refused, which gives the range 0001 to 9999. Month and day ranges are left to
  // ok() below.
  if (!isDigits(year) || !isDigits(month) || !isDigits(day) || number(year) == 0) return std::nullopt;
  const Date date{std::chrono::year(number(year)), std::chrono::month(static_cast<unsigned>(number(month))),
                  std::chrono::day(static_cast<unsigned>(number(day)))};
  // ok() rejects month 13, day 00 and "2001-02-29", while "2000-02-29" passes because 2000 is a
  // leap year.
  if (!date.ok()) return std::nullopt;
  return date;
}

CommandLine readCommandLine(std::span<const char* const> arguments) {
  // No arguments means the default: Start, with no day.
  if (arguments.empty()) return {};
  const std::string_view first = arguments[0];
  const bool help = first == "--help" || first == "-h";
  if (help || first == "--version") {
    // For example, "--help --list" is refused, naming "--list".
    if (arguments.size() > 1) return refuseArgument(arguments[1]);
    return {help ? CommandLineAction::Help : CommandLineAction::Version, std::nullopt, {}};
  }
  if (first == "--publish") {
    if (arguments.size() > 1) return refuse("--publish goes alone");
    return {CommandLineAction::Publish, std::nullopt, {}};
  }

  CommandLine read;
  std::optional<std::string_view> dateText;
  // The loop starts again at the first argument, which by now is none of the stand-alone options.
  for (std::size_t index = 0; index < arguments.size(); ++index) {
    const std::string_view argument = arguments[index];
    if (argument == "--list" || argument == "--notify") {
      const CommandLineAction action = argument == "--list" ? CommandLineAction::List : CommandLineAction::Notify;
      // "--list --list" is refused as given twice; "--notify --list" falls through to the next
      // line.
      if (read.action == action) return refuse(std::string(argument) + " is given twice");
      if (read.action != CommandLineAction::Start) return refuse("--list and --notify do not go together");
      read.action = action;
    } else if (argument == "--date" || argument.starts_with("--date=")) {
      if (dateText) return refuse("--date is given twice");
      if (argument == "--date") {
        if (index + 1 == arguments.size()) return refuse("--date needs a day, such as 2001-12-30");
        // The separate form takes the next argument as the day whatever it is, even one starting
        // with "--", and skips it in the loop.
        dateText = arguments[++index];
      } else {
        // "--date=2001-12-30" yields "2001-12-30", while "--date=" yields an empty text that
        // parseIsoDate refuses.
        dateText = argument.substr(7);
      }
    } else {
      return refuseArgument(argument);
    }
  }
  // This also covers "--date 2001-12-30" given without --list or --notify.
  if (read.action == CommandLineAction::Start) return refuse("--date goes with --list or --notify");
  if (dateText) {
    read.today = parseIsoDate(*dateText);
    if (!read.today)
      return refuse("--date takes a day that exists, written YYYY-MM-DD; '" + std::string(*dateText) +
                    "' is not one");
  }
  return read;
}

std::string usageText(const std::string& firstRunCommand) {
  return "Usage: dayvane [--list | --notify] [--date YYYY-MM-DD]\n"
         "       dayvane --publish\n"
         "       dayvane --help | --version\n"
         "\n"
         "Dayvane reminds you of the dates that matter to you: birthdays, anniversaries,\n"
         "renewals. It reads dayvane.ini (the events file to open, the countdown seconds,\n"
         "whether to show the flash screen) from the folder it is started in, or else\n"
         "from $XDG_CONFIG_HOME/dayvane (~/.config/dayvane when that is unset), shows the\n"
         "events coming up within their days of warning, and closes itself after the\n"
         "countdown unless you start working. Where neither folder holds a dayvane.ini,\n"
         "it offers to create its files in the configuration folder and start with an\n"
         "empty list; to start from the sample events instead, copy them first with\n"
         "\n"
         "  " + firstRunCommand + "\n"
         "\n"
         "  --list             print the day's reminders, one per line, and exit; nothing\n"
         "                     when none is due (no window, no display needed)\n"
         "  --notify           show the day's reminders as one desktop notification, and\n"
         "                     exit; none when nothing is due (the daily reminder runs this)\n"
         "  --date YYYY-MM-DD  with --list or --notify: take that day as today\n"
         "  --publish          bring the online calendar chosen in Settings > Online\n"
         "                     Calendar in line with the events file, and exit (the daily\n"
         "                     reminder runs this too)\n"
         "  -h, --help         show this text and exit\n"
         "  --version          show the version and exit\n"
         "\n"
         "Exit status: 0 done, 1 a file could not be read or no notification service\n"
         "answered, 2 a wrong argument.\n"
         "\n"
         "More in man dayvane.\n";
}

std::string versionText() { return "Dayvane 1.0\n"; }

bool mayShowWindow(const char* display, const char* waylandDisplay, const char* qtPlatform) {
  const auto set = [](const char* value) { return value && *value; };
  // An empty value counts as unset, just like a null one.
  return set(display) || set(waylandDisplay) || set(qtPlatform);
}

std::string noGraphicalSessionText() {
  return "dayvane: Dayvane needs a graphical session to show its window, and there is none here\n"
         "(neither DISPLAY nor WAYLAND_DISPLAY is set); dayvane --list prints the day's reminders\n"
         "without one.";
}

}  // namespace dayvane
