#!/usr/bin/env bash
# Starts a Dayvane program the way a new user would: from a folder holding copies of the
# sample files, here on Qt's offscreen platform.
# Usage: start_samples.sh PROGRAM SAMPLES_DIR
set -euo pipefail
program=$(realpath -e "$1")
samples=$(realpath -e "$2")
fail() { echo "FAIL: $*" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/dayvane-start.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp "$samples/dayvane.ini" "$samples/events.dat" "$work/"
cd "$work"
export QT_QPA_PLATFORM=offscreen

# The countdown is the settings file's second line; its CR LF line end stays.
set_countdown() {
  sed -i "2s/.*/$1\r/" dayvane.ini
  [[ $(sed -n 2p dayvane.ini) == "$1"$'\r' ]] || fail "could not set the countdown to $1"
}

# Countdown 0: the program ends by itself at its first tick, without saving anything.
set_countdown 0
status=0
timeout 10 "$program" || status=$?
((status != 124)) || fail "$program was still running 10 s after starting with countdown 0"
((status == 0)) || fail "$program ended with status $status"
[[ $(ls -A) == $'dayvane.ini\nevents.dat' ]] || fail "the working folder changed: $(ls -A | tr '\n' ' ')"
cmp -s events.dat "$samples/events.dat" || fail "the data file changed"

# Countdown off: the program keeps running, so the end above came from the settings it read.
set_countdown 9999
status=0
timeout 2 "$program" || status=$?
((status == 124)) || fail "$program ended by itself (status $status) with the countdown off"
echo "$program started in a folder of samples and ended at its countdown"
