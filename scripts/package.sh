#!/usr/bin/env bash
# Builds Dayvane's Debian package on a Debian machine: installs only what building the program
# needs (no test, benchmark or fuzzing tools), builds a Release in build-package/ with Debian's
# hardening flags, packs it with cpack and says where the .deb is.
# Usage: scripts/package.sh
set -euo pipefail
cd "$(dirname "$0")/.."

# libical (the export module), qtkeychain (the online module) and libunistring (its character
# classes are read into tables at build time) are built against; dpkg-dev gives the flags and
# the dependency scan; cpack's scan asks `file` which files are ELF.
scripts/install-missing.sh cmake ninja-build g++ pkg-config qt6-base-dev libical-dev qtkeychain-qt6-dev \
  libunistring-dev dpkg-dev file

# The package's files and folders are readable by all, whatever the caller's umask.
umask 022
# Debian's flags stand alone: CMake's Release flags would put -O3 over their -O2. CMake reads
# no CPPFLAGS, so the preprocessor's (_FORTIFY_SOURCE) go with the compiler's.
# Every hardening Debian knows, immediate binding included, unless the caller chose otherwise.
export DEB_BUILD_MAINT_OPTIONS=${DEB_BUILD_MAINT_OPTIONS:-hardening=+all}
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_CXX_FLAGS_RELEASE=-DNDEBUG \
  -DCMAKE_EXE_LINKER_FLAGS="$ldflags" -DCMAKE_MODULE_LINKER_FLAGS="$ldflags" \
  -DDAYVANE_BUILD_TESTS=OFF -DDAYVANE_BUILD_BENCH=OFF -DDAYVANE_BUILD_FUZZ=OFF >/dev/null
cmake --build build-package --parallel "$(nproc)"
rm -f build-package/dayvane_*.deb
(cd build-package && cpack -G DEB >/dev/null)

deb=$(ls build-package/dayvane_*.deb)
echo "The package is $PWD/$deb"
echo "Install it as root with: apt install ./$deb"
