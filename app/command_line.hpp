#pragma once
// The command line, read before any window exists: the program takes no arguments but
// --help and --version, so a start from a terminal can ask what it is without a display.
#include <span>
#include <string>

namespace dayvane {

enum class CommandLineAction { Start, Help, Version, Refuse };

struct CommandLine {
  CommandLineAction action = CommandLineAction::Start;
  std::string error;  // with Refuse: one line for standard error
};

// The arguments after the program's name.
CommandLine readCommandLine(std::span<const char* const> arguments);

// What the program does, where it reads its settings, the command that sets up the samples to
// begin with, and where to read more.
std::string usageText(const std::string& firstRunCommand);
std::string versionText();  // "Dayvane 1.0"

}  // namespace dayvane
