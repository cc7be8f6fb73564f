#!/usr/bin/env bash
# A file-size limit (ulimit -f) below the data file's size: the program ignores SIGXFSZ, so a
# save fails with "File too large" instead of ending it, and the file stays whole. The limit
# and the signal belong to the process, so only the real program shows this: it runs on a real
# X server and is driven with the keyboard, as a user would.
# Usage: check_file_size_limit.sh PROGRAM SAMPLES_DIR
set -euo pipefail
program=$(realpath -e "$1")
samples=$(realpath -e "$2")
source "$(dirname "$0")/../x_session.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/dayvane-fsize.XXXXXX")
trap 'x_stop; rm -rf "$work"' EXIT
x_start "$work"

# The samples twice over: larger than the limit of 1 KiB, and so is what a save writes.
mkdir "$work/events"
cp "$samples/dayvane.ini" "$work/events/"
cat "$samples/events.dat" "$samples/events.dat" >"$work/events/events.dat"
sed -i '2s/.*/9999\r/' "$work/events/dayvane.ini"  # no countdown: the program waits for the keys
cp "$work/events/events.dat" "$work/before.dat"
(($(stat -c %s "$work/before.dat") > 1024)) || x_fail "the data file is not larger than the limit"

(cd "$work/events" && ulimit -f 1 && exec "$program") >"$work/output.log" 2>"$work/errors.log" &
dayvane=$!
x_pids+=("$dayvane")
running() { kill -0 "$dayvane" 2>/dev/null || x_fail "the program ended: $(cat "$work/errors.log")"; }

main=$(x_window '^Dayvane 1.0$') && [[ -n $main ]] || x_fail "no main window came up: $(cat "$work/errors.log")"
# Make Changes; Tab from Exit, where the focus stays, to the list; Down and Home select the
# first event whether or not the list made it current on taking the focus.
x_keys "$main" alt+m Tab Down Home alt+d
box=$(x_window '^Dayvane$') && [[ -n $box ]] || x_fail "Delete asked nothing"
x_keys "$box" y  # "Do you really want to delete the selected event?": Yes
x_window_gone '^Dayvane$' || x_fail "the delete question stayed open"
x_keys "$main" alt+v  # Save File
box=$(x_window '^Dayvane$') && [[ -n $box ]] || { running; x_fail "the save said nothing: $(cat "$work/errors.log")"; }

running
grep -qx 'File not saved' "$work/errors.log" || x_fail "standard error lacks \"File not saved\": $(cat "$work/errors.log")"
grep -qx 'File too large' "$work/errors.log" || x_fail "standard error lacks \"File too large\": $(cat "$work/errors.log")"
cmp -s "$work/events/events.dat" "$work/before.dat" || x_fail "the data file changed"
[[ $(ls -A "$work/events") == $'dayvane.ini\nevents.dat' ]] || x_fail "files were left beside the data file: $(ls -A "$work/events")"

# Close it: OK, then Exit, whose save fails again and asks; Yes ends without saving.
x_keys "$box" Return
x_window_gone '^Dayvane$' || x_fail "the message stayed open"
running
x_keys "$main" alt+x
box=$(x_window '^Dayvane$') && [[ -n $box ]] || x_fail "Exit asked nothing"
x_keys "$box" y
x_wait_exit "$dayvane" || x_fail "the program did not end after Exit without saving"
((x_status == 0)) || x_fail "the program ended with status $x_status: $(cat "$work/errors.log")"
cmp -s "$work/events/events.dat" "$work/before.dat" || x_fail "the data file changed"
echo "a save over the file-size limit said \"File too large\", the program stayed, the file stayed whole"
