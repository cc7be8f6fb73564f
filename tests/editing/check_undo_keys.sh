#!/usr/bin/env bash
# The edit view by the keyboard on the real program: typing part of an event's text finds it,
# Delete deletes it, Ctrl+Z brings it back and Ctrl+Shift+Z deletes it again, each seen in what
# Save File writes.
# Usage: check_undo_keys.sh PROGRAM SAMPLES_DIR
set -euo pipefail
program=$(realpath -e "$1")
samples=$(realpath -e "$2")
source "$(dirname "$0")/../x_session.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/dayvane-undo.XXXXXX")
trap 'x_stop; rm -rf "$work"' EXIT
x_start "$work"
mkdir "$work/events"
cp "$samples/dayvane.ini" "$samples/events.dat" "$work/events/"
sed -i '2s/.*/9999\r/' "$work/events/dayvane.ini"  # no countdown: the program waits for the keys
data=$work/events/events.dat
cp "$data" "$work/original.dat"
grep -av 'Car insurance renewal' "$work/original.dat" >"$work/deleted.dat"

(cd "$work/events" && exec "$program") >"$work/output.log" 2>"$work/errors.log" &
dayvane=$!
x_pids+=("$dayvane")

# saved_as FILE: Save File, then the data file holds what FILE holds.
saved_as() {
  x_keys "$main" alt+v
  poll 10 cmp -s "$data" "$1" || x_fail "after Save File the data file is not $(basename "$1"): $(diff "$1" "$data" || true)"
}

main=$(x_window '^Dayvane 1.0$') && [[ -n $main ]] || x_fail "no main window came up: $(cat "$work/errors.log")"
x_keys "$main" alt+m
# A click on the list's first line gives it the keyboard; "insu" is inside one event's text only.
timeout 10 xdotool mousemove --window "$main" 100 110 click 1
x_keys "$main" i n s u alt+d
question=$(x_window '^Dayvane$') && [[ -n $question ]] || x_fail "Delete asked nothing"
x_keys "$question" alt+y
x_window_gone '^Dayvane$' || x_fail "the question stayed open"
x_keys "$main" ctrl+z
saved_as "$work/original.dat"
x_keys "$main" ctrl+shift+z
saved_as "$work/deleted.dat"
x_keys "$main" alt+x  # nothing unsaved: the program ends
x_wait_exit "$dayvane" || x_fail "the program did not end after Exit"
echo "typing found the event; Delete, Ctrl+Z and Ctrl+Shift+Z were written as they were made"
