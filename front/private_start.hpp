#pragma once
// What `dayvane` worked out before it replaced itself with a private program (the windows or
// the notification program, private_programs.hpp), handed over in the environment: execv keeps
// the process, its id, its open standard streams and its environment, and the command line stays
// as the user typed it, so `ps` shows what it always showed. The private program takes the
// values out of its environment at once, so nothing it starts inherits them.
#include <filesystem>
#include <optional>
#include <string>

#include "core/date_patterns.hpp"
#include "core/failure_text.hpp"

namespace dayvane {

struct PrivateStart {
  // `dayvane` itself, which the autostart entry and the daily reminder name
  // (/usr/bin/dayvane), whatever program then runs in its process.
  std::filesystem::path program;
  std::filesystem::path workIn;  // the folder the settings file is read from, in full
  FirstRun firstRun;
  std::optional<Date> today;     // for the notification: the day taken as today
  bool publish = false;          // for the notification program: publish online instead (--publish)
};

// Replaces the process with the private program `name` found from `programDirectory`, handing
// it `start`; `argv` is the process's own, so the program is still called as the user called
// it. Returns only when that cannot be done, with status 1 after saying why on standard error,
// each line starting with `failurePrefix` ("dayvane: the window cannot be shown: ").
int replaceWithPrivateProgram(const std::filesystem::path& programDirectory, const std::string& name,
                              char* argv[], const PrivateStart& start, const std::string& failurePrefix);

// In the private program: what `dayvane` handed over, taken out of the environment; nothing
// when the program was not started by `dayvane`.
std::optional<PrivateStart> takePrivateStart();

}  // namespace dayvane
