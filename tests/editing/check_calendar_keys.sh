#!/usr/bin/env bash
# Add Data by the keyboard alone on the real program: a date typed on the calendar and Enter, then
# a second date typed in place of the Enter on Update. The second date, spaces and all, stays on
# the calendar: the event keeps its name and is saved with the date typed last.
# Usage: check_calendar_keys.sh PROGRAM SAMPLES_DIR
set -euo pipefail
program=$(realpath -e "$1")
samples=$(realpath -e "$2")
source "$(dirname "$0")/../x_session.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/dayvane-calendar.XXXXXX")
trap 'x_stop; rm -rf "$work"' EXIT
x_start "$work"
mkdir "$work/events"
cp "$samples/dayvane.ini" "$samples/events.dat" "$work/events/"
sed -i '2s/.*/9999\r/' "$work/events/dayvane.ini"  # no countdown: the program waits for the keys

(cd "$work/events" && exec "$program") >"$work/output.log" 2>"$work/errors.log" &
dayvane=$!
x_pids+=("$dayvane")

main=$(x_window '^Dayvane 1.0$') && [[ -n $main ]] || x_fail "no main window came up: $(cat "$work/errors.log")"
x_keys "$main" alt+m alt+a
add=$(x_window '^Add Data$') && [[ -n $add ]] || x_fail "Add Data did not open"
x_keys "$add" G r a n n y shift+Tab space
calendar=$(x_window '^Calandar$') && [[ -n $calendar ]] || x_fail "Change Date opened no calendar"
x_keys "$calendar" 2 slash 1 slash 1 9 4 0 Return 1 5 space M a r space 1 9 5 0 Return Return
x_window_gone '^Calandar$' || x_fail "the second Enter left the calendar open"
x_keys "$add" Return || x_fail "Add Data closed before its Update Record: typed keys reached it"
x_window_gone '^Add Data$' || x_fail "Add Data stayed open"
x_keys "$main" alt+v  # Save File
tries=100
until grep -q '^15 Mar 1950 *Granny ' "$work/events/events.dat"; do
  ((--tries)) || x_fail "the data file lacks 15 Mar 1950 Granny: $(grep -a 'Granny\|Mar 1950' "$work/events/events.dat")"
  sleep 0.1
done
! grep -q 'Mar 1950 *000' "$work/events/events.dat" || x_fail "typed date keys became an event's text"
x_keys "$main" alt+x  # nothing unsaved: the program ends
x_wait_exit "$dayvane" || x_fail "the program did not end after Exit"
echo "the second typed date stayed on the calendar; the event kept its name"
