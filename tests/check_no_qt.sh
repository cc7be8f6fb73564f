#!/usr/bin/env bash
# The tests of the parts written in standard C++ only link no Qt either: they build, start and
# fail without it, and a Qt type slipping into those parts shows as a link error.
# Usage: check_no_qt.sh BINARY...
set -euo pipefail
status=0
for binary in "$@"; do
  qt=$(objdump -p "$binary" | awk '$1 == "NEEDED" && $2 ~ /^libQt/ {print $2}')
  if [[ -n $qt ]]; then
    echo "FAIL: $(basename "$binary") links $(tr '\n' ' ' <<<"$qt")" >&2
    status=1
  fi
done
exit "$status"
