/*
 * Turns the arguments after the program's name into one action, and builds the texts that --help
 * and --version print. No arguments means Start. Either known flag standing alone gives its
 * action. Anything else becomes Refuse, with a one-line message for standard error.
 */
#include "app/command_line.hpp"

#include <string_view>

namespace dayvane {

CommandLine readCommandLine(std::span<const char* const> arguments) {
  if (arguments.empty()) return {};
  const std::string_view first = arguments[0];
  // A known flag followed by anything more is refused as well.
  const bool known = first == "--help" || first == "--version";
  if (known && arguments.size() == 1)
    return {first == "--help" ? CommandLineAction::Help : CommandLineAction::Version, {}};
  // The word blamed is the first one the program does not take: with "--help extra" it is "extra",
  // with "-x" it is "-x".
  const std::string_view unexpected = known ? std::string_view(arguments[1]) : first;
  return {CommandLineAction::Refuse,
          "dayvane: unexpected argument '" + std::string(unexpected) + "' (dayvane --help tells what it takes)"};
}

std::string usageText(const std::string& firstRunCommand) {
  return "Usage: dayvane [--help | --version]\n"
         "\n"
         "Dayvane reminds you of the dates that matter to you: birthdays, anniversaries,\n"
         "renewals. It reads dayvane.ini (the events file to open, the countdown seconds,\n"
         "whether to show the flash screen) from the folder it is started in, or else\n"
         "from $XDG_CONFIG_HOME/dayvane (~/.config/dayvane when that is unset), shows the\n"
         "events coming up within their days of warning, and closes itself after the\n"
         "countdown unless you start working. It never creates files: to begin, copy the\n"
         "sample files with\n"
         "\n"
         "  " + firstRunCommand + "\n"
         "\n"
         "  --help     show this text and exit\n"
         "  --version  show the version and exit\n"
         "\n"
         "More in man dayvane and in Dayvane's README.\n";
}

std::string versionText() { return "Dayvane 1.0\n"; }

}  // namespace dayvane
