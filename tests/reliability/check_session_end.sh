#!/usr/bin/env bash
# The end of the session on the real program: with an unsaved change (an event deleted in the
# edit view, with the keyboard on a real X server), SIGTERM (logging out, a shutdown,
# `systemctl --user stop`), SIGHUP (a closed terminal) and SIGINT (Ctrl+C) each save the change
# and end the program, asking nothing.
# Usage: check_session_end.sh PROGRAM SAMPLES_DIR
set -euo pipefail
program=$(realpath -e "$1")
samples=$(realpath -e "$2")
source "$(dirname "$0")/../x_session.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/dayvane-session-end.XXXXXX")
trap 'x_stop; rm -rf "$work"' EXIT
x_start "$work"

for signal in TERM HUP INT; do
  events=$work/$signal
  mkdir "$events"
  cp "$samples/dayvane.ini" "$samples/events.dat" "$events/"
  sed -i '2s/.*/9999\r/' "$events/dayvane.ini"  # no countdown: only the signal ends the program
  (cd "$events" && exec "$program") >"$work/$signal.out" 2>"$work/$signal.err" &
  dayvane=$!
  x_pids+=("$dayvane")

  main=$(x_window '^Dayvane 1.0$') && [[ -n $main ]] || x_fail "$signal: no main window came up: $(cat "$work/$signal.err")"
  # Make Changes; Tab from Exit to the list; Down and Home select the first event; Delete, Yes.
  x_keys "$main" alt+m Tab Down Home alt+d
  box=$(x_window '^Dayvane$') && [[ -n $box ]] || x_fail "$signal: Delete asked nothing"
  x_keys "$box" y
  x_window_gone '^Dayvane$' || x_fail "$signal: the delete question stayed open"
  cmp -s "$events/events.dat" "$samples/events.dat" || x_fail "$signal: the file changed before the signal"

  kill -"$signal" "$dayvane"
  x_wait_exit "$dayvane" || x_fail "$signal: the program was still running 10 s after SIG$signal"
  ((x_status == 0)) || x_fail "$signal: the program ended with status $x_status: $(cat "$work/$signal.err")"
  # The saved file: the samples less the one event deleted.
  left=$(grep -vxFf "$events/events.dat" "$samples/events.dat" | wc -l)
  (($(wc -l <"$events/events.dat") == $(wc -l <"$samples/events.dat") - 1 && left == 1)) ||
    x_fail "$signal: the file does not hold the deletion:
$(diff "$samples/events.dat" "$events/events.dat" || true)"
  [[ $(ls -A "$events") == $'dayvane.ini\nevents.dat' ]] || x_fail "$signal: files were left beside the data file: $(ls -A "$events")"
  echo "SIG$signal: the unsaved deletion saved, the program ended with status 0"
done
