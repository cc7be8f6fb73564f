#include "app/installed_examples.hpp"

#include <system_error>

namespace dayvane {

std::filesystem::path installedExamplesDirectory(const std::filesystem::path& programDirectory) {
  const std::filesystem::path besideProgram =
      (programDirectory / ".." / "share" / "dayvane" / "examples").lexically_normal();
  std::error_code error;
  if (std::filesystem::is_regular_file(besideProgram / "dayvane.ini", error)) return besideProgram;
  return "/usr/share/dayvane/examples";
}

}  // namespace dayvane
