#!/usr/bin/env bash
# Starts the program on a real X server (Xvfb) and checks that its windows' WM_CLASS is the
# StartupWMClass of the desktop entries, so desktops match the running window to its entry.
# Usage: check_window_class.sh PROGRAM SAMPLES_DIR DESKTOP_ENTRY...
set -euo pipefail
program=$(realpath -e "$1")
samples=$(realpath -e "$2")
shift 2
fail() { echo "FAIL: $*" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/dayvane-wmclass.XXXXXX")
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A bounded wait for something the X server or the program does in its own time.
wait_for() {
  local tries=100
  until "$@"; do
    ((--tries)) || return 1
    sleep 0.1
  done
}

# Xvfb picks a free display itself and writes its number to the descriptor given.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
wait_for test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=:$(head -1 "$work/display")

mkdir "$work/events"
cp "$samples/dayvane.ini" "$samples/events.dat" "$work/events/"
sed -i '2s/.*/9999\r/' "$work/events/dayvane.ini"  # no countdown: the window stays to be looked at
unset QT_QPA_PLATFORM
(cd "$work/events" && exec "$program") >"$work/program.log" 2>&1 &
pids+=($!)

# WM_CLASS holds the instance and the class; desktops match StartupWMClass to the class.
window_class() {
  local window
  for window in $(xwininfo -root -children 2>/dev/null | awk '/^ +0x/ {print $1}'); do
    xprop -id "$window" WM_CLASS 2>/dev/null | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p'
  done | sort -u
}
found_class() { class=$(window_class); [[ -n $class ]]; }
wait_for found_class || fail "no window of $program came up: $(cat "$work/program.log")"
(($(wc -l <<<"$class") == 1)) || fail "the program's windows have several classes: $class"

for entry in "$@"; do
  wanted=$(sed -n 's/^StartupWMClass=//p' "$entry")
  [[ $wanted == "$class" ]] || fail "$entry has StartupWMClass=$wanted, the window's class is $class"
done
echo "the window's class is $class, as the desktop entries say"
