/*
 * Finds the folder of sample files for a first run, starting from where the running program lies.
 */
#include "app/installed_examples.hpp"

#include <system_error>

namespace dayvane {

std::filesystem::path installedExamplesDirectory(const std::filesystem::path& programDirectory) {
  if (programDirectory.empty()) return "/usr/share/dayvane/examples";
  // Tried in order: the share folder beside the program's bin, then an examples folder in the
  // build tree. A folder counts only when it holds dayvane.ini, and an error checking it counts as
  // absent.
  const std::filesystem::path besideProgram =
      (programDirectory / ".." / "share" / "dayvane" / "examples").lexically_normal();
  const std::filesystem::path inBuildTree = programDirectory / "examples";
  for (const std::filesystem::path& folder : {besideProgram, inBuildTree}) {
    std::error_code error;
    if (std::filesystem::is_regular_file(folder / "dayvane.ini", error)) return folder;
  }
  return "/usr/share/dayvane/examples";
}

std::filesystem::path runningProgramDirectory() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : program.parent_path();
}

}  // namespace dayvane
