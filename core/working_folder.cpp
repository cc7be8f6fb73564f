/*
 * Resolves file names against the held folder, and moves the folder and the process's working
 * directory together.
 */
#include "core/working_folder.hpp"

#include <system_error>

namespace dayvane {

std::filesystem::path WorkingFolder::locationOf(const std::filesystem::path& name) const {
  // With an empty folder a relative name stays relative, so it resolves against the process's
  // current directory.
  if (name.is_relative() && !folder_.empty()) return folder_ / name;
  return name;
}

void WorkingFolder::moveTo(std::filesystem::path folder) {
  folder_ = std::move(folder);
  // A failed directory change is ignored, because folder_ is already set.
  std::error_code ignored;
  std::filesystem::current_path(folder_, ignored);
}

}  // namespace dayvane
