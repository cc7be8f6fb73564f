#include "app/printing_module_files.hpp"

namespace dayvane {

std::vector<std::filesystem::path> printingModuleFiles(const std::filesystem::path& programDirectory) {
  if (programDirectory.empty()) return {};
  // Both set by the build: the module's file name, and its installed folder seen from the program's.
  const std::filesystem::path name = DAYVANE_PRINTING_MODULE_NAME;
  return {programDirectory / name,
          (programDirectory / DAYVANE_PRINTING_MODULE_FROM_PROGRAM / name).lexically_normal()};
}

}  // namespace dayvane
