#pragma once
// Where the program looks for its modules (the windows, printing): found from the program's own
// folder, never through the working directory.
#include <filesystem>
#include <vector>

namespace dayvane {

// Beside the program, as in the build tree, then where the install puts it under the program's
// prefix (<prefix>/lib/<multiarch>/dayvane for <prefix>/bin). Nothing when the program's folder
// is unknown.
std::vector<std::filesystem::path> windowsModuleFiles(const std::filesystem::path& programDirectory);
std::vector<std::filesystem::path> printingModuleFiles(const std::filesystem::path& programDirectory);

}  // namespace dayvane
