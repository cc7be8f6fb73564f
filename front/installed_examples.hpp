#pragma once
// Where the sample files a new user copies are installed.
#include <filesystem>

namespace dayvane {

// <prefix>/share/dayvane/examples for a program in <prefix>/bin when that folder holds the
// samples; <build>/examples for a program in a build tree, where the build copies them;
// otherwise where the Debian package puts them, /usr/share/dayvane/examples.
std::filesystem::path installedExamplesDirectory(const std::filesystem::path& programDirectory);

// The running program's absolute path; empty when the system does not say. A program replaced
// on disk while it runs (a package upgrade) is named by the path of its successor.
std::filesystem::path runningProgram();
// The folder of the running program; empty when the system does not say.
std::filesystem::path runningProgramDirectory();

}  // namespace dayvane
