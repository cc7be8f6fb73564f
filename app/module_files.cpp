#include "app/module_files.hpp"

namespace dayvane {

namespace {
std::vector<std::filesystem::path> moduleFiles(const std::filesystem::path& programDirectory,
                                               const std::filesystem::path& name) {
  if (programDirectory.empty()) return {};
  // Set by the build: the modules' installed folder seen from the program's.
  return {programDirectory / name, (programDirectory / DAYVANE_MODULES_FROM_PROGRAM / name).lexically_normal()};
}
}  // namespace

// Both names set by the build.
std::vector<std::filesystem::path> windowsModuleFiles(const std::filesystem::path& programDirectory) {
  return moduleFiles(programDirectory, DAYVANE_WINDOWS_MODULE_NAME);
}

std::vector<std::filesystem::path> printingModuleFiles(const std::filesystem::path& programDirectory) {
  return moduleFiles(programDirectory, DAYVANE_PRINTING_MODULE_NAME);
}

}  // namespace dayvane
