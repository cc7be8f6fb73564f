#pragma once
// Where the program's private executables are, and whether one can be started. `dayvane`
// itself links no Qt; to show a window it replaces itself (execv) with the windows program, and
// to send a notification with the notification program. Both lie beside it in the build tree
// and in <prefix>/lib/<multiarch>/dayvane for <prefix>/bin when installed. They are found from
// the program's own folder (/proc/self/exe) only: never from the working folder, PATH or a
// variable the caller sets.
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace dayvane {

// The file names, set by the build.
extern const char* const kWindowsProgramName;  // "dayvane-windows"
extern const char* const kNotifyProgramName;   // "dayvane-notify"

// The places a private program may be, in the order looked at: beside the program, then under
// its prefix. Nothing when the program's folder is unknown.
std::vector<std::filesystem::path> privateProgramFiles(const std::filesystem::path& programDirectory,
                                                       const std::string& name);

// Why `file` cannot be started as a program ("is not executable", "is damaged: ..."), checked
// without running it; empty when it can. A file cut short (a full disk during an upgrade) is
// told here: started, it would end with SIGBUS as soon as the missing part is touched.
std::string whyNotStartable(const std::filesystem::path& file);

// The first of `files` that exists, when it can be started; otherwise why not, naming the file
// ("/usr/lib/.../dayvane-windows is not executable", "not found (looked for A, B)").
std::variant<std::filesystem::path, std::string> startablePrivateProgram(
    const std::vector<std::filesystem::path>& files);

}  // namespace dayvane
