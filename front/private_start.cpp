/*
 * Hands what the starting program worked out to a private program through environment variables.
 * replaceWithPrivateProgram finds the file, sets each variable and replaces the process with
 * execv. takePrivateStart, in the private program, reads them back and unsets all of them. Both
 * sides must agree on the names in kAll and on the YYYY-MM-DD form of the day.
 */
#include "front/private_start.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <variant>

#include "front/command_line.hpp"
#include "front/private_programs.hpp"
#include "core/error_output.hpp"

namespace dayvane {

namespace {

// The variables that carry the hand-over; an empty path is an empty value.
constexpr const char* kProgram = "DAYVANE_PROGRAM";
constexpr const char* kWorkIn = "DAYVANE_WORK_IN";
constexpr const char* kExamples = "DAYVANE_EXAMPLES";
constexpr const char* kConfig = "DAYVANE_CONFIG";
constexpr const char* kFirstRunCommand = "DAYVANE_FIRST_RUN_COMMAND";
constexpr const char* kToday = "DAYVANE_TODAY";  // YYYY-MM-DD
constexpr const char* kPublish = "DAYVANE_PUBLISH";  // "1"
// Every variable takePrivateStart clears, the two optional ones included.
constexpr const char* kAll[] = {kProgram, kWorkIn, kExamples, kConfig, kFirstRunCommand, kToday, kPublish};

std::string isoDate(Date date) {
  char text[16];
  // Year 1 is written 0001, and the 16-byte buffer holds the ten characters and the terminator.
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

}  // namespace

int replaceWithPrivateProgram(const std::filesystem::path& programDirectory, const std::string& name,
                              char* argv[], const PrivateStart& start, const std::string& failurePrefix) {
  const std::variant<std::filesystem::path, std::string> found =
      startablePrivateProgram(privateProgramFiles(programDirectory, name));
  if (const std::string* why = std::get_if<std::string>(&found)) {
    writeToStandardError(failurePrefix + *why);
    return 1;
  }
  const std::filesystem::path& file = std::get<std::filesystem::path>(found);
  // Stops at the first setenv that fails. The optional values are unset rather than kept from the
  // inherited environment, so an old day or publish flag cannot pass through.
  const bool handedOver =
      ::setenv(kProgram, start.program.c_str(), 1) == 0 && ::setenv(kWorkIn, start.workIn.c_str(), 1) == 0 &&
      ::setenv(kExamples, start.firstRun.examplesDirectory.c_str(), 1) == 0 &&
      ::setenv(kConfig, start.firstRun.configDirectory.c_str(), 1) == 0 &&
      ::setenv(kFirstRunCommand, start.firstRun.command.c_str(), 1) == 0 &&
      (start.today ? ::setenv(kToday, isoDate(*start.today).c_str(), 1) : ::unsetenv(kToday)) == 0 &&
      (start.publish ? ::setenv(kPublish, "1", 1) : ::unsetenv(kPublish)) == 0;
  if (handedOver) {
    // execv discards stdio buffers that were never written, so every stream is flushed first.
    std::fflush(nullptr);
    ::execv(file.c_str(), argv);
  }
  // Reached when a setenv or the execv failed, and errno says which error.
  writeToStandardError(failurePrefix + file.string() + ": " + std::strerror(errno));
  return 1;
}

std::optional<PrivateStart> takePrivateStart() {
  const auto value = [](const char* variable) -> std::optional<std::string> {
    const char* text = std::getenv(variable);
    if (!text) return std::nullopt;
    return std::string(text);
  };
  const std::optional<std::string> program = value(kProgram), workIn = value(kWorkIn),
                                   examples = value(kExamples), config = value(kConfig),
                                   command = value(kFirstRunCommand), today = value(kToday),
                                   publish = value(kPublish);
  for (const char* variable : kAll) ::unsetenv(variable);
  // The five required values must all be present. The day and the publish flag are optional, and
  // publish counts only as "1".
  if (!program || !workIn || !examples || !config || !command) return std::nullopt;
  PrivateStart start{*program, *workIn, {*examples, *config, *command}, std::nullopt, publish == "1"};
  if (today) {
    // A day that does not parse rejects the whole hand-over.
    start.today = parseIsoDate(*today);
    if (!start.today) return std::nullopt;
  }
  return start;
}

}  // namespace dayvane
