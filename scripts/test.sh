#!/usr/bin/env bash
# Builds Dayvane and runs every test; then runs them again built with AddressSanitizer (leaks
# included) and UndefinedBehaviorSanitizer, and replays the fuzz targets' corpora and findings.
# The three builds are the presets of CMakePresets.json: ordinary, asan and fuzz.
# Under the sanitizers the packaging checks and the kill and race runs (labels package and
# stress) are left out, as they look at files and timing, not memory, and have just run in the
# ordinary build; DAYVANE_FULL_SANITIZERS=1 runs them there too.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)
ctest --preset ordinary -j"$jobs"

cmake --preset asan >/dev/null
cmake --build --preset asan
if [[ ${DAYVANE_FULL_SANITIZERS:-} == 1 ]]; then
  ctest --preset asan-full -j"$jobs"
else
  ctest --preset asan -j"$jobs"
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
ctest --preset fuzz -j"$jobs"
