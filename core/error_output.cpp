/*
 * Writes a text to the process's standard error, adds a line end, then flushes it.
 */
#include "core/error_output.hpp"

#include <cstdio>

namespace dayvane {

void writeToStandardError(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
}

}  // namespace dayvane
