#!/usr/bin/env bash
# Installs the Debian packages that are missing, then configures and builds into build/.
# Usage: scripts/setup.sh [extra packages...]
set -euo pipefail
cd "$(dirname "$0")/.."

# Building, then the tests': the benchmarks, printed pages, sanitizers, and the package's checks
# (its tools, its manual page, its window under a real X server, the keys typed into it); libical
# for the iCalendar export, with python3-icalendar, the other reader its tests use; and the
# desktop services: a private session bus (dbus), systemd's check of the daily reminder's units and
# GIO's (libglib2.0-bin's gio) of the autostart entry, with a notification server installed (dunst),
# as on a desktop, which the tests' own buses must never start in place of their fakes; setfacl and
# setfattr (acl, attr) for the access lists and attributes a save keeps; and two libraries users
# preload, Debian's jemalloc and faketime, that the program must serve; ImageMagick's import and
# compare, which watch the real window's countdown; libunistring, whose display widths,
# right-to-left letters and marks are read into tables at build time, for names of any script;
# qtkeychain for the online calendar's password in the desktop's Secret Service (through
# libsecret, which it loads when it runs), and GNOME Keyring with secret-tool for its test;
# Radicale and Xandikos, the calendar servers the online calendar's tests publish to, and
# openssl, which makes their server's certificate.
scripts/install-missing.sh \
  cmake ninja-build g++ pkg-config qt6-base-dev qt6-qpa-plugins fonts-liberation \
  libgtest-dev libgmock-dev libbenchmark-dev libxcb1-dev poppler-utils \
  dpkg-dev file desktop-file-utils appstream lintian man-db groff-base xvfb x11-utils xdotool \
  clang libclang-rt-14-dev libical-dev python3-icalendar dbus systemd dunst \
  libglib2.0-bin acl attr libjemalloc2 faketime imagemagick libunistring-dev \
  radicale xandikos openssl qtkeychain-qt6-dev libsecret-1-0 gnome-keyring libsecret-tools "$@"

# The ordinary build of CMakePresets.json, into build/.
cmake --preset ordinary >/dev/null
cmake --build --preset ordinary
