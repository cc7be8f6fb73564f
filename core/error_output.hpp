#pragma once
// Where the program's own lines for standard error go. The program writes them through C's
// stdio, so it never sets up C++'s standard streams (their set-up alone costs every start about
// 230 KiB of memory); tests collect them.
#include <functional>
#include <string_view>

namespace dayvane {

// Takes a text, which may span lines, and ends it with a line end.
using ErrorOutput = std::function<void(std::string_view text)>;

// The process's standard error.
void writeToStandardError(std::string_view text);

}  // namespace dayvane
