#!/usr/bin/env bash
# Builds Dayvane and runs every test; then runs them again built with AddressSanitizer (leaks
# included) and UndefinedBehaviorSanitizer, and replays the fuzz targets' corpora and findings.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
ctest --test-dir build --output-on-failure

# -O1 with line tables: enough for readable sanitizer reports, and quicker to build than -O2 -g.
sanitizers="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDAYVANE_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$sanitizers" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build build-asan
# Any leak fails a test, Qt's own included: none is suppressed, as none is reported.
# Packaging tests check files, not memory; the real program still starts under the sanitizers.
# AddressSanitizer must be the first library of a process, so the test that preloads jemalloc
# and faketime into the program runs in the ordinary build only.
ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:detect_stack_use_after_return=1 \
  UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure \
  -E '^(desktop_entry_validates|metainfo_validates|install_layout|debian_package|preloaded_libraries)$'

cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DDAYVANE_BUILD_GUI=OFF -DDAYVANE_BUILD_BENCH=OFF -DDAYVANE_BUILD_FUZZ=ON >/dev/null
cmake --build build-fuzz --target fuzz_targets
ctest --test-dir build-fuzz -L fuzz --output-on-failure
