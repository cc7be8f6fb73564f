/*
 * Turns an errno value into its message text through std::generic_category.
 */
#include "storage/file_result.hpp"

#include <system_error>

namespace dayvane {

FileFailure systemFailure(int errorNumber) {
  return FileFailure{std::generic_category().message(errorNumber)};
}

}  // namespace dayvane
