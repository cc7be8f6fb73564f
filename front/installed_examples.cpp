/*
 * Finds the sample folder and the running program's path. The program's folder, read from
 * /proc/self/exe, picks between an installed prefix, a build tree and a fixed system folder, and
 * each candidate is taken only when it holds a dayvane.ini.
 */
#include "front/installed_examples.hpp"

#include <string>
#include <string_view>
#include <system_error>

namespace dayvane {

std::filesystem::path installedExamplesDirectory(const std::filesystem::path& programDirectory) {
  if (programDirectory.empty()) return "/usr/share/dayvane/examples";
  const std::filesystem::path besideProgram =
      (programDirectory / ".." / "share" / "dayvane" / "examples").lexically_normal();
  const std::filesystem::path inBuildTree = programDirectory / "examples";
  // The prefix is tried before the build tree, and an error from the check counts as no file
  // there.
  for (const std::filesystem::path& folder : {besideProgram, inBuildTree}) {
    std::error_code error;
    if (std::filesystem::is_regular_file(folder / "dayvane.ini", error)) return folder;
  }
  return "/usr/share/dayvane/examples";
}

std::filesystem::path runningProgram() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  // The kernel marks a file removed since the start; an upgrade puts the new program in its place.
  constexpr std::string_view kRemoved = " (deleted)";
  const std::string& name = program.native();
  // For example, "/usr/bin/dayvane (deleted)" becomes "/usr/bin/dayvane".
  if (name.ends_with(kRemoved)) return name.substr(0, name.size() - kRemoved.size());
  return program;
}

std::filesystem::path runningProgramDirectory() { return runningProgram().parent_path(); }

}  // namespace dayvane
