#pragma once
// A fuzz target's own checks: one that fails aborts, which libFuzzer keeps as a finding.
#include <cstdlib>

namespace dayvane::fuzzing {

inline void check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace dayvane::fuzzing
